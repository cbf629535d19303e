#pragma once
// Where audio sources send their sounds. The platform implements it on SDL2_mixer; without one, the
// engine records what was played (tests assert on it).
#include <string>
#include <vector>

namespace engine {

enum class AudioCommand { PlayOneShot, Play, Stop, SetMute, SetVolume };

struct AudioEvent {
    AudioCommand command;
    int channel;       // the audio source's channel id
    std::string clip;  // clip name, empty for Stop / SetMute / SetVolume
    float volume = 1;
    bool loop = false;
    bool mute = false;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void Submit(const AudioEvent& event) = 0;
};

class RecordingAudioDevice final : public AudioDevice {
  public:
    void Submit(const AudioEvent& event) override { events.push_back(event); }
    std::vector<AudioEvent> events;
};

}  // namespace engine
