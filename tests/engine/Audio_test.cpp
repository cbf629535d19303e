// Audio sources: what reaches the device for play, loops, one-shots, mute and volume.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// Plays sources against a recording device and checks which commands arrive there, since no sound
// is made. The constructor hands the device to the engine before it creates the two sources, and
// each source sends on a channel of its own. The event list grows through a whole test: Commands
// reduces it to the kinds of command, while events.back() gives the details of the latest one.
class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        engine.audio = device;
        music = GameObject::Create("music")->AddComponent<AudioSource>();
        sfx = GameObject::Create("sfx")->AddComponent<AudioSource>();
    }
    std::vector<AudioCommand> Commands() const {
        std::vector<AudioCommand> out;
        for (auto& e : device->events) out.push_back(e.command);
        return out;
    }
    std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
    Engine engine;
    AudioSource* music = nullptr;
    AudioSource* sfx = nullptr;
};

using C = AudioCommand;

TEST_F(AudioTest, OneShotsAreRecordedOnTheSourcesChannelWithScaledVolume) {
    EXPECT_NE(music->channel(), sfx->channel());
    sfx->SetVolume(0.8f);
    // The source volume multiplies the volume of the call: 0.8 * 0.5 = 0.4. Without a second
    // argument the source volume goes out unchanged.
    sfx->PlayOneShot("arrow_collider", 0.5f);
    sfx->PlayOneShot("successwheel");
    ASSERT_EQ(device->events.size(), 2u);
    EXPECT_EQ(device->events[0].command, C::PlayOneShot);
    EXPECT_EQ(device->events[0].channel, sfx->channel());
    EXPECT_EQ(device->events[0].clip, "arrow_collider");
    EXPECT_FLOAT_EQ(device->events[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(device->events[1].volume, 0.8f);
    EXPECT_FALSE(sfx->isPlaying());  // one-shots are not "the" clip
}

TEST_F(AudioTest, MuteSuppressesOneShotsAndReachesAPlayingLoop) {
    music->clip = "theme";
    music->loop = true;
    music->Play();
    music->SetMute(true);
    // The repeated mute and the muted one-shot leave no event, so the list holds one Play and one
    // SetMute for each source. The mute of sfx is sent although nothing plays on it.
    music->SetMute(true);  // no change, nothing sent
    sfx->SetMute(true);
    sfx->PlayOneShot("tap");
    EXPECT_EQ(Commands(), (std::vector<C>{C::Play, C::SetMute, C::SetMute}));
    EXPECT_TRUE(device->events[1].mute);
    EXPECT_EQ(device->events[1].channel, music->channel());
    EXPECT_TRUE(music->isPlaying());

    // Starting muted still starts the channel, so unmuting lets it be heard.
    music->Stop();
    // Play carries the current mute flag to the device, so no separate SetMute is needed after a
    // start.
    music->Play();
    EXPECT_TRUE(device->events.back().mute);
    music->SetMute(false);
    EXPECT_EQ(device->events.back().command, C::SetMute);
    EXPECT_FALSE(device->events.back().mute);
    sfx->SetMute(false);
    sfx->PlayOneShot("tap");
    EXPECT_EQ(device->events.back().command, C::PlayOneShot);
}

TEST_F(AudioTest, LoopsPlayUntilStoppedAndClipsOfKnownLengthEnd) {
    music->clip = "theme";
    music->loop = true;
    music->Play();
    EXPECT_TRUE(device->events.back().loop);
    // A loop has no end of its own, however much time passes.
    engine.Advance(60);
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    // Stopping a source that is not playing sends nothing, so only one Stop is recorded.
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Commands(), (std::vector<C>{C::Play, C::Stop}));

    sfx->clip = "win";
    // Given a length, a clip that does not loop ends by itself: it still plays at 1.0 s and is
    // over at 1.6 s.
    sfx->clipLength = 1.5f;
    sfx->Play();
    engine.Advance(1.0f);
    EXPECT_TRUE(sfx->isPlaying());
    engine.Advance(0.6f);
    EXPECT_FALSE(sfx->isPlaying());

    // Disabling stops a loop.
    music->Play();
    music->gameObject()->SetActive(false);
    EXPECT_EQ(device->events.back().command, C::Stop);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, VolumeChangesReachAPlayingChannelAndBadCallsAreLogged) {
    LogCapture log;
    // Without a clip the call is logged and nothing reaches the device.
    music->Play();  // no clip
    EXPECT_TRUE(log.Contains("AudioSource on music has no clip to play"));
    EXPECT_TRUE(device->events.empty());
    music->clip = "theme";
    // The volume is kept by the source and travels with the next Play.
    music->SetVolume(0.5f);  // not playing: nothing to tell
    music->Play();
    EXPECT_FLOAT_EQ(device->events.back().volume, 0.5f);
    // A volume of 2 is clamped to 1. With the earlier Play this makes exactly two events.
    music->SetVolume(2);
    EXPECT_EQ(device->events.back().command, C::SetVolume);
    EXPECT_FLOAT_EQ(device->events.back().volume, 1);
    EXPECT_EQ(device->events.size(), 2u);
}

// With no device assigned, the engine supplies a recording one, so code that plays sounds can run
// without any audio setup.
TEST(AudioDefaultDevice, AnEngineWithoutADeviceRecords) {
    Engine engine;
    auto* src = GameObject::Create("s")->AddComponent<AudioSource>();
    src->PlayOneShot("coin");
    auto* rec = dynamic_cast<RecordingAudioDevice*>(&engine.Audio());
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->events.size(), 1u);
    EXPECT_EQ(rec->events[0].clip, "coin");
}

}  // namespace
