#pragma once
// The look of the calendar: the day cell template and the builders of the screen, its reward markers,
// the completion animation and the reward burst. A month card of white key-like day tiles on deep
// navy; complete days in gold with a star; the selected day ringed in orange; days ahead faded; the
// month bar in gold with star markers; a large capsule play button whose colour says what it does
// (green: play today free, orange: play an earlier day for gold, violet: read a complete day's
// quotation).
//
// The screen is built for the 1080 x 1920 reference canvas below a 160-unit header and scaled down
// on narrower phones (CalendarContentFit).
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class CalendarReward;
class CalendarScreenObj;

class CalendarTemplates {
  public:
    static constexpr const char* DAILY_COMPLETE_CLIP = "daily_complete";
    static constexpr float CELL_SIZE = 128;
    static constexpr float CELL_SPACING = 12;
    static constexpr float BAR_WIDTH = 690;
    static constexpr float HEADER_HEIGHT = 160;

    // Colours of the look.
    static constexpr engine::Color kCardColor = engine::Color(0.086f, 0.149f, 0.373f, 0.94f);     // #16265F
    static constexpr engine::Color kTileColor = engine::Color(0.965f, 0.973f, 1.0f);              // #F6F8FF
    static constexpr engine::Color kTileShadowColor = engine::Color(0.604f, 0.659f, 0.843f);      // #9AA8D7
    static constexpr engine::Color kCompleteColor = engine::Color(1.0f, 0.835f, 0.310f);          // #FFD54F
    static constexpr engine::Color kSelectColor = engine::Color(1.0f, 0.569f, 0.0f);              // #FF9100
    static constexpr engine::Color kNumberColor = engine::Color(0.133f, 0.184f, 0.373f);          // #222F5F
    static constexpr engine::Color kNumberSelectedColor = engine::Color(0.851f, 0.282f, 0.059f);  // #D9480F
    static constexpr engine::Color kNumberLockedColor = engine::Color(0.784f, 0.824f, 0.953f);    // #C8D2F3
    static constexpr engine::Color kTodayColor = engine::Color(1.0f, 0.361f, 0.420f);             // #FF5C6B
    static constexpr engine::Color kWeekdayColor = engine::Color(0.659f, 0.722f, 0.910f);         // #A8B8E8
    static constexpr engine::Color kTrackColor = engine::Color(0.039f, 0.078f, 0.212f);           // #0A1436
    static constexpr engine::Color kFillColor = engine::Color(1.0f, 0.776f, 0.176f);              // #FFC62D
    static constexpr engine::Color kPlayTodayColor = engine::Color(0.251f, 0.753f, 0.341f);       // #40C057
    static constexpr engine::Color kPlayEarlierColor = engine::Color(1.0f, 0.573f, 0.169f);       // #FF922B
    static constexpr engine::Color kQuoteColor = engine::Color(0.475f, 0.341f, 0.949f);           // #7957F2

    // ---- Templates.
    // A day cell (CalendarItem) of CELL_SIZE, tapped to select its day.
    static engine::GameObject* CalendarItemPrefab(engine::GameObject* parent);

    // ---- Scene objects.
    // The whole screen stretched over `parent`, with `tierCount` reward markers and its cell template
    // set; its cells are made when it is first shown. Not yet registered with the screen manager.
    static CalendarScreenObj* CreateScreen(engine::GameObject* parent, int tierCount);
    // One reward marker, centred in `parent`.
    static CalendarReward* CreateReward(engine::GameObject* parent);
    // The star that pops over a day just won (an engine::Animation with DAILY_COMPLETE_CLIP), inactive.
    static engine::GameObject* DailyCompleteAnimation(engine::GameObject* parent);
    // The burst at a reward marker, inactive.
    static engine::ParticleSystem* EarnRewardEffect(engine::GameObject* parent);
};
