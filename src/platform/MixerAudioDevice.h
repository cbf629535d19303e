#pragma once
// The engine's audio device on SDL2_mixer. Each engine channel (an audio source: the music source,
// the effects source, ...) owns the mixer channels its sounds play on, so muting or changing the
// volume of a source affects what it is playing right now. Clips are files named after their id in
// the sounds folder ("word_correct.wav"); they are loaded once, when first played.
//
// Without an audio device (no sound card, or SDL_AUDIODRIVER=dummy) it logs one warning line and the
// game runs silent: every command is accepted and ignored.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioDevice.h"

struct Mix_Chunk;

namespace platform {

class MixerAudioDevice final : public engine::AudioDevice {
  public:
    // mixWithDummyDriver: mix even on the dummy driver (tests check that every clip loads and plays).
    static std::shared_ptr<MixerAudioDevice> Open(const std::filesystem::path& soundsDir,
                                                  bool mixWithDummyDriver = false);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    void Submit(const engine::AudioEvent& event) override;

    // False when running silent.
    bool active() const { return open_; }
    // Whether a channel (source) has a sound playing now.
    bool IsPlaying(int channel) const;
    // Whether a clip of that name can be played (loads it).
    bool HasClip(const std::string& clip);
    // Pauses or resumes all sound (the app going to the background and back).
    void SetPaused(bool paused);

  private:
    explicit MixerAudioDevice(std::filesystem::path soundsDir) : soundsDir_(std::move(soundsDir)) {}
    struct Source {
        bool mute = false;
        float volume = 1;
        int mainChannel = -1;  // the mixer channel of Play (looping music), -1 when none
    };
    Mix_Chunk* Clip(const std::string& name);
    int PlayOn(int source, Mix_Chunk* chunk, int loops, float volume);
    void ApplyVolume(int mixerChannel);

    std::filesystem::path soundsDir_;
    bool open_ = false;
    bool subsystemStarted_ = false;
    std::map<int, Source> sources_;
    std::unordered_map<std::string, Mix_Chunk*> clips_;
    std::set<std::string> missing_;
    std::vector<int> owner_;         // mixer channel -> source id (-1 free)
    std::vector<float> clipVolume_;  // mixer channel -> volume of the sound it plays
};

}  // namespace platform
