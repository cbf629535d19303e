#pragma once
// A source of sound on its own channel of the engine's audio device (Engine::Audio()). It only sends
// commands: the platform plays them, tests read the RecordingAudioDevice.
//
// Play() starts `clip` on the channel (looping when `loop`); PlayOneShot(clip, scale) layers a one-shot
// sound at volume × scale and leaves isPlaying alone. A muted source sends no one-shots at all, but
// Play still starts the channel muted so that unmuting a loop makes it heard; SetMute reaches a playing
// loop at once.
//
// The device never reports back, so isPlaying means "started and not stopped": a loop plays until
// Stop(); a clip that does not loop stops counting as playing after clipLength seconds (unscaled) when
// that length is known (above 0), else only at Stop().
#include <string>

#include "engine/Component.h"

namespace engine {

class AudioDevice;

class AudioSource final : public Component {
  public:
    AudioSource();

    std::string clip;
    bool loop = false;
    bool playOnAwake = false;  // plays `clip` when the component starts
    float clipLength = 0;      // seconds, 0 when unknown

    int channel() const { return channel_; }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    void Play();
    void Stop();
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    bool isPlaying() const { return playing_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    std::string TypeName() const override { return "AudioSource"; }

  private:
    AudioDevice* Device() const;

    int channel_;
    float volume_ = 1;
    bool mute_ = false;
    bool playing_ = false;
    float playedFor_ = 0;
};

}  // namespace engine
