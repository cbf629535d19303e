/*
 * Keeps the home screen in step with the game's state. Each showing sets the header, refreshes the
 * badges and the level line, runs the base transition and leaves two short timers for the outline
 * colour and the daily-puzzle button. Start ties the quest list and the language change to the
 * same refresh methods, so an event and a showing give the same result. The button handlers pass
 * control on to the game, screen or popup manager, each tested for null first.
 */
#include "menu/MenuScreenObj.h"

#include <string>
#include <vector>

#include "calendar/CalendarDay.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "localization/LanguageController.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "base/Timer.h"

namespace {

void ShowScreen(const std::string& id) {
    if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show(id);
}

}  // namespace

void MenuScreenObj::Start() {
    // alive_ holds the only strong reference, so this weak copy expires once OnDestroy resets it.
    // Callbacks test it before they touch `this`.
    std::weak_ptr<bool> alive = alive_;
    Timer::Schedule(this, STEP_DELAY, [this, alive] {
        if (alive.expired()) return;
        // Tested when the delay is over, so a connection the scene makes shortly after Start still
        // counts.
        if (subscribeUpdateAchievement) {
            subscribeUpdateAchievement([this, alive] {
                if (!alive.expired()) UpdateAchievement();
            });
        }
        ShowAchievementNotifi();
    });
    // The play button's level line follows the language.
    if (LanguageController::Exists()) {
        languageListener_ = LanguageController::Instance()->ChangeLanguage.AddListener([this, alive] {
            if (!alive.expired()) ShowPlayLevel();
        });
    }
}

void MenuScreenObj::OnDestroy() {
    // Reset before the base teardown, so that a late quest or language event finds the token
    // expired and does nothing.
    alive_.reset();
    ScreenObj::OnDestroy();
}

void MenuScreenObj::Show(bool back, bool immediate) {
    GameManager* gm = GameManager::Instance();
    // 1. Header: no title, settings and gold; none while a popup shows over the menu (the daily
    // gift that opens at start-up, a reward that leads home): it brings them back when it closes.
    if (gm) {
        gm->ShowHeaderInfor({""});
        gm->ShowButtonsHeader(PopupShowing() ? std::vector<int>{} : std::vector<int>{1, 2});
    }
    // 2. The play button's outline in the theme colour.
    Timer::Schedule(this, STEP_DELAY, [this] { TintPlayOutline(); });
    // 3. Today's daily puzzle.
    ShowCalendarNotifi();
    // 4. Quests.
    ShowAchievementNotifi();
    // The last level may have moved on since the previous showing, so the line is rewritten each
    // time, not just on a language change.
    ShowPlayLevel();
    // 5. The transition.
    ScreenObj::Show(back, immediate);
    // 6. The daily-puzzle button and its one-time introduction.
    Timer::Schedule(this, STEP_DELAY, [this] { ShowDailyPuzzle(); });
}

// An open id counts when its popup is set, live in the scene and flagged as showing. Liveness is
// tested before isShowing is read, so a destroyed popup is not dereferenced.
bool MenuScreenObj::PopupShowing() {
    PopupManager* popups = PopupManager::Instance();
    engine::Scene* scene = popups ? popups->scene() : nullptr;
    if (!scene) return false;
    // The open stack holds the windows that take the header away (banners are not on it); one that
    // is closing already is left out, its restore of the header has run.
    for (const std::string& id : popups->PopupOpen)
        for (const PopupInfo& info : popups->popupInfos)
            if (info.popupId == id && info.popup && scene->IsLive(info.popup) && info.popup->isShowing)
                return true;
    return false;
}

void MenuScreenObj::TintPlayOutline() {
    GameManager* gm = GameManager::Instance();
    if (!outLinePlay || !gm) return;
    if (const ThemeData* theme = gm->GetCurrentThemeData()) outLinePlay->SetColor(theme->colorButton);
}

void MenuScreenObj::ShowCalendarNotifi() {
    GameManager* gm = GameManager::Instance();
    if (!notifCalendarObj || !gm) return;
    const GiftDate today = gm->Today();
    // The record key is day, month and year joined by dashes; it must be spelled as the calendar's
    // records are, or today's record is not found.
    const std::string key = GameManager::ConvertNumber(today.day) + "-" +
                            GameManager::ConvertNumber(today.month) + "-" + std::to_string(today.year);
    notifCalendarObj->SetActive(!gm->LoadCalendarItemData(key).complete);
}

void MenuScreenObj::ShowDailyPuzzle() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    DataInGame& data = gm->GetDataInGame();
    // tipsDailyPuzzle is true while the introduction is still due, hence the negation: the button
    // stays hidden until the flag is cleared.
    if (btnDailyPuzzle) btnDailyPuzzle->SetActive(!data.tipsDailyPuzzle);
    const auto& level = gm->currentLevelData;
    if (!level || level->ID < gm->LEVEL_SHOW_TIPS_DAILY_PUZZLE || !data.tipsDailyPuzzle) return;
    Timer::Schedule(this, TIPS_DELAY, [this] {
        GameManager* gm = GameManager::Instance();
        // Asked again after the delay: two quick showings can both schedule this, and the first to
        // run clears the flag.
        if (!gm || !gm->GetDataInGame().tipsDailyPuzzle) return;
        if (PopupManager* popups = PopupManager::Instance())
            popups->ShowQueued("tips", {std::vector<int>{TIPS_DAILY_PUZZLE_FIRST, TIPS_DAILY_PUZZLE_SECOND}});
        gm->GetDataInGame().tipsDailyPuzzle = false;
        gm->SaveData(false);
        if (btnDailyPuzzle) btnDailyPuzzle->SetActive(true);
    });
}

void MenuScreenObj::ShowAchievementNotifi() {
    // An unconnected count reads as 0, which hides the badge.
    const int n = numberAchievementComplete ? numberAchievementComplete() : 0;
    if (notifAchievementObj) notifAchievementObj->SetActive(n > 0);
    if (n > 0 && inforAchievement) inforAchievement->SetText(std::to_string(n));
}

void MenuScreenObj::UpdateAchievement() {
    ShowAchievementNotifi();
}

void MenuScreenObj::ShowPlayLevel() {
    GameManager* gm = GameManager::Instance();
    if (!playLevelText || !gm) return;
    const LanguageInfor* language = gm->GetCurrentLanguage();
    const std::string word = language ? language->languageData.level : LanguageData{}.level;
    // lastLevel counts from zero: a stored 11 reads as level 12.
    playLevelText->SetText(word + " " + std::to_string(gm->GetDataInGame().lastLevel + 1));
}

void MenuScreenObj::Back() {
    PopupManager* popups = PopupManager::Instance();
    if (popups && popups->IsPopupOpen()) {
        // One press deals with one popup and returns, so the game quits only on a press that finds
        // none open.
        if (popups->LastPopupOpen() == "freegold") {
            if (GameManager* gm = GameManager::Instance()) gm->OnEventOpenWindowFreeGold(true);
        } else {
            popups->Hide();
        }
        return;
    }
    engine::Log::Info("Quit Game");
    if (engine::Engine* e = engine::Engine::Current()) e->Quit();
}

void MenuScreenObj::OnEventPlay() {
    if (GameManager* gm = GameManager::Instance()) gm->PlayGameLastLevel();
}

void MenuScreenObj::OnEventBack() {
    GameManager* gm = GameManager::Instance();
    ScreenObjManager* screens = ScreenObjManager::Instance();
    if (gm && screens) {
        if (gm->gameMode == GameMode::DAILY)
            screens->Show(screens->CurrentScreenId() == "calendar" ? "menu" : "calendar");
        else
            screens->Show("menu");
    }
    // Apart from the screen change above, so the guard and the tutorial are dealt with even
    // without a screen manager.
    if (gm) {
        gm->PlayClick = false;
        if (gm->endTutorial) gm->endTutorial();
    }
}

void MenuScreenObj::OnEventLevels() {
    ShowScreen("levels");
}
void MenuScreenObj::OnEventThemes() {
    ShowScreen("themes");
}
void MenuScreenObj::OnEventCalendar() {
    ShowScreen("calendar");
}
void MenuScreenObj::OnEventDailyPuzzle() {
    ShowScreen("calendar");
}

void MenuScreenObj::OnEventQuests() {
    if (PopupManager* popups = PopupManager::Instance()) popups->Show("quests");
}
