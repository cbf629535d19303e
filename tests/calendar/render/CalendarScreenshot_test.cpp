// Pictures of the calendar as a player sees it, drawn headless with the bundled fonts from the real
// scene and kept under the build tree (tests/calendar/render/screenshots/) for people to look at: this
// month with some days complete, a past month, and the return from a daily win; and the gold of tiers
// a few days apart, which stands apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "calendar/CalendarSceneSupport.h"
#include "calendar/CalendarTemplates.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "platform/HeadlessCanvas.h"
#include "platform/RenderFixture.h"
#include "platform/Renderer.h"
#include "platform/TtfTextMeasurer.h"

using namespace caltest;
using platform_test::Near;

namespace {

class CalendarScreenshot : public ::testing::Test {
  protected:
    explicit CalendarScreenshot(Clock::time_point now = LocalTime(2025, 3, 15),
                                engine::Vector2 screen = {1080, 1920})
        : c(now, platform::TtfTextMeasurer::Create(platform_test::AssetsDir() / "fonts"), screen),
          pixels(static_cast<int>(screen.x), static_cast<int>(screen.y)) {
        renderer = std::make_unique<platform::Renderer>(pixels.renderer(), platform_test::AssetsDir(),
                                                        pixels.surface());
        renderer->clearColor = engine::Color::Black();
    }

    void Draw(const std::string& name) {
        c.game.Tick();
        renderer->Render(c.game.engine());
        pixels.Flush();
        std::string error;
        std::filesystem::create_directories(platform_test::ScreenshotDir());
        ASSERT_TRUE(pixels.SavePng((platform_test::ScreenshotDir() / (name + ".png")).string(), error))
            << error;
    }
    engine::Color At(engine::Vector2 canvasPoint) {
        engine::Vector2 px = c.game.engine().CanvasToScreen(canvasPoint);
        return pixels.Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    engine::Vector2 Centre(engine::GameObject* o) { return o->rectTransform()->CanvasBounds().center(); }
    // A point `offset` (in the object's own units) from its centre: the screen may scale its content to
    // fit (above the banner, on a shorter screen).
    engine::Vector2 Centre(engine::GameObject* o, engine::Vector2 offset) {
        engine::RectTransform* rt = o->rectTransform();
        const float scale = rt->rect().width > 0 ? rt->CanvasBounds().width / rt->rect().width : 1;
        return Centre(o) + engine::Vector2{offset.x * scale, offset.y * scale};
    }

    CalendarGame c;
    platform::HeadlessCanvas pixels;
    std::unique_ptr<platform::Renderer> renderer;
};

TEST_F(CalendarScreenshot, ThisMonthWithSomeDaysComplete) {
    for (int d : {1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 13}) c.SetDay(d, 3, 2025, true, d % 3);
    c.gm()->dataInGame.gold = 240;
    c.gm()->UpdateGold(0, false);
    c.Open();
    Draw("calendar_march");

    // Complete days are gold tiles, open ones light tiles, the selected day (today) ringed.
    using T = CalendarTemplates;
    EXPECT_TRUE(Near(At(Centre(c.Day(2)->gameObject(), {-40, -10})), T::kCompleteColor, 0.06f));
    EXPECT_TRUE(Near(At(Centre(c.Day(7)->gameObject(), {-40, -10})), T::kTileColor, 0.06f));
    EXPECT_TRUE(Near(At(Centre(c.Day(15)->gameObject(), {-61, 0})), T::kSelectColor, 0.08f));
    // Today is free: the green block.
    EXPECT_TRUE(Near(At(Centre(c.screen()->buttonPlay, {-250, -20})), T::kPlayTodayColor, 0.08f));
}

TEST_F(CalendarScreenshot, APastMonthWithAnEarlierDaySelected) {
    for (int d = 1; d <= 28; ++d)
        if (d != 9 && d != 17 && d != 23) c.SetDay(d, 2, 2025, true, d % 3);
    c.Open();
    c.screen()->OnEventPrevMonth();
    c.game.Advance(0.3f);
    Draw("calendar_february");
    EXPECT_EQ(c.SelectedDay(), 23);
    EXPECT_TRUE(
        Near(At(Centre(c.screen()->buttonPlay, {-250, -20})), CalendarTemplates::kPlayEarlierColor, 0.08f));
}

TEST_F(CalendarScreenshot, InGermanTheLongerTextsFit) {
    c.SetDay(15, 3, 2025, true, 0);
    c.gm()->UpdateLanguage(3);  // Deutsch
    c.game.Advance(0.2f);
    c.Open();
    Draw("calendar_german");
    EXPECT_EQ(c.PlayBlock(), "earlier");
    for (const char* name : {"MonthText", "SelectedDayText"}) {
        engine::Label* label = c.game.Find(name)->GetComponent<engine::Label>();
        EXPECT_FALSE(label->Layout().overflowed) << name << ": " << label->text();
    }
    for (engine::Label* label : c.screen()->prevDayObj->GetComponentsInChildren<engine::Label>())
        EXPECT_FALSE(label->Layout().overflowed) << label->text();
}

class CalendarWinScreenshot : public CalendarScreenshot {
  protected:
    CalendarWinScreenshot() : CalendarScreenshot(LocalTime(2025, 4, 10)) {}
};

TEST_F(CalendarWinScreenshot, AfterADailyWin) {
    for (int d = 1; d <= 7; ++d) c.SetDay(d, 4, 2025, true, d % 3);  // the win makes 8: a tier
    c.Open();
    c.TapPlay();
    c.game.Advance(1.0f);
    c.WinAndReturn();
    c.game.Advance(0.25f);
    Draw("calendar_daily_win_star");
    c.game.Advance(2.45f);
    Draw("calendar_daily_win_bar");
    c.game.Advance(1.5f);
    Draw("calendar_daily_win_reward");
    EXPECT_EQ(c.screen()->calendarReward, c.screen()->rewards[1]);
}

// A 20:9 phone: the canvas is 864 wide, and the month still fits whole.
class CalendarNarrowScreenshot : public CalendarScreenshot {
  protected:
    CalendarNarrowScreenshot() : CalendarScreenshot(LocalTime(2025, 3, 15), {1080, 2400}) {}
};

TEST_F(CalendarNarrowScreenshot, OnATallPhone) {
    for (int d : {3, 4, 5, 9}) c.SetDay(d, 3, 2025, true, d % 3);
    c.Open();
    Draw("calendar_tall_phone");
    const engine::Rect card = c.game.Find("MonthCard")->rectTransform()->CanvasBounds();
    const engine::Vector2 canvas = c.game.engine().ScreenToCanvas({1080, 0});
    EXPECT_LE(card.xMax(), canvas.x + 0.5f);
    EXPECT_GE(card.x, -canvas.x - 0.5f);
}

}  // namespace

// What a tier's gold line shows, edge to edge on the canvas: its coin and the amount's text.
engine::Rect GoldInk(CalendarReward* reward) {
    engine::GameObject* line = reward->rewardObj;
    engine::Rect ink = line->Find("Coin")->rectTransform()->CanvasBounds();
    engine::Label* amount = reward->rewardText;
    const engine::Rect box = amount->rectTransform()->CanvasBounds();
    const float half = amount->Layout().width / 2;
    const float left = std::min(ink.xMin(), box.center().x - half);
    const float right = std::max(ink.xMax(), box.center().x + half);
    return engine::Rect{left, ink.y, right - left, ink.height};
}

// February 2025 has 28 days: the tiers [3, 7, 14, 21, 28] put the first two stars four days apart,
// and their gold lines would touch; they stand apart, and every star stays on its day.
TEST(CalendarTiers, GoldOfNearbyTiersStandsApartInAShortMonth) {
    for (engine::Vector2 screen :
         {engine::Vector2{1080, 1920}, engine::Vector2{1080, 2400}, engine::Vector2{1536, 2048}}) {
        CalendarGame c(LocalTime(2025, 2, 15),
                       platform::TtfTextMeasurer::Create(platform_test::AssetsDir() / "fonts"), screen);
        c.Open();
        CalendarScreenObj* s = c.screen();
        ASSERT_EQ(c.gm()->DAY_COMPLETED_EARN_REWARD_CALENDAR, (std::vector<int>{3, 7, 14, 21, 28}));
        const float origin = s->startPositionMedal->anchoredPosition().x;
        const float day = (s->processRectT->rect().width - CalendarScreenObj::MARKER_INSET) / 28;
        const engine::Rect card = c.game.Find("ProgressCard")->rectTransform()->CanvasBounds();
        for (size_t i = 0; i < s->rewards.size(); ++i) {
            CalendarReward* r = s->rewards[i];
            EXPECT_NEAR(r->GetRectT()->anchoredPosition().x - origin, day * r->DayComplete(), 1e-3) << i;
            const engine::Rect ink = GoldInk(r);
            EXPECT_GE(ink.xMin(), card.xMin()) << i << " at " << screen.x << "x" << screen.y;
            EXPECT_LE(ink.xMax(), card.xMax()) << i << " at " << screen.x << "x" << screen.y;
            if (i == 0) continue;
            const float gap = ink.xMin() - GoldInk(s->rewards[i - 1]).xMax();
            EXPECT_GE(gap, 12 * ink.height / 38)
                << "tiers " << i - 1 << " and " << i << " at " << screen.x << "x" << screen.y;
        }
    }
}
