// The daily gift wheel: once a day at start-up, one spin per press, the speed profile of a spin, the
// prize under the pointer (found by the pointer's trigger contacts) and its payment through the reward
// popup.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "QuestTestSupport.h"
#include "data/DataInGame.h"
#include "engine/Button.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/RectTransform.h"
#include "quests/GiftPrize.h"
#include "quests/SpinArrow.h"
#include "quests/SpinItem.h"
#include "ui/OwnedPrize.h"

using namespace queststest;

namespace {

class GiftWheelTest : public QuestTest {
  protected:
    // Parses the save text in the store, so a check sees what a restarted game would load, not the
    // state in memory. A text that fails to parse is a non-fatal failure, and the test goes on
    // with whatever record came out.
    DataInGame StoredRecord() {
        DataInGame out;
        std::string error;
        EXPECT_TRUE(DataInGame::FromJsonText(store().GetString("Data"), out, error)) << error;
        return out;
    }
    // Spins and runs frames until the wheel stands; the frames it took.
    int SpinToStop(QuestScene& g, int limit = 60 * 30) {
        // The press sets isUpdate and the end of the spin clears it. A spin that never ends leaves
        // the loop after 1800 frames without failing here, so callers have to check the result
        // themselves.
        g.gift->OnSpinWheelClicked();
        int frames = 0;
        while (g.gift->isUpdate && frames < limit) {
            g.Frames(1);
            ++frames;
        }
        return frames;
    }
};

// Degrees into (-180, 180].
float Wrap(float degrees) {
    // fmod keeps the sign of its input, so d lies strictly between -360 and 360 and one correction
    // is enough: 350 becomes -10, -270 becomes 90, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

TEST_F(GiftWheelTest, OpensOnceADayAndTheSpinUsesUpTheDay) {
    QuestScene& first = Start();
    ASSERT_NE(first.gift, nullptr);
    EXPECT_TRUE(first.GiftOpen());  // a first start always offers the wheel
    EXPECT_TRUE(first.gift->isShowing);
    SpinToStop(first);
    // Read straight after the wheel stops, before the reward popup has had time to pay, so the day
    // must already be in the save by then. The month counts from 1.
    const DataInGame saved = StoredRecord();
    EXPECT_EQ(saved.dayGift, 15);
    EXPECT_EQ(saved.monthGift, 3);
    EXPECT_EQ(saved.yearGift, 2025);

    // Later the same day: no wheel.
    QuestScene& again = Restart(LocalTime(2025, 3, 15, 23, 50));
    // Restart has destroyed the scene that `first` referred to and only set the new clock. The
    // wheel's decision falls in Build, so the time has to be set before it.
    again.Build();
    EXPECT_FALSE(again.GiftOpen());
    EXPECT_FALSE(again.gift->isShowing);

    // The next morning: the wheel again.
    QuestScene& tomorrow = Restart(LocalTime(2025, 3, 16, 0, 10));
    tomorrow.Build();
    EXPECT_TRUE(tomorrow.GiftOpen());
}

TEST_F(GiftWheelTest, APressStartsOneSpinThatNothingInterrupts) {
    QuestScene& g = Start();
    engine::Button* spin = g.gift->buttonSpin->GetComponent<engine::Button>();
    ASSERT_NE(spin, nullptr);
    spin->Click();
    // Taken after the first press: spinAround holds the run time drawn for this spin, and a second
    // draw by the two extra presses would most likely change it.
    const float runTime = g.gift->spinAround;
    g.gift->OnSpinWheelClicked();
    spin->Click();
    EXPECT_TRUE(g.gift->isUpdate);
    EXPECT_FLOAT_EQ(g.gift->spinAround, runTime);
    EXPECT_GE(runTime, 3.5f);
    EXPECT_LE(runTime, 5.0f);
    // Three presses, one count: the quest advances with the spin, not with the click.
    EXPECT_EQ(g.Line(AchievementsType::SPIN_LUCKY_WHEEL).achievementObject.numCurrentAchievement, 1);
    EXPECT_FALSE(g.gift->buttonSpin->activeSelf());
    EXPECT_FALSE(g.gift->buttonClose->activeSelf());

    // Neither the back key nor the close action ends a spin.
    g.popups->Hide();
    g.gift->Hide(false);
    g.Frames(40);
    EXPECT_TRUE(g.gift->isShowing);
    EXPECT_TRUE(g.GiftOpen());

    // The lights blink every half second while it runs.
    engine::GameObject* bulb = g.gift->lightsObj[0]->GetChild(0);
    const bool lit = bulb->activeSelf();
    // 31 frames are just over half a second, enough for one blink. Waiting a whole second could
    // bring the bulb back to where it was.
    g.Frames(31);
    EXPECT_NE(bulb->activeSelf(), lit);
}

TEST_F(GiftWheelTest, SpeedsUpForTheRunTimeThenSlowsToAStop) {
    struct Profile {
        float runTime;
        float topSpeed;      // degrees a frame
        float reachedTopAt;  // seconds
        float stoppedAt;     // seconds after the press
    };
    // Speed grows by 3 degrees a frame for each second and falls at the same rate. A 3 s run peaks
    // at 9 and stops at 6 s. An 8 s run reaches the cap of 15 after 5 s, holds it until 8 s, then
    // needs 5 s to slow down, which makes 13 s.
    const Profile profiles[] = {{3, 9, 3, 6}, {8, 15, 5, 13}};
    // A spin uses up its day, so each profile gets a day of its own on the same save.
    int day = 15;
    for (const Profile& p : profiles) {
        QuestScene& g = Restart(LocalTime(2025, 3, day++));
        g.Build();
        // Equal ends of the range leave the random draw a single value.
        g.gift->spinAroundDuration = {p.runTime, p.runTime};
        g.gift->OnSpinWheelClicked();
        float fastest = 0;
        int topFrame = -1;
        int frames = 0;
        while (g.gift->isUpdate && frames < 60 * 20) {
            g.Frames(1);
            ++frames;
            // The wheel turns by negative angles, hence the minus. The small margin keeps rounding
            // noise at top speed from moving topFrame, so it stays the first frame at the top, not
            // the last.
            if (-g.gift->angle > fastest + 1e-4f) {
                fastest = -g.gift->angle;
                topFrame = frames;
            }
        }
        // At 60 frames a second the speed changes by 0.05 a frame, so the tolerance allows for
        // being about one frame off.
        EXPECT_NEAR(fastest, p.topSpeed, 0.06f) << p.runTime;
        EXPECT_NEAR(topFrame * kFrame, p.reachedTopAt, 2.5f * kFrame) << p.runTime;
        EXPECT_NEAR(frames * kFrame, p.stoppedAt, 2.5f * kFrame) << p.runTime;
        EXPECT_FALSE(g.gift->isUpdate);
        EXPECT_EQ(g.gift->angle, 0);
    }
}

TEST_F(GiftWheelTest, ThePrizeIsTheSegmentUnderThePointerWhateverTheOrder) {
    QuestScene& g = Start();
    const float step = 360.0f / static_cast<float>(g.gift->spinItems.size());
    const float runTimes[] = {1.1f, 1.6f, 2.05f, 2.4f, 2.9f, 3.3f, 0.7f, 1.35f};
    int checked = 0;
    std::vector<std::vector<int>> orders;
    for (float runTime : runTimes) {
        // The first round uses the wheel opened at start-up. Later rounds find it closed by the
        // payment and show it directly, without waiting for a new day.
        if (!g.gift->isShowing) {
            g.popups->Show("gift");
            g.Frames(2);
        }
        std::vector<int> order;
        for (SpinItem* item : g.gift->spinItems)
            order.push_back(item->Reward.reward * 10 + item->Reward.rewardID);
        // Each reward is packed into one number, so 3 of prize 2 gives 32. That is enough to
        // compare the order of two showings as long as the IDs stay below 10.
        orders.push_back(order);

        g.gift->spinAroundDuration = {runTime, runTime};
        const int pegHits = g.Played("arrow_collider");
        engine::LogCapture capture;
        SpinToStop(g);
        EXPECT_FALSE(capture.ContainsSubstring("touched no segment"));
        EXPECT_GT(g.Played("arrow_collider"), pegHits);
        EXPECT_TRUE(g.gift->eff_fireWork->gameObject()->activeSelf());
        EXPECT_FALSE(g.gift->spinArrow->trigger->enabled());

        // The segment whose middle is nearest to straight up, where the pointer stands.
        const float wheel = g.gift->rectCircleSpin->localRotation();
        int under = -1;
        float offset = 180;
        for (size_t k = 0; k < g.gift->spinItems.size(); ++k) {
            // A segment's own rotation adds to the wheel's: 350 and 20 give 370, which wraps to 10
            // degrees off the pointer.
            const float d = Wrap(wheel + g.gift->spinItems[k]->rectTransform()->localRotation());
            if (std::fabs(d) < std::fabs(offset)) {
                offset = d;
                under = static_cast<int>(k);
            }
        }
        ASSERT_GE(under, 0);
        const SpinData expected = g.gift->spinItems[static_cast<size_t>(under)]->Reward;
        // Right on a border the pointer may still be in either; everywhere else it names one.
        if (std::fabs(offset) < step / 2 - 3) {
            ++checked;
            EXPECT_EQ(g.gift->spinArrow->SpinItem,
                      g.gift->spinItems[static_cast<size_t>(under)]->gameObject());
            EXPECT_EQ(g.gift->currentReward.rewardID, expected.rewardID) << runTime;
            EXPECT_EQ(g.gift->currentReward.reward, expected.reward) << runTime;
        }

        // 1.5 s later the reward popup pays it.
        const size_t shown = g.reward->shows.size();
        // 95 frames are a little under 1.6 s, just past the delay.
        g.Frames(95);
        ASSERT_EQ(g.reward->shows.size(), shown + 1);
        const Popup::Data& data = g.reward->shows.back();
        // Fatal on purpose, since the lines below index all five values. The value casts also
        // throw if a type differs, so an int must have been stored as an int.
        ASSERT_EQ(data.size(), 5u);
        EXPECT_FALSE(std::any_cast<bool>(data[0]));
        EXPECT_EQ(std::any_cast<int>(data[1]), g.gift->currentReward.rewardID);
        EXPECT_EQ(std::any_cast<int>(data[2]), g.gift->currentReward.reward);
        EXPECT_EQ(std::any_cast<std::string>(data[3]), g.gift->currentReward.icon);
        // The pointer form of any_cast gives null on another type instead of throwing, and only
        // the type matters here.
        EXPECT_NE(std::any_cast<OwnedPrize>(&data[4]), nullptr) << "the prize is the player's already";
        EXPECT_FALSE(g.gift->isShowing);
        g.reward->Hide(false);
        g.Frames(30);
    }
    // Rounds that stop near a border skip the prize check, so this makes sure most of the eight
    // really made it.
    EXPECT_GE(checked, 5);
    EXPECT_GE(g.Played("successwheel"), 8);
    // Each showing dealt the rewards anew.
    int reordered = 0;
    for (size_t i = 1; i < orders.size(); ++i) reordered += orders[i] != orders[i - 1];
    // Eight showings make seven neighbouring pairs. Two may match, because a shuffle can repeat an
    // order by chance.
    EXPECT_GE(reordered, 5);
}

TEST_F(GiftWheelTest, AKeptPrizeIsReadBackAndAnythingElseIsNone) {
    Start();
    engine::KeyValueStore& kv = store();
    GiftPrize::Keep(&kv, SpinData{2, "hint.svg", 3});
    const std::optional<SpinData> kept = GiftPrize::Load(&kv);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->rewardID, 2);
    EXPECT_EQ(kept->reward, 3);
    EXPECT_EQ(kept->icon, "hint.svg");
    GiftPrize::Clear(&kv);
    EXPECT_EQ(kv.GetString("GiftPrize"), "");
    EXPECT_FALSE(GiftPrize::Load(&kv));

    // In turn: broken JSON, an array instead of an object, a missing ID, an ID given as text, and
    // a fractional amount.
    for (const char* text : {"{", "[1,2]", R"({"reward":5})", R"({"rewardID":"0","reward":5})",
                             R"({"rewardID":0,"reward":5.5})"}) {
        kv.SetString("GiftPrize", text);
        engine::LogCapture log;
        EXPECT_FALSE(GiftPrize::Load(&kv)) << text;
        // The capture is new for each text, so every bad record must log exactly one warning of
        // its own.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << text;
    }
}

}  // namespace
