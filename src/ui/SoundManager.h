#pragma once
// The sound player: named one-shot clips on the effects source, background music on the music source.
//
//   SoundManager::Instance()->SoundPlayOneShot("word_correct");
//
// soundClipInfors starts with one entry per sound the game plays (SoundNames(), each clip named like
// its id, so "Button" plays assets/sounds/Button.wav); the scene may replace it. A name with no entry
// plays nothing (logged once per name).
//
// Sources: the scene may hand in musicSource and soundSource; any that is still missing when the
// component starts is made as a child ("MusicSource" looping the clip `musicClip` from its start,
// "SoundSource" for one-shots).
//
// Mute settings: the player's choices live in the progress record (muteSound / muteMusic), which
// belongs to the game controller, a layer above this one. The controller (or the scene) sets the two
// hooks muteSoundSetting and muteMusicSetting to read them; an unset hook reads as "not muted".
// MuteSource applies them: at start (music first, then sound) and whenever the settings popup toggles
// one.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/SingletonComponent.h"
#include "ui/SoundClipInfor.h"

namespace engine {
class AudioSource;
}

class SoundManager : public SingletonComponent<SoundManager> {
  public:
    // Every sound id the game plays.
    static const std::vector<std::string>& SoundNames();
    // One entry per id of SoundNames(), its clip named like the id.
    static std::vector<SoundClipInfor> DefaultSoundClipInfors();

    SoundManager();

    std::vector<SoundClipInfor> soundClipInfors;
    engine::AudioSource* musicSource = nullptr;
    engine::AudioSource* soundSource = nullptr;
    // The music clip of a music source made here.
    std::string musicClip = "music";

    // Hooks to the progress record's mute flags (see above).
    std::function<bool()> muteSoundSetting;
    std::function<bool()> muteMusicSetting;

    // Plays, once on soundSource, the clip of the first entry whose id equals nameSound.
    void SoundPlayOneShot(const std::string& nameSound);
    // SoundPlayOneShot("Button").
    void ButtonClickedSound();
    // sound: soundSource mute = muteSound; otherwise musicSource mute = muteMusic.
    void MuteSource(bool sound);

    void Start() override;
    std::string TypeName() const override { return "SoundManager"; }

  private:
    engine::AudioSource* MakeSource(const std::string& name);

    std::unordered_set<std::string> unknownLogged_;
};
