// The sound player: clips by id on the effects source, the music loop, the mute settings read through
// the controller's hooks, unknown ids, the press sound of buttons, and a file for every sound id.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "ui/SoundButton.h"
#include "ui/SoundManager.h"

using engine::AudioCommand;
using engine::AudioEvent;
using engine::GameObject;

namespace {

// Judges a SoundManager by the events that a recording audio device collects, so nothing has to be
// heard. Tests build a scene inside the fixture's engine, let a frame pass so that the manager
// starts, then call it and filter the events by channel to tell effects from music. The mute flags
// are shared state: the hooks read them when called, so a flag changed later takes effect through
// MuteSource. The last test needs no frame and compares the default clip table with the files on
// disk.
class SoundTest : public ::testing::Test {
  protected:
    // Runs before a test body creates its first object, so audio sources made there report to the
    // recording device.
    SoundTest() { engine.audio = device; }

    // A sound player whose mute hooks read this fixture's flags, started by one frame.
    SoundManager* MakeStarted() {
        SoundManager* s = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        // The hooks go in before the first frame, because starting already applies the mute
        // settings.
        s->muteSoundSetting = [this] { return muteSound; };
        s->muteMusicSetting = [this] { return muteMusic; };
        engine.Tick(1.0f / 60);
        return s;
    }
    // Keeps the recorded order, so back() of the result is the newest event on that channel.
    std::vector<AudioEvent> On(int channel) const {
        std::vector<AudioEvent> out;
        for (const AudioEvent& e : device->events)
            if (e.channel == channel) out.push_back(e);
        return out;
    }
    std::vector<std::string> OneShots(int channel) const {
        std::vector<std::string> out;
        for (const AudioEvent& e : On(channel))
            if (e.command == AudioCommand::PlayOneShot) out.push_back(e.clip);
        return out;
    }

    // Declared before the engine, so it is built first and destroyed last; the fixture keeps its
    // own pointer to read the events.
    std::shared_ptr<engine::RecordingAudioDevice> device = std::make_shared<engine::RecordingAudioDevice>();
    engine::Engine engine;
    bool muteSound = false;
    bool muteMusic = false;
};

TEST_F(SoundTest, EverySoundIdPlaysItsClipOnceOnTheEffectsSource) {
    SoundManager* s = MakeStarted();
    ASSERT_NE(s->soundSource, nullptr);
    ASSERT_NE(s->musicSource, nullptr);
    // The filters by channel depend on this: with one shared channel, music events would count as
    // effects.
    EXPECT_NE(s->soundSource->channel(), s->musicSource->channel());
    const std::vector<std::string>& names = SoundManager::SoundNames();
    // Guards the loop below against passing on an empty list; a new sound id must raise this
    // number.
    EXPECT_EQ(names.size(), 15u);
    for (const std::string& name : names) s->SoundPlayOneShot(name);
    s->ButtonClickedSound();
    // Sixteen clips in call order: the 15 names, then "Button" from ButtonClickedSound.
    std::vector<std::string> expected = names;
    expected.push_back("Button");
    EXPECT_EQ(OneShots(s->soundSource->channel()), expected);
    EXPECT_TRUE(OneShots(s->musicSource->channel()).empty());
}

TEST_F(SoundTest, IdsMatchExactlyAndTheFirstEntryWins) {
    SoundManager* s = MakeStarted();
    // Replacing the table after the start works because ids are looked up on each call. The two
    // "star" entries name different clips, which reveals the one chosen.
    s->soundClipInfors = {{"star", "twinkle_a", 1}, {"star", "twinkle_b", 0.5f}, {"Button", "pop", 1}};
    engine::LogCapture log;
    s->SoundPlayOneShot("star");
    s->SoundPlayOneShot("button");  // case matters
    s->SoundPlayOneShot("button");
    s->SoundPlayOneShot("");
    EXPECT_EQ(OneShots(s->soundSource->channel()), std::vector<std::string>{"twinkle_a"});
    EXPECT_TRUE(log.Contains("[SoundManager] No sound clip with id \"button\"; nothing plays"));
    // Three calls fail but two warnings appear: the repeated "button" is reported once, the other
    // unknown id adds the second.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);  // once per unknown id
}

TEST_F(SoundTest, MusicLoopsOnTheMusicSourceFromTheStart) {
    SoundManager* s = MakeStarted();
    engine.Tick(1.0f / 60);
    std::vector<AudioEvent> music = On(s->musicSource->channel());
    ASSERT_FALSE(music.empty());
    // As the newest event on this channel, Play was not followed by a stop or a mute change.
    EXPECT_EQ(music.back().command, AudioCommand::Play);
    EXPECT_EQ(music.back().clip, "music");
    EXPECT_TRUE(music.back().loop);
    EXPECT_FALSE(music.back().mute);
    EXPECT_TRUE(s->musicSource->isPlaying());
    engine.Advance(30);
    EXPECT_TRUE(s->musicSource->isPlaying());
}

TEST_F(SoundTest, StoredMuteSettingsApplyAtStartAndAfterEachToggle) {
    // Set before MakeStarted, whose frame applies them.
    muteMusic = true;
    muteSound = true;
    SoundManager* s = MakeStarted();
    engine.Tick(1.0f / 60);
    EXPECT_TRUE(s->musicSource->mute());
    EXPECT_TRUE(s->soundSource->mute());
    // The loop starts muted, so unmuting makes it heard.
    std::vector<AudioEvent> music = On(s->musicSource->channel());
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().command, AudioCommand::Play);
    EXPECT_TRUE(music.back().mute);
    s->SoundPlayOneShot("word_correct");
    EXPECT_TRUE(OneShots(s->soundSource->channel()).empty());

    // The settings popup turns sound back on: only the effects source changes, at once.
    size_t before = device->events.size();
    muteSound = false;
    // The argument picks the source, not the mute state: true re-reads the sound hook, false the
    // music hook. Here true therefore unmutes the effects.
    s->MuteSource(true);
    // Exactly one new event, so the music source received no redundant command.
    ASSERT_EQ(device->events.size(), before + 1);
    EXPECT_EQ(device->events.back().command, AudioCommand::SetMute);
    EXPECT_EQ(device->events.back().channel, s->soundSource->channel());
    EXPECT_FALSE(device->events.back().mute);
    EXPECT_TRUE(s->musicSource->mute());
    s->SoundPlayOneShot("word_correct");
    // One entry, not two: the request made while muted was dropped, not kept for later.
    EXPECT_EQ(OneShots(s->soundSource->channel()), std::vector<std::string>{"word_correct"});

    // Muting sound again silences the effects source; the music is left alone.
    muteSound = true;
    s->MuteSource(true);
    EXPECT_TRUE(s->soundSource->mute());
    EXPECT_EQ(device->events.back().channel, s->soundSource->channel());
    muteMusic = false;
    s->MuteSource(false);
    EXPECT_FALSE(s->musicSource->mute());
    EXPECT_EQ(device->events.back().channel, s->musicSource->channel());
    EXPECT_EQ(device->events.back().command, AudioCommand::SetMute);
}

TEST_F(SoundTest, WithoutHooksNothingIsMutedAndSceneSourcesAreUsedAsGiven) {
    GameObject* o = GameObject::Create("SoundManager");
    auto* music = GameObject::Create("Music", o)->AddComponent<engine::AudioSource>();
    auto* sfx = GameObject::Create("Sfx", o)->AddComponent<engine::AudioSource>();
    // Muted beforehand, so finding it unmuted later proves that the start sets the state even
    // without a hook.
    sfx->SetMute(true);
    auto* s = o->AddComponent<SoundManager>();
    // Assigned before the first frame, so the manager adds no sources of its own and the child
    // count stays 2.
    s->musicSource = music;
    s->soundSource = sfx;
    engine.Tick(1.0f / 60);
    EXPECT_EQ(o->childCount(), 2);
    EXPECT_FALSE(sfx->mute());
    EXPECT_FALSE(music->isPlaying());  // the scene's music source plays as the scene set it up
    s->SoundPlayOneShot("star");
    EXPECT_EQ(OneShots(sfx->channel()), std::vector<std::string>{"star"});
}

TEST_F(SoundTest, ButtonsPlayTheClickSoundWhenPressed) {
    SoundManager* s = MakeStarted();
    GameObject* b = GameObject::Create("Play");
    // Centred without offset and 200 by 100 in size, so a pointer at {0, 0} lands on it.
    b->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    b->AddComponent<engine::Image>();
    // The button is never handed s, yet its press must arrive on s's effects channel.
    b->AddComponent<SoundButton>();
    engine.input().PointerDown({0, 0});
    engine.Tick(1.0f / 60);
    EXPECT_EQ(OneShots(s->soundSource->channel()), std::vector<std::string>{"Button"});
    engine.input().PointerUp({0, 0});
    engine.Tick(1.0f / 60);
    EXPECT_EQ(OneShots(s->soundSource->channel()).size(), 1u);  // the press, not the click
}

TEST_F(SoundTest, EverySoundIdHasItsFileAndTheMusicToo) {
    std::filesystem::path dir = std::filesystem::path(WS_ASSETS_DIR) / "sounds";
    for (const SoundClipInfor& infor : SoundManager::DefaultSoundClipInfors()) {
        // By default an id is also its clip's name, so a default entry that points to another clip
        // fails here.
        EXPECT_EQ(infor.id, infor.audioClip);
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / (infor.audioClip + ".wav"))) << infor.audioClip;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "music.wav"));
}

}  // namespace
