#pragma once
// One day cell of the month view. The screen re-binds the 42 cells for every month it draws: Setup
// gives a cell its day, reads the day's record and shows what the day is:
//
//   future day      inert, faded (alpha 0.45), no tile, the number in colorLocked
//   earlier / today a tile that can be pressed (canPressObj, lockedObj), the number in colorNormal
//   complete        completeObj over the tile
//   selected        currentObj, the number in colorSelected
//   today           todayObj (a mark under the number)
//
// Cells outside the month are hidden (VisibleObj(false)): transparent and taking no taps, but they
// keep their place in the grid.
#include <string>

#include "data/CalendarItemData.h"
#include "data/GiftDate.h"
#include "engine/Math.h"
#include "base/MonoHandler.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Label;
class RectTransform;
}  // namespace engine

class CalendarScreenObj;

class CalendarItem : public MonoHandler {
  public:
    static constexpr float FUTURE_ALPHA = 0.45f;

    // ---- Fields, in declaration order.
    engine::GameObject* completeObj = nullptr;
    engine::GameObject* canPressObj = nullptr;
    engine::GameObject* currentObj = nullptr;
    engine::GameObject* lockedObj = nullptr;
    engine::Color colorNormal = engine::Color::White();
    engine::Color colorSelected = engine::Color::White();
    engine::Color colorLocked = engine::Color::White();
    engine::Label* dayInMonth = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* starPoint = nullptr;
    CalendarItemData calendarItemData;
    int position = 0;
    CalendarScreenObj* calendarScreen = nullptr;
    std::string DayData;
    bool CanClick = false;
    GiftDate GetDateTime;
    // The mark of today's cell (optional).
    engine::GameObject* todayObj = nullptr;

    // Binds the cell to `day` of the month of `dateTime` at grid `position` (see the header).
    void Setup(int position, int day, const GiftDate& dateTime, CalendarScreenObj* calendarScreen);
    // Reads the record of DayData (the default record when there is none).
    void Load();
    // Writes the record under DayData.
    void Save();
    // First play of the day: `levelIndex` becomes the day's level and the record is written.
    void Play(int levelIndex);
    // Shown: opaque and taking taps; hidden: transparent and inert. Either way the record is forgotten
    // until the next Setup.
    void VisibleObj(bool visible);
    // The selection mark, and the number's colour with it.
    void VisibleCurrent(bool visible);
    void VisibleCompleteObj(bool visible);
    // Two digits below 10 ("07"), as the day keys write them.
    static std::string GetName(int number);

    // The day has a record without a level yet: its first play draws one.
    bool FirstPlay() const { return calendarItemData.levelIndex == -1; }
    const CalendarItemData& GetData() const { return calendarItemData; }
    engine::RectTransform* GetStarPoint() const { return starPoint; }
    // Whether this cell shows a day of the month on screen (Setup ran since the last VisibleObj(false)).
    bool HasDay() const { return hasDay_; }
    bool IsSelected() const { return selected_; }

    // Bound to the cell's tap: selects the day when it can be played.
    void OnEventPlayClicked();

    std::string TypeName() const override { return "CalendarItem"; }

  private:
    bool hasDay_ = false;
    bool selected_ = false;
};
