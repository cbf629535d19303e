#pragma once
// Plays named AnimationClips on its object. Play(name) restarts the clip from 0 and applies its first
// frame at once; from the next frame on the clip advances by Time::deltaTime() (times speed; the
// unscaled frame time with useUnscaledTime) and is sampled in Update. A Once clip applies its last
// frame when it ends, stops and raises onClipFinished(name); Loop and PingPong play until stopped;
// ClampForever holds its last frame and stays playing. Stop() leaves the values where they are.
// Deactivating the object stops the clip (without the finished event).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Animation final : public Component {
  public:
    // Replaces a clip of the same name.
    void AddClip(AnimationClip clip);
    void AddClip(AnimationClip clip, const std::string& name);
    void RemoveClip(const std::string& name);
    const AnimationClip* GetClip(const std::string& name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // False (and an error logged) when there is no clip of that name.
    bool Play(const std::string& name);
    // The default clip (defaultClip, else the first added).
    bool Play();
    void Stop();
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return current_; }
    // Seconds of play of the current clip.
    float time() const { return time_; }

    std::string defaultClip;
    bool playAutomatically = false;  // plays the default clip when the component starts
    float speed = 1;
    bool useUnscaledTime = false;
    Event<std::string> onClipFinished;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    std::string TypeName() const override { return "Animation"; }

  private:
    void Bind(const AnimationClip& clip);
    void Sample(const AnimationClip& clip, float clipTime);
    AnimationClip* Find(const std::string& name);

    std::vector<std::unique_ptr<AnimationClip>> clips_;
    std::string current_;
    bool playing_ = false;
    float time_ = 0;
    int64_t playFrame_ = -1;
    std::vector<uint64_t> targets_;  // object id per binding of the current clip, 0 when missing
};

}  // namespace engine
