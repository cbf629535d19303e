/*
 * Adds the calendar to the scene: it copies the price and the tier rewards into the game manager,
 * builds and registers the screen, then registers the quote popup when there is a popup layer. The
 * rewards are copied first because their count is passed to the screen's template. The cell prefab
 * is settled in a callback left in ctx.afterStart, and is skipped if no template holder exists by
 * then.
 */
#include "scene/CalendarScene.h"

#include <iterator>

#include "calendar/CalendarScreenObj.h"
#include "calendar/CalendarTemplates.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "progression/PrefabContainer.h"
#include "scene/SceneContext.h"
#include "scene/WidthFit.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "wordlist/QuotePopUp.h"
#include "wordlist/WordListTemplates.h"

void BuildCalendar(SceneContext& ctx) {
    if (!ctx.gm || !ctx.screens || !ctx.screensRoot) {
        engine::Log::Error(
            "[Calendar] The scene has no controller, screen manager or screen layer: no calendar");
        return;
    }
    ctx.gm->GOLD_COST_PLAY_CALENDAR = CALENDAR_GOLD_COST;
    ctx.gm->GOLD_REWARD_CALENDAR.assign(std::begin(CALENDAR_TIER_GOLD), std::end(CALENDAR_TIER_GOLD));

    CalendarScreenObj* screen = CalendarTemplates::CreateScreen(
        ctx.screensRoot, static_cast<int>(ctx.gm->GOLD_REWARD_CALENDAR.size()));
    screen->id = "calendar";
    screen->showTransition.animate = true;
    screen->showTransition.animationType = TransitionInfo::Type::Fade;
    screen->showTransition.animationDuration = 0.25f;
    screen->showTransition.animationStyle = UIAnimation::Style::EaseOut;
    // Copies the finished settings, so hiding uses the same 0.25 s fade; it has to come after the
    // fields above are set.
    screen->hideTransition = screen->showTransition;
    ctx.screens->screens.push_back(screen);

    // The day cell is the template holder's calendarItemPrefab (ours unless the scene set another).
    ctx.afterStart.push_back([screen] {
        PrefabContainer* prefabs = PrefabContainer::Exists() ? PrefabContainer::instance : nullptr;
        if (!prefabs) return;
        if (!prefabs->calendarItemPrefab)
            prefabs->calendarItemPrefab = &CalendarTemplates::CalendarItemPrefab;
        // The prefab is changed only while the screen has no cells, so cells of two prefabs are
        // not mixed.
        if (screen->calendarItems.empty()) screen->calendarItemPrefab = prefabs->calendarItemPrefab;
    });

    // The quotation of a complete day; the calendar is the popup's only opener.
    if (ctx.popups && ctx.popupsRoot) {
        // A popup already registered under this id is kept, and no second one is built.
        bool registered = false;
        for (const PopupInfo& info : ctx.popups->popupInfos)
            registered = registered || info.popupId == "quote";
        if (!registered) {
            QuotePopUp* quote = WordListTemplates::CreateQuotePopUp(ctx.popupsRoot);
            quote->gameObject()->AddComponent<WidthFit>();  // whole on a tall phone's narrower canvas
            ctx.popups->popupInfos.push_back({"quote", quote});
        }
    }
}
