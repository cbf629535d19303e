#pragma once
// The calendar screen in the real game scene on a fixed clock: day records written straight into
// the save store, the screen opened through the screen manager, cells looked up by grid index or by
// day, and a daily win played out the way the controller and the win popup hand it back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/CalendarDay.h"
#include "calendar/CalendarItem.h"
#include "calendar/CalendarReward.h"
#include "calendar/CalendarScreenObj.h"
#include "engine/Animation.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "scene/CalendarScene.h"
#include "scene/ProgressionScene.h"
#include "scene/SceneContext.h"
#include "support/GameSceneFixture.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObj.h"

namespace caltest {

using scenetest::Clock;
using scenetest::GameSceneFixture;
using scenetest::LocalTime;

constexpr float kFrame = 1 / 60.f;

// The real scene with the calendar area and the reward popup in it (added here when the scene does
// not build them yet).
inline GameSceneFixture::Options CalendarOptions(Clock::time_point now,
                                                 std::shared_ptr<engine::TextMeasurer> measurer = {},
                                                 engine::Vector2 screen = {1080, 1920}) {
    GameSceneFixture::Options options;
    options.screenWidth = static_cast<int>(screen.x);
    options.screenHeight = static_cast<int>(screen.y);
    options.now = now;
    options.textMeasurer = std::move(measurer);
    options.build = false;
    options.scene.beforeActivate = [](SceneContext& ctx) {
        bool calendar = false;
        for (ScreenObj* s : ctx.screens->screens) calendar = calendar || (s && s->id == "calendar");
        bool reward = false;
        for (const PopupInfo& info : ctx.popups->popupInfos) reward = reward || info.popupId == "reward";
        // The reward popup pays the calendar's tiers.
        if (!reward) BuildProgression(ctx);
        if (!calendar) BuildCalendar(ctx);
    };
    return options;
}

class CalendarGame {
  public:
    explicit CalendarGame(Clock::time_point now, std::shared_ptr<engine::TextMeasurer> measurer = {},
                          engine::Vector2 screen = {1080, 1920})
        : game(CalendarOptions(now, std::move(measurer), screen)) {
        // The fixture's clock is set here before the scene is built (its own copy of Options::now is
        // not taken reliably).
        game.now = now;
        game.Build();
        game.ClosePopups();
    }

    GameManager* gm() const { return game.gm(); }
    CalendarScreenObj* screen() const {
        ScreenObj* s = game.screens() ? game.screens()->FindScreen("calendar") : nullptr;
        return dynamic_cast<CalendarScreenObj*>(s);
    }

    // ---- Day records in the save store.
    void SetDay(int day, int month, int year, bool complete, int levelIndex = -1) {
        CalendarDay::Save(&game.store(), CalendarDay::Key(day, month, year),
                          CalendarItemData{complete, levelIndex});
    }
    // Days from .. to of the month complete, each with a level of its own.
    void CompleteDays(int from, int to, int month, int year) {
        for (int d = from; d <= to; ++d) SetDay(d, month, year, true, d % 3);
    }
    CalendarItemData Record(int day, int month, int year) {
        return CalendarDay::Load(&game.store(), CalendarDay::Key(day, month, year));
    }

    // ---- The screen.
    void Open() {
        game.screens()->Show("calendar");
        game.Advance(0.4f);
    }
    CalendarItem* Cell(int position) const { return screen()->Item(position); }
    // The cell showing `day` of the month on screen (null when none does).
    CalendarItem* Day(int day) const {
        for (CalendarItem* item : screen()->calendarItems)
            if (item->HasDay() && item->GetDateTime.day == day) return item;
        return nullptr;
    }
    // Cells that show a day, in grid order.
    std::vector<int> ShownCells() const {
        std::vector<int> out;
        for (CalendarItem* item : screen()->calendarItems)
            if (item->HasDay()) out.push_back(item->position);
        return out;
    }
    // Day of month of the selected cell, 0 when nothing is selected.
    int SelectedDay() const {
        CalendarItem* item = screen()->SelectedItem();
        return item ? item->GetDateTime.day : 0;
    }
    // Which block of the play area shows: "today", "earlier", "complete" or "" (none).
    std::string PlayBlock() const {
        CalendarScreenObj* s = screen();
        std::string out;
        auto shown = [](engine::GameObject* o) { return o && o->activeSelf(); };
        if (shown(s->currentDayObj)) out += "today";
        if (shown(s->prevDayObj)) out += "earlier";
        if (shown(s->completeDayObj)) out += "complete";
        return out;
    }
    bool PlayButtonShown() const { return screen()->buttonPlay && screen()->buttonPlay->activeInHierarchy(); }
    void TapCell(CalendarItem* item) { game.TapAt(game.CentreOf(item->gameObject())); }
    void TapPlay() { game.TapAt(game.CentreOf(screen()->buttonPlay)); }

    // ---- A daily win handed back to the calendar: what the controller's win does to the day (record
    // complete under NamePrefabDaily, one more completed day), the win popup's tier check and its
    // return button (WinDaily, the screen "calendar").
    void WinAndReturn() {
        GameManager* g = gm();
        g->currentCalendarItem.complete = true;
        CalendarDay::Save(&game.store(), g->NamePrefabDaily, g->currentCalendarItem);
        g->DayComplete += 1;
        g->CanEarnDailyReward();
        g->WinDaily = true;
        game.screens()->Show("calendar");
    }

    GameSceneFixture game;
};

}  // namespace caltest
