/*
 * Turns calls on a source into AudioEvents for the device and keeps its own record of whether the
 * clip is playing. Volume and mute are stored here and travel with Play, so values set while
 * nothing plays still count later. Update only ages that record.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <atomic>

#include "engine/AudioDevice.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Each source takes the next number, so sources do not share a channel; atomic, so this holds
// across threads too.
std::atomic<int> gNextChannel{1};
}

AudioSource::AudioSource() : channel_(gNextChannel.fetch_add(1)) {}

AudioDevice* AudioSource::Device() const {
    Scene* s = scene();
    // Falls back to the current engine while the source has no scene or its scene has no engine.
    Engine* e = s && s->engine() ? s->engine() : Engine::Current();
    return e ? &e->Audio() : nullptr;
}

void AudioSource::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == volume_) return;
    volume_ = volume;
    // Without a playing clip only the stored volume changes.
    if (playing_)
        if (AudioDevice* d = Device())
            d->Submit({AudioCommand::SetVolume, channel_, "", volume_, loop, mute_});
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    if (AudioDevice* d = Device()) d->Submit({AudioCommand::SetMute, channel_, "", volume_, loop, mute_});
}

void AudioSource::Play() {
    if (clip.empty()) {
        Log::Error("AudioSource on " + (gameObject() ? gameObject()->name : std::string("?")) +
                   " has no clip to play");
        return;
    }
    AudioDevice* d = Device();
    // With no device the source does not count as playing.
    if (!d) return;
    d->Submit({AudioCommand::Play, channel_, clip, volume_, loop, mute_});
    playing_ = true;
    playedFor_ = 0;
}

void AudioSource::Stop() {
    bool was = playing_;
    playing_ = false;
    // Repeated stops, such as Stop followed by OnDisable, send a single command.
    if (!was) return;
    if (AudioDevice* d = Device()) d->Submit({AudioCommand::Stop, channel_, "", volume_, loop, mute_});
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (mute_) return;
    if (clipName.empty()) {
        Log::Error("AudioSource on " + (gameObject() ? gameObject()->name : std::string("?")) +
                   ": PlayOneShot without a clip");
        return;
    }
    // A volume of 0.5 with a scale of 3 gives 1.5, which is cut to 1; a negative scale counts as
    // 0.
    float v = std::clamp(volume_ * std::max(0.0f, volumeScale), 0.0f, 1.0f);
    if (AudioDevice* d = Device())
        d->Submit({AudioCommand::PlayOneShot, channel_, clipName, v, false, false});
}

void AudioSource::Start() {
    if (playOnAwake && !playing_) Play();
}

void AudioSource::Update() {
    if (!playing_ || loop || clipLength <= 0) return;
    playedFor_ += Time::unscaledDeltaTime();
    // No Stop command is sent here.
    if (playedFor_ >= clipLength) playing_ = false;  // the device lets it end by itself
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
