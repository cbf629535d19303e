#pragma once
// The objects of the quests and the daily gift, built the way the scene lays them out on the
// 1080 x 1920 canvas (deep blue panels, rounded cards, bright accents). Each builds under `parent` and
// returns its root component with every field wired; the scene registers the popups and sets their
// data (catalogue, icons, rewards).
//
//   QuestList    the quest list popup (AchievementScreenPopup, active; its content hidden): a dimmed
//                backdrop, a rounded panel with a title ribbon ("QUESTS") and a close button, and the
//                scrolling list of AchievementRow rows (the popup's achievementItemPrefab)
//   QuestRow     one quest row (AchievementItem, 920 x 200): icon, quest text, progress bar with
//                "n/target", the gold reward, the CLAIM button, and the completion mark of a finished line
//   QuestBanner  the completion banner (AchievementPopUp, inactive): a card near the top of the screen
//                with the quest's icon, "COMPLETED!" and the quest text; it takes no pointer hits
//   GiftWheel    the daily gift popup (DailyGiftPopup, inactive): a sunburst behind a lit wheel of
//                `segments` coloured segments with their reward icons and amounts, pegs on the segment
//                borders, the pointer on top, the title, the SPIN button, the close button and the
//                fireworks. Pegs (tag "SpinWheel") and segments (tag "SpinItem") are trigger colliders
//                the pointer's kinematic trigger meets as the wheel turns.
#include "engine/GameObject.h"
#include "engine/Math.h"

class AchievementPopUp;
class AchievementScreenPopup;
class DailyGiftPopup;

class QuestTemplates {
  public:
    static AchievementScreenPopup* QuestList(engine::GameObject* parent);
    static engine::GameObject* QuestRow(engine::GameObject* parent);
    static AchievementPopUp* QuestBanner(engine::GameObject* parent);
    static DailyGiftPopup* GiftWheel(engine::GameObject* parent, int segments = 8);

    // Geometry of the gift wheel (canvas units), for the pointer's and the triggers' placement.
    static constexpr float WHEEL_RADIUS = 390;  // the segments' outer edge
    static constexpr float PEG_RADIUS = 362;    // where the pegs stand and the pointer senses
    static constexpr engine::Vector2 WHEEL_CENTRE{0, 40};
    // The height of a quest row.
    static constexpr float ROW_HEIGHT = 200;
};
