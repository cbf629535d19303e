/*
 * Turns sound ids into one-shot plays on one audio source and keeps a second source for looping
 * music. Start creates whichever source the scene did not supply and then applies the mute hooks,
 * so effects need either Start or a supplied source first. Ids are matched in list order, so with
 * duplicates the first entry wins.
 */
#include "ui/SoundManager.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

const std::vector<std::string>& SoundManager::SoundNames() {
    static const std::vector<std::string> names{
        "Button",     "word_selected",  "word_deselected",  "word_correct",
        "word_extra", "word_wrong",     "levelprecomplete", "complete_level",
        "startlevel", "hint_used",      "gold_earn",        "giftopen",
        "star",       "arrow_collider", "successwheel",
    };
    return names;
}

std::vector<SoundClipInfor> SoundManager::DefaultSoundClipInfors() {
    std::vector<SoundClipInfor> out;
    for (const std::string& name : SoundNames()) out.push_back({name, name, 1});
    return out;
}

SoundManager::SoundManager() : soundClipInfors(DefaultSoundClipInfors()) {}

void SoundManager::Start() {
    if (!musicSource) {
        musicSource = MakeSource("MusicSource");
        musicSource->clip = musicClip;
        musicSource->loop = true;
        // With an empty musicClip the source is still made, so muting has a target, but it is not
        // asked to play on awake.
        musicSource->playOnAwake = !musicClip.empty();
    }
    if (!soundSource) soundSource = MakeSource("SoundSource");
    // Both calls follow the creation above because MuteSource logs an error and does nothing when
    // its source is null.
    MuteSource(false);
    MuteSource(true);
}

engine::AudioSource* SoundManager::MakeSource(const std::string& name) {
    engine::GameObject* o = engine::GameObject::Create(name, gameObject());
    return o->AddComponent<engine::AudioSource>();
}

void SoundManager::SoundPlayOneShot(const std::string& nameSound) {
    for (const SoundClipInfor& infor : soundClipInfors) {
        if (infor.id != nameSound) continue;
        if (!soundSource) {
            engine::Log::Error("[SoundManager] No sound source to play \"" + nameSound + "\"");
            return;
        }
        soundSource->PlayOneShot(infor.audioClip);
        return;
    }
    // insert reports true only the first time a name goes in, which keeps a repeated unknown id to
    // one warning.
    if (unknownLogged_.insert(nameSound).second)
        engine::Log::Warning("[SoundManager] No sound clip with id \"" + nameSound + "\"; nothing plays");
}

void SoundManager::ButtonClickedSound() {
    SoundPlayOneShot("Button");
}

void SoundManager::MuteSource(bool sound) {
    if (sound) {
        if (!soundSource) {
            engine::Log::Error("[SoundManager] MuteSource: no sound source");
            return;
        }
        // The hook is read at this moment and not cached, so a changed setting needs another
        // MuteSource call.
        soundSource->SetMute(muteSoundSetting ? muteSoundSetting() : false);
    } else {
        if (!musicSource) {
            engine::Log::Error("[SoundManager] MuteSource: no music source");
            return;
        }
        musicSource->SetMute(muteMusicSetting ? muteMusicSetting() : false);
    }
}
