/*
 * Turns engine audio events into SDL_mixer calls. Open always hands back a device; when a step of
 * starting audio fails it stays closed, and Submit then only records mute and volume. On an open
 * device a play event loads its clip through Clip, takes an idle mixer channel in PlayOn and notes
 * the source in owner_, which later stop, mute and volume events search. An owner entry outlives
 * its sound, so code asking what is audible checks Mix_Playing too.
 */
#include "platform/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace platform {

namespace {
constexpr int kMixerChannels = 24;
}

std::shared_ptr<MixerAudioDevice> MixerAudioDevice::Open(const std::filesystem::path& soundsDir,
                                                         bool mixWithDummyDriver) {
    std::shared_ptr<MixerAudioDevice> device(new MixerAudioDevice(soundsDir));
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
        return device;
    }
    // Set before the later exits, so that the destructor shuts the subsystem down even for a
    // silent device.
    device->subsystemStarted_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0 && !mixWithDummyDriver) {
        engine::Log::Warning("No audio device (SDL_AUDIODRIVER=dummy): the game runs silent");
        return device;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Warning(std::string("No audio device (") + Mix_GetError() + "): the game runs silent");
        return device;
    }
    device->open_ = true;
    Mix_AllocateChannels(kMixerChannels);
    device->owner_.assign(kMixerChannels, -1);
    device->clipVolume_.assign(kMixerChannels, 1.0f);
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    if (open_) {
        // Order matters: playback stops before the chunks it reads are freed, and the chunks go
        // before the mixer closes.
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : clips_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::Clip(const std::string& name) {
    if (!open_ || name.empty()) return nullptr;
    auto it = clips_.find(name);
    // Failed lookups are stored as null, so a missing clip costs one disk search and not one per
    // play.
    if (it != clips_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    bool safe = name.find('/') == std::string::npos && name.find("..") == std::string::npos;
    for (const char* ext : {".wav", ".ogg"}) {
        if (!safe) break;
        std::filesystem::path p = soundsDir_ / (name + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) continue;
        chunk = Mix_LoadWAV(p.string().c_str());
        if (!chunk) engine::Log::Error("Cannot read sound " + p.string() + ": " + Mix_GetError());
        // The first file that exists decides: an unreadable .wav does not fall back to the .ogg.
        break;
    }
    if (!chunk && missing_.insert(name).second) engine::Log::Warning("No sound clip named " + name);
    clips_[name] = chunk;
    return chunk;
}

bool MixerAudioDevice::HasClip(const std::string& clip) {
    return Clip(clip) != nullptr;
}

void MixerAudioDevice::ApplyVolume(int ch) {
    if (ch < 0 || ch >= static_cast<int>(owner_.size()) || owner_[ch] < 0) return;
    const Source& s = sources_[owner_[ch]];
    // Source volume 0.5 and clip volume 0.8 give 0.4, which is 51 of the mixer's 128 steps.
    float v = s.mute ? 0.0f : std::clamp(s.volume * clipVolume_[ch], 0.0f, 1.0f);
    Mix_Volume(ch, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

int MixerAudioDevice::PlayOn(int source, Mix_Chunk* chunk, int loops, float volume) {
    // Start muted so nothing of a muted source is ever heard, then set the real volume.
    int ch = -1;
    // The idle channel is looked up here, not left to the mixer, because its volume must be set
    // before the sound starts.
    for (int i = 0; i < static_cast<int>(owner_.size()); ++i)
        if (!Mix_Playing(i)) {
            ch = i;
            break;
        }
    if (ch < 0) return -1;  // every channel busy: this sound is dropped
    Mix_Volume(ch, 0);
    if (Mix_PlayChannel(ch, chunk, loops) < 0) return -1;
    owner_[ch] = source;
    clipVolume_[ch] = volume;
    ApplyVolume(ch);
    return ch;
}

void MixerAudioDevice::Submit(const engine::AudioEvent& e) {
    Source& src = sources_[e.channel];
    if (!open_) {
        // Settings are kept even while silent; other commands have no effect.
        if (e.command == engine::AudioCommand::SetMute) src.mute = e.mute;
        if (e.command == engine::AudioCommand::SetVolume) src.volume = e.volume;
        return;
    }
    switch (e.command) {
        case engine::AudioCommand::PlayOneShot: {
            if (Mix_Chunk* c = Clip(e.clip)) PlayOn(e.channel, c, 0, e.volume);
            break;
        }
        case engine::AudioCommand::Play: {
            // A finished sound's channel may since have gone to another source, so it is halted
            // only while this source still owns it.
            if (src.mainChannel >= 0 && owner_[src.mainChannel] == e.channel)
                Mix_HaltChannel(src.mainChannel);
            src.mainChannel = -1;
            if (Mix_Chunk* c = Clip(e.clip))
                src.mainChannel = PlayOn(e.channel, c, e.loop ? -1 : 0, e.volume);
            break;
        }
        case engine::AudioCommand::Stop:
            // Stops the source's one-shots as well as its main sound.
            for (int ch = 0; ch < static_cast<int>(owner_.size()); ++ch)
                if (owner_[ch] == e.channel && Mix_Playing(ch)) Mix_HaltChannel(ch);
            src.mainChannel = -1;
            break;
        case engine::AudioCommand::SetMute:
        case engine::AudioCommand::SetVolume:
            if (e.command == engine::AudioCommand::SetMute)
                src.mute = e.mute;
            else
                src.volume = e.volume;
            for (int ch = 0; ch < static_cast<int>(owner_.size()); ++ch)
                if (owner_[ch] == e.channel) ApplyVolume(ch);
            break;
    }
}

bool MixerAudioDevice::IsPlaying(int channel) const {
    if (!open_) return false;
    for (int ch = 0; ch < static_cast<int>(owner_.size()); ++ch)
        if (owner_[ch] == channel && Mix_Playing(ch)) return true;
    return false;
}

void MixerAudioDevice::SetPaused(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace platform
