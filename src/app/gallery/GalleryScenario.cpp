/*
 * Plays the game into the states worth a picture and names each picture as it is taken. A scenario
 * is a plain function that gets a session and the `snap` callback: it puts a player into the save,
 * opens screens or plays a level, lets game time run with Advance, and snaps the frame it has
 * reached. Pictures of a win, a reward or an ad depend on waits that add up to the game's own
 * timings, so a changed wait also moves the later pictures of its scenario. The helpers at the top
 * test the manager pointers, because a session can be without a game.
 */
#include "app/gallery/GalleryScenario.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/MobileAdsScript.h"
#include "app/gallery/GallerySession.h"
#include "calendar/CalendarDay.h"
#include "calendar/CalendarItem.h"
#include "data/CalendarItemData.h"
#include "calendar/CalendarScreenObj.h"
#include "data/LevelData.h"
#include "data/WordData.h"
#include "economy/BoosterManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "progression/RewardPopup.h"
#include "data/ThemeData.h"
#include "progression/WinPopup.h"
#include "quests/AchievementScreenPopup.h"
#include "data/AchievementsType.h"
#include "quests/DailyGiftPopup.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"

namespace gallery {

namespace {

using T = AchievementsType;

// The level most game pictures play: the fifth level of the second chapter, past every booster's
// introduction (so the three booster buttons show) and no level of a tips window or the rate-us offer.
constexpr int kPlayLevel = 14;
// The last level of the second chapter: its win fills the chapter bar to its gift.
constexpr int kChapterEndLevel = 19;
// Wins after which the chapter gift and the second theme are one win away.
constexpr int kWinsBeforeGift = 19;
// An index into the game's theme list, which counts from 0.
constexpr int kSecondTheme = 1;
// The daily level of today's puzzle (a quotation long enough for two rows).
constexpr int kDailyLevel = 6;

// Null when there is no popup manager or when the popup of that id is not a P, since the
// dynamic_cast then fails. Callers test the result before they use it.
template <class P>
P* PopupOf(GallerySession& g, const std::string& id) {
    PopupManager* popups = g.popups();
    return popups ? dynamic_cast<P*>(popups->GetPopupById(id)) : nullptr;
}

// `data` is a list of values whose meaning depends on the popup. The opening runs on game time, so
// `settle` seconds pass before the caller takes its picture.
void Show(GallerySession& g, const std::string& id, const Popup::Data& data = {}, float settle = 0.6f) {
    if (PopupManager* popups = g.popups()) popups->Show(id, data);
    g.Advance(settle);
}

void ShowScreen(GallerySession& g, const std::string& id, float settle = 0.6f) {
    if (ScreenObjManager* screens = g.screens()) screens->Show(id);
    g.Advance(settle);
}

// The shared pointer keeps the level alive while a scenario advances, even if the game drops its
// own reference meanwhile. Null without a game.
std::shared_ptr<LevelData> Level(GallerySession& g) {
    return g.gm() ? g.gm()->currentLevelData : nullptr;
}

// Finds the level's words [from, to) where the level places them.
void FindWords(GallerySession& g, size_t from, size_t to) {
    std::shared_ptr<LevelData> level = Level(g);
    if (!level) return;
    // `to` may lie past the end: the second test stops at the last word, so a short level gives
    // fewer finds and no index out of range.
    for (size_t i = from; i < to && i < level->wordsOnLevel.size(); ++i) g.FindWord(level->wordsOnLevel[i]);
}

// A player some way into the game: every level before `lastLevel` won, gold and boosters, the
// introductions seen, the chapter bar and the themes as those wins made them.
void ReturningPlayer(GallerySession& g, int lastLevel = 12) {
    GameManager* gm = g.gm();
    if (!gm) return;
    // Goes first, because it writes the levels won and the last level; the fields below then
    // complete the same save data.
    g.PutPlayerOn(lastLevel);
    DataInGame& d = gm->dataInGame;
    d.tipsHint = d.tipsMagnifier = d.tipsMagicWand = d.tipsSpecialBonus = false;
    d.tipsExtraWord = d.tipsDailyPuzzle = d.tipsQuest = false;
    d.showRateUs = true;  // answered: the offer does not open over play
    // The chapter bar holds the remainder of the wins: with a gift every 10 stages, 12 wins leave
    // 2. The max keeps the modulo from dividing by zero.
    d.ProgressEarnReward = lastLevel % std::max(1, gm->COMPLETED_STAGES_EARN_GOLD);
    // Themes unlock at their number of wins, counted from the theme before.
    const std::vector<ThemeData>& themes = gm->GetThemeDatas;
    // Starts from the end state, the last theme with no progress. It stands only if the loop below
    // finds no theme still to be earned.
    d.themeIndexEarn = static_cast<int>(themes.size()) - 1;
    d.ProgressEarnTheme = 0;
    int counted = 0;
    // `i + 1 < size` leaves the last theme out and, unlike `size - 1`, cannot wrap around on an
    // empty list. Theme 0 needs no unlocking here.
    for (size_t i = 1; i + 1 < themes.size(); ++i) {
        const int needed = themes[i].levelRequestUnlockTheme;
        if (needed <= lastLevel) {
            gm->UnlockTheme(static_cast<int>(i));
            counted = needed;
            continue;
        }
        d.themeIndexEarn = static_cast<int>(i);
        // With thresholds of 20 and 50 and 24 wins, theme 1 is unlocked and `counted` becomes 20,
        // so theme 2 is under way with a progress of 4. For theme 1 nothing is taken off.
        d.ProgressEarnTheme = lastLevel - (i <= 1 ? 0 : counted);
        break;
    }
    // Set as a saved game would have it (a gain through UpdateGold would count towards a quest).
    d.gold = 540;
    gm->SaveData(true);
    gm->UpdateGold(0, false);
}

// Quests in every state: under way, claimable, and one with its first tier claimed.
void SomeQuestProgress(GallerySession& g) {
    GameManager* gm = g.gm();
    if (!gm) return;
    // These go through the game's own call, so quests that reach a goal here announce it with a
    // banner; that is why the wait at the end is long.
    gm->SetAchievement(T::USE_HINT_ONE_HINT_LETTER, 2);
    gm->SetAchievement(T::EARN_COIN, 260);
    gm->SetAchievement(T::USE_MAGIC_WAND, 2);
    gm->SetAchievement(T::BUY_HINT_ONE_LETTER, 1);
    gm->SetAchievement(T::WIN_GAME, 3);
    gm->SetAchievement(T::PLAYED, 4);
    g.Advance(10.0f);  // the completion banners pass
}

// Null without a screen manager or when the screen is of another type, so each caller looks it up
// and tests it.
CalendarScreenObj* Calendar(GallerySession& g) {
    ScreenObjManager* screens = g.screens();
    return screens ? dynamic_cast<CalendarScreenObj*>(screens->FindScreen("calendar")) : nullptr;
}

CalendarItem* CalendarDayCell(GallerySession& g, int day) {
    CalendarScreenObj* calendar = Calendar(g);
    if (!calendar) return nullptr;
    // Blank cells are passed over before their date is read. Only the day number is compared, not
    // the month, and null comes back when no cell has that day.
    for (CalendarItem* item : calendar->calendarItems)
        if (item && item->HasDay() && item->GetDateTime.day == day) return item;
    return nullptr;
}

// Days of this month complete, each with a daily level of its own.
void CompleteDays(GallerySession& g, const std::vector<int>& days) {
    GameManager* gm = g.gm();
    if (!gm) return;
    const GiftDate today = gm->Today();
    const int levels = static_cast<int>(gm->GetAllLevelDaily().size());
    int k = 0;
    for (int day : days) {
        // Levels are handed out in steps of five and wrapped at their number: with 12 daily levels
        // the first four days get 0, 5, 10 and 3. Without daily levels the day gets -1, which also
        // avoids a modulo by zero. The records go straight into the store, so callers show the
        // calendar after this call.
        CalendarDay::Save(g.engine().store.get(), CalendarDay::Key(day, today.month, today.year),
                          CalendarItemData{true, levels > 0 ? (k++ * 5) % levels : -1});
    }
}

// Both ends are included. Range(1, 0) is empty, which DailyLevel needs when its tier is a single
// day.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int d = from; d <= to; ++d) out.push_back(d);
    return out;
}

// ---- Scenarios.

void MenuFirstStart(GallerySession& g, const Snap& snap) {
    // No player is put into the save: the menu is drawn as the first start left it.
    g.Advance(0.5f);
    snap("menu", "menu_first_start", "The home screen of a first start, after the daily gift");
}

void MenuReturning(GallerySession& g, const Snap& snap) {
    // Levels count from 0 in the code and from 1 on screen, so a last level of 30 is drawn as
    // level 31.
    ReturningPlayer(g, 30);
    SomeQuestProgress(g);
    // The menu is left and shown again, so that it is drawn from the player set up above and not
    // from the first start.
    ShowScreen(g, "levels", 0.4f);
    ShowScreen(g, "menu", 0.8f);
    snap("menu", "menu_returning",
         "The home screen of a returning player: daily puzzle, quest badge, level 31");
}

void Levels(GallerySession& g, const Snap& snap) {
    ReturningPlayer(g, 12);
    ShowScreen(g, "levels", 0.8f);
    snap("levels", "levels", "Packs and levels: chapter 2 under way, level 13 current");
}

void Themes(GallerySession& g, const Snap& snap) {
    // The captions need a number of wins between the thresholds of the second and the third theme.
    // If the theme data changes, 24 may have to change with it.
    ReturningPlayer(g, 24);
    ShowScreen(g, "themes", 0.8f);
    snap("themes", "themes", "Themes after 24 wins: the second unlocked, the third under way");
    if (GameManager* gm = g.gm()) gm->ChangeTheme(1);
    g.Advance(0.5f);
    snap("themes", "themes_changed", "Themes: the second theme chosen");
}

void CalendarMonth(GallerySession& g, const Snap& snap) {
    ReturningPlayer(g, 30);
    // Day 7 is left out on purpose: below it is the past day still to be played, while day 10 is
    // the complete one. The run's clock therefore has to stand later in the month than the 7th.
    CompleteDays(g, {1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 13});
    ShowScreen(g, "calendar", 0.8f);
    snap("calendar", "calendar", "The calendar: this month with days complete, today selected");
    if (CalendarItem* past = CalendarDayCell(g, 7)) {
        // The tap goes through the pointer at the centre of the cell, the way a player selects a
        // day, so the cell has to be on screen by now.
        g.TapAt(g.CentreOf(past->gameObject()));
        g.Advance(0.5f);
        snap("calendar", "calendar_past_day", "The calendar: a past day selected (its price)");
    }
    if (CalendarItem* done = CalendarDayCell(g, 10)) {
        g.TapAt(g.CentreOf(done->gameObject()));
        g.Advance(0.6f);
        snap("calendar", "calendar_complete_day", "The calendar: a complete day selected");
        // Its play block shows the day's quotation.
        if (CalendarScreenObj* calendar = Calendar(g); calendar && calendar->buttonPlay)
            g.TapAt(g.CentreOf(calendar->buttonPlay));
        g.Advance(0.8f);
        snap("popup quote", "quote", "Popup \"quote\": the quotation of a complete day");
        // The quotation has to be gone before the month changes, or it would cover the next
        // picture.
        g.ClosePopups();
    }
    if (CalendarScreenObj* calendar = Calendar(g)) calendar->OnEventPrevMonth();
    g.Advance(0.6f);
    snap("calendar", "calendar_prev_month", "The calendar: the month before");
}

void GameStart(GallerySession& g, const Snap& snap) {
    ReturningPlayer(g, kPlayLevel);
    // Half a second replaces the default wait of PlayLevel, so that the level's name is still on
    // screen. The 1.6 s after the picture let it pass.
    g.PlayLevel(kPlayLevel, GameMode::NORMAL, 0.5f);
    snap("game", "game_level_intro", "Game: the level's name as it starts");
    g.Advance(1.6f);
    snap("game", "game_level_start", "Game: level 15 at its start, the boosters in place");
}

void GameMid(GallerySession& g, const Snap& snap) {
    ReturningPlayer(g, kPlayLevel);
    g.PlayLevel(kPlayLevel, GameMode::NORMAL);
    FindWords(g, 0, 2);
    g.Advance(1.2f);
    // Exists is asked first, so `instance` is read only when there is a booster manager. Without
    // one the scenario goes on and the board just lacks the two marks.
    if (BoosterManager* boosters = BoosterManager::Exists() ? BoosterManager::instance : nullptr) {
        // The hint comes first and gets its own second, so the two boosters do not run over each
        // other and both marks are in the picture.
        boosters->OnEventBoosterHint();
        g.Advance(1.0f);
        boosters->OnEventBoosterMagnifier();
        g.Advance(1.2f);
    }
    snap("game", "game_mid_level",
         "Game: two words found, a hint letter shown, a magnifier mark on the board");
    // A selection under way along the last word (still open).
    std::shared_ptr<LevelData> level = Level(g);
    // Two words were found above, so a level needs a third for its last word to be still open.
    if (level && level->wordsOnLevel.size() > 2) {
        std::vector<BoardCell> cells = GallerySession::CellsOf(level->wordsOnLevel.back());
        // Three cells are the least with which a drag that stops one cell early still spans two
        // letters.
        if (cells.size() >= 3) {
            // The drag ends one cell short of the word, and `false` leaves the pointer down, so
            // the selection stays open for the picture. A word of five letters is dragged from
            // cell 0 to cell 3.
            g.Drag(cells.front(), cells[cells.size() - 2], false);
            g.Advance(0.2f);
            snap("game", "game_selecting", "Game: a selection under way, the letters shown above the board");
            // Lifted on the cell where the drag stopped. The pointer has to be up before the next
            // drag starts.
            g.engine().input().PointerUp(g.CanvasOf(cells[cells.size() - 2]));
            g.Tick();
        }
    }
    g.Advance(0.3f);
    // A wrong selection: the capsule and the selected letters shake.
    if (level && level->gridWidth >= 3) {
        // Cells are row first, then column, so this runs over the first three letters of the first
        // row, hence the width test. The shake is short, so the picture follows after 0.15 s.
        g.Drag({0, 0}, {0, 2});
        g.Advance(0.15f);
        snap("game", "game_wrong_selection", "Game: a selection that is no word (shake)");
    }
}

void GameWin(GallerySession& g, const Snap& snap) {
    ReturningPlayer(g, kChapterEndLevel);
    if (GameManager* gm = g.gm()) {
        // Replaces the remainder that ReturningPlayer worked out, so that this one win earns the
        // chapter's gift and the theme together. It has to be in place before the level is played.
        gm->dataInGame.ProgressEarnReward = kWinsBeforeGift;
        gm->dataInGame.themeIndexEarn = kSecondTheme;
        const auto& themes = gm->GetThemeDatas;
        // One win short of the theme: a threshold of 20 gives a progress of 19. The 10 serves only
        // when the list has no second theme, and the max below keeps a threshold of 0 from giving
        // -1.
        const int target = themes.size() > kSecondTheme ? themes[kSecondTheme].levelRequestUnlockTheme : 10;
        gm->dataInGame.ProgressEarnTheme = std::max(0, target - 1);
        gm->SaveData(false);
    }
    g.PlayLevel(kChapterEndLevel, GameMode::NORMAL);
    std::shared_ptr<LevelData> level = Level(g);
    // An empty word list has to end here, because `size() - 1` below would wrap around to a huge
    // number.
    if (!level || level->wordsOnLevel.empty()) return;
    // All words but the last are found and left to settle, so the pictures that follow show the
    // effects of the last word alone.
    FindWords(g, 0, level->wordsOnLevel.size() - 1);
    g.Advance(1.2f);
    g.FindWord(level->wordsOnLevel.back());
    // From here the waits count from the last word: pictures at 0.25 s, 1.2 s and 2.5 s, then the
    // first one of the win popup at 3.9 s, one second after it opens.
    g.Advance(0.25f);
    snap("game", "game_win_last_word", "Game: the last word found, its letters on their way");
    g.Advance(0.95f);
    snap("game", "game_win_letters_thrown", "Game: every word found, the filler letters thrown off");
    g.Advance(1.3f);
    snap("game", "game_win_completed", "Game: the panel slid away, \"completed\" over the board");

    // The win popup opens 2.9 s after the last word.
    g.Advance(0.4f + 1.0f);
    snap("popup win", "win_0_celebration", "Popup \"win\": the celebration");
    g.Advance(1.0f);
    snap("popup win", "win_1_chapter_bar", "Popup \"win\": the chapter bar fills");
    g.Advance(1.1f);
    snap("popup win", "win_2_gift_open", "Popup \"win\": the chapter's gift opens");
    g.Advance(1.0f);
    snap("popup reward", "reward_chapter_gold", "Popup \"reward\" (gold), the chapter's prize");
    g.Advance(3.0f);
    snap("popup reward", "reward_chapter_gold_buttons", "Popup \"reward\" (gold) with its buttons");
    // Answers the gold prize through the popup's own handler. The prize has to be taken before the
    // win popup is pictured again with its theme bar.
    if (RewardPopup* reward = PopupOf<RewardPopup>(g, "reward")) reward->OnEventReward(false);
    g.Advance(1.5f);
    snap("popup win", "win_3_theme_bar", "Popup \"win\": the theme bar fills");
    g.Advance(2.0f);
    snap("popup reward", "reward_theme_unlocked", "Popup \"reward\" (theme): the new theme");
    // The lookup by id can also return a popup that is not on screen, so `isShowing` is tested
    // before the theme prize is answered.
    if (RewardPopup* reward = PopupOf<RewardPopup>(g, "reward"))
        if (reward->isShowing) reward->OnEventChangeTheme(false);
    g.Advance(2.5f);
    snap("popup win", "win_4_next_button", "Popup \"win\": the next level button");
}

void GameTutorial(GallerySession& g, const Snap& snap) {
    // No player is put on a level here, so the last level of the fresh save is the first one, and
    // that is the level with the tutorial.
    if (GameManager* gm = g.gm()) gm->PlayGameLastLevel();
    g.Advance(2.6f);
    snap("game", "game_tutorial", "Game: the tutorial of the first level");
    std::shared_ptr<LevelData> level = Level(g);
    if (level && !level->wordsOnLevel.empty()) {
        g.FindWord(level->wordsOnLevel[0]);
        g.Advance(1.5f);
        snap("game", "game_tutorial_second_word", "Game: the tutorial after its first word");
    }
}

void DailyLevel(GallerySession& g, const Snap& snap) {
    ReturningPlayer(g, 30);
    // A tier of the month's rewards is one day away.
    ShowScreen(g, "calendar", 0.6f);
    GameManager* gm = g.gm();
    if (!gm) return;
    const GiftDate today = gm->Today();
    // The front of the list is taken as the nearest tier, and 5 serves when the list is empty.
    int tier =
        gm->DAY_COMPLETED_EARN_REWARD_CALENDAR.empty() ? 5 : gm->DAY_COMPLETED_EARN_REWARD_CALENDAR.front();
    // No more days than have begun this month can be complete, so the tier is held to today's
    // number. With a tier of 5 on the 14th, days 1 to 4 are completed and today's win makes the
    // fifth.
    tier = std::clamp(tier, 1, today.day);
    CompleteDays(g, Range(1, tier - 1));
    // Today's puzzle is given its level beforehand: a quotation long enough for two rows, the same
    // in every gallery whatever the draw.
    CalendarDay::Save(g.engine().store.get(), CalendarDay::Key(today), CalendarItemData{false, kDailyLevel});
    // The calendar was already open before the days were saved. Going through the menu makes it
    // open again with the new records.
    ShowScreen(g, "menu", 0.4f);
    ShowScreen(g, "calendar", 0.8f);
    // The calendar opens with today selected, so this starts today's puzzle with the level saved
    // for it above.
    if (CalendarScreenObj* calendar = Calendar(g)) calendar->OnEventPlayDailyGame();
    g.Advance(2.0f);
    std::shared_ptr<LevelData> level = Level(g);
    if (!level || level->wordsOnLevel.empty()) return;
    g.FindWord(level->wordsOnLevel[0]);
    g.Advance(1.5f);
    snap("game", "game_daily_quote", "Game: today's daily puzzle, a quote level, one word found");
    // Starts at 1, since word 0 was found for the picture above.
    FindWords(g, 1, level->wordsOnLevel.size());
    // 2.9 s pass between the last word and the win popup, and 2.4 s let the popup show its
    // quotation.
    g.Advance(2.9f + 2.4f);
    snap("popup win", "win_daily", "Popup \"win\" of a daily puzzle: the day's quotation");
    // The return sets off the calendar's own sequence. Its pictures fall 0.5 s, 2.9 s and 4.4 s
    // later: the star, the bar, and the reward of the tier.
    if (WinPopup* win = PopupOf<WinPopup>(g, "win")) win->OnEventReturnCalendar();
    g.Advance(0.5f);
    snap("calendar", "calendar_daily_win", "The calendar after a daily win: the day's star");
    g.Advance(2.4f);
    snap("calendar", "calendar_daily_win_bar",
         "The calendar after a daily win: the month's bar reaches a tier");
    g.Advance(1.5f);
    snap("popup reward", "reward_calendar_tier", "Popup \"reward\" of the calendar's tier");
}

void Tips(GallerySession& g, const Snap& snap) {
    // Both arrays are indexed by topic and have to keep the same order: `names` goes into the
    // picture names, `captions` into the text.
    static const char* const names[] = {"hint",         "magnifier",    "magic_wand", "extra_words",
                                        "daily_puzzle", "special_gold", "quests"};
    static const char* const captions[] = {"the hint",    "the magnifier",    "the magic wand",
                                           "extra words", "the daily puzzle", "the special gold bonus",
                                           "quests"};
    ReturningPlayer(g, kPlayLevel);
    g.PlayLevel(kPlayLevel, GameMode::NORMAL);
    // The daily puzzle and the quests are introduced on the menu, the rest during play.
    for (int topic : {0, 1, 2, 3, 5, 4, 6}) {
        // The topics do not run in numeric order: 4 and 6 come last, so the menu is opened once,
        // after everything that is shown over play.
        if (topic == 4) ShowScreen(g, "menu", 0.6f);
        // Each topic has two pages in a row: topic 3 opens pages 6 and 7.
        Show(g, "tips", {std::vector<int>{2 * topic, 2 * topic + 1}}, 0.6f);
        snap("popup tips", std::string("tips_") + std::to_string(topic) + "_" + names[topic],
             "Popup \"tips\", pages " + std::to_string(2 * topic) + " and " + std::to_string(2 * topic + 1) +
                 ": " + captions[topic]);
        g.ClosePopups();
    }
}

// The first `count` of eleven short words of the player's language, as extra words found.
std::vector<std::string> ExtraWordsOf(GallerySession& g, size_t count) {
    // One row for each language, in the order of the language index, so row 3 is German. Each row
    // needs eleven words, the most that is asked for.
    static const std::vector<std::string> words[] = {
        {"ART", "TEA", "EAT", "RAT", "TAR", "ATE", "SEA", "TEN", "NET", "ANT", "TAN"},
        {"SOL", "MAR", "PAN", "LUZ", "MES", "RÍO", "VOZ", "PAZ", "FIN", "SAL", "RED"},
        {"SOL", "MAR", "PÃO", "LUZ", "MÊS", "RIO", "VOZ", "PAZ", "FIM", "SAL", "REDE"},
        {"BAUM", "HAUS", "TAG", "OBST", "NEST", "MEER", "BROT", "ZUG", "HUT", "WEG", "SEE"},
        {"MER", "SEL", "PAIN", "LAIT", "NID", "ROI", "MOT", "JOUR", "FEU", "VENT", "ÉTÉ"},
    };
    const int language = g.gm() ? g.gm()->dataInGame.currentLanguage : 0;
    // A language index outside the five rows falls back to the first row.
    const std::vector<std::string>& own = words[language >= 0 && language < 5 ? language : 0];
    // `count` is cut to the length of the row, so the end iterator cannot pass it.
    return {own.begin(), own.begin() + static_cast<long>(std::min(count, own.size()))};
}

void GameScreenPopups(GallerySession& g, const Snap& snap) {
    ReturningPlayer(g, kPlayLevel);
    if (GameManager* gm = g.gm()) {
        // Seven words stay below the ten that earn the reward, so the popup shows the progress and
        // no claim.
        gm->dataInGame.extraWordFound = ExtraWordsOf(g, 7);
        gm->ShowExtraInfor();
    }
    g.PlayLevel(kPlayLevel, GameMode::NORMAL);
    FindWords(g, 0, 1);
    g.Advance(1.2f);
    // Set while the level is being played, so that the banner opens over the board.
    if (GameManager* gm = g.gm()) gm->SetAchievement(T::WIN_GAME, 5);
    g.Advance(0.6f);
    snap("popup questShow", "quest_banner", "Popup \"questShow\": a quest done, over play");
    // The banner has to be gone before the next window is pictured.
    g.Advance(6.0f);
    Show(g, "extraword");
    snap("popup extraword", "extraword_progress", "Popup \"extraword\": seven extra words of ten");
    g.ClosePopups();
    if (GameManager* gm = g.gm()) {
        // Eleven words are past the ten needed, and the check after it turns them into a reward to
        // claim. The popup is opened only then.
        gm->dataInGame.extraWordFound = ExtraWordsOf(g, 11);
        gm->ShowExtraInfor();
        gm->CheckEarnRewardExtraWord();
    }
    g.Advance(0.5f);
    Show(g, "extraword");
    snap("popup extraword", "extraword_claim", "Popup \"extraword\": the reward to claim");
    g.ClosePopups();
    Show(g, "rateus");
    snap("popup rateus", "rateus", "Popup \"rateus\"");
    g.ClosePopups();
    Show(g, "editorfont");
    snap("popup editorfont", "editorfont", "Popup \"editorfont\": the letter-size tool");
    g.ClosePopups();
    if (GameManager* gm = g.gm()) gm->OnEventOpenWindowFreeGold(false);
    g.Advance(0.6f);
    snap("popup freegold", "freegold", "Popup \"freegold\": gold for a video");
}

void MenuPopups(GallerySession& g, const Snap& snap) {
    ReturningPlayer(g, 30);
    Show(g, "settings");
    snap("popup settings", "settings", "Popup \"settings\"");
    // The settings stay open beneath; the ClosePopups after the picture clears both windows.
    Show(g, "language");
    snap("popup language", "language", "Popup \"language\", over the settings");
    g.ClosePopups();
    // Done with the windows closed. Its ten seconds also let the completion banners pass before
    // the quests are opened.
    SomeQuestProgress(g);
    Show(g, AchievementScreenPopup::POPUP_ID);
    snap("popup quests", "quests", "Popup \"quests\": quests under way and to claim");
}

void Rewards(GallerySession& g, const Snap& snap) {
    ReturningPlayer(g, 30);
    // The first value says whether the prize is a theme. If not, a kind (0 is gold, 2 a hint), an
    // amount and a picture follow; if so, the theme's data follows, as in the last case below.
    Show(g, "reward", {false, 0, 100, std::string("gold_reward_2.svg")}, 1.0f);
    snap("popup reward", "reward_gold", "Popup \"reward\" (gold): the prize");
    // The buttons come later than the prize, so the same popup is pictured again after 3.2 s more.
    g.Advance(3.2f);
    snap("popup reward", "reward_gold_buttons", "Popup \"reward\" (gold): double or claim");
    g.ClosePopups();
    Show(g, "reward", {false, 2, 2, std::string("hint.svg")}, 1.6f);
    snap("popup reward", "reward_booster", "Popup \"reward\" (two hints)");
    g.ClosePopups();
    // The picture uses the theme at index 3, so the list needs at least four.
    if (GameManager* gm = g.gm(); gm && gm->GetThemeDatas.size() > 3) {
        Show(g, "reward", {true, gm->GetThemeDatas[3]}, 1.6f);
        snap("popup reward", "reward_theme", "Popup \"reward\" (theme)");
    }
}

void GiftWheel(GallerySession& g, const Snap& snap) {
    Show(g, DailyGiftPopup::POPUP_ID, {}, 0.7f);
    snap("popup gift", "gift_wheel", "Popup \"gift\": the daily gift wheel");
    auto* gift = PopupOf<DailyGiftPopup>(g, DailyGiftPopup::POPUP_ID);
    if (!gift) return;
    // Set before the click, and both values are the same, so the length of the spin does not
    // depend on a draw and the next picture catches the wheel turning.
    gift->spinAroundDuration = {3, 3};
    gift->OnSpinWheelClicked();
    g.Advance(2.5f);
    snap("popup gift", "gift_wheel_spinning", "Popup \"gift\": the wheel spinning");
    // Runs frame by frame until the wheel stops updating. The guard ends the wait after 1800
    // frames, 30 s of game time, so a wheel that keeps turning cannot hang the run.
    for (int guard = 0; gift->isUpdate && guard < 60 * 30; ++guard) g.Tick();
    g.Advance(0.45f);
    snap("popup gift", "gift_wheel_prize", "Popup \"gift\": the prize");
    g.Advance(1.5f + 1.2f);
    snap("popup reward", "reward_gift", "Popup \"reward\" of the daily gift");
}

void Ads(GallerySession& g, const Snap& snap) {
    ReturningPlayer(g, kPlayLevel);
    g.Advance(1.0f);
    snap("ads", "ads_banner_menu", "Ads: the house banner under the menu");
    g.PlayLevel(kPlayLevel, GameMode::NORMAL);
    g.Advance(1.0f);
    snap("ads", "ads_banner", "Ads: the house banner under the game screen");
    MobileAdsScript* ads = MobileAdsScript::Instance();
    // Without the ads object the scenario ends with its two banner pictures.
    if (!ads) return;
    ads->ShowInterstitial();
    g.Advance(1.0f);
    snap("ads", "ads_interstitial", "Ads: the house interstitial");
    // The interstitial cannot be closed at once; this makes four seconds since it was shown.
    g.Advance(3.0f);
    snap("ads", "ads_interstitial_closable", "Ads: the house interstitial, closable");
}

void AdsVideo(GallerySession& g, const Snap& snap) {
    ReturningPlayer(g, kPlayLevel);
    g.Advance(1.0f);
    GameManager* gm = g.gm();
    MobileAdsScript* ads = MobileAdsScript::Instance();
    if (!gm || !ads) return;
    // The free-gold window is opened first, so the video starts from the place where a player
    // would ask for it.
    gm->OnEventOpenWindowFreeGold(false);
    g.Advance(0.6f);
    // The free-gold window's watch button.
    ads->ShowRewardBasedVideo([gm] { gm->OnEventEarnFreeGold(); });
    g.Advance(2.0f);
    snap("ads", "ads_rewarded_video", "Ads: the rewarded video counting down");
    // Together with the 2 s before, 5.3 s have passed since the video was asked for, enough for
    // its countdown to end.
    g.Advance(3.3f);
    snap("ads", "ads_rewarded_video_done", "Ads: the rewarded video, reward earned");
}

}  // namespace

// The table is built on the first call and kept for the whole run, so the reference stays valid.
const std::vector<GalleryScenario>& GalleryScenarios() {
    static const std::vector<GalleryScenario> scenarios = [] {
        std::vector<GalleryScenario> s;
        // Scenarios added this way keep both ad flags off, so their ad loads fail and no ad covers
        // a picture.
        auto add = [&s](std::string name, void (*run)(GallerySession&, const Snap&)) {
            GalleryScenario scenario;
            scenario.name = std::move(name);
            scenario.run = run;
            s.push_back(std::move(scenario));
        };
        add("menu_first_start", MenuFirstStart);
        add("menu_returning", MenuReturning);
        add("levels", Levels);
        add("themes", Themes);
        add("calendar", CalendarMonth);
        add("game_start", GameStart);
        add("game_mid", GameMid);
        add("game_win", GameWin);
        add("game_tutorial", GameTutorial);
        add("daily", DailyLevel);
        add("tips", Tips);
        add("game_popups", GameScreenPopups);
        add("menu_popups", MenuPopups);
        add("rewards", Rewards);
        add("gift", GiftWheel);
        GalleryScenario ads;
        ads.name = "ads";
        ads.adsLoad = true;
        ads.showBanner = true;
        ads.run = Ads;
        // Copied and not moved, because `ads` is changed into the next scenario below; that one
        // keeps `adsLoad` but turns the banner off.
        s.push_back(ads);
        ads.name = "ads_video";
        ads.showBanner = false;
        ads.run = AdsVideo;
        s.push_back(std::move(ads));
        return s;
    }();
    return scenarios;
}

const std::vector<std::string>& GalleryGroupOrder() {
    // The names have to match the groups given to `snap` letter by letter. A group that is missing
    // here still gets into the index, but at its end.
    static const std::vector<std::string> order = {"menu",
                                                   "game",
                                                   "levels",
                                                   "themes",
                                                   "calendar",
                                                   "popup tips",
                                                   "popup win",
                                                   "popup reward",
                                                   "popup gift",
                                                   "popup quests",
                                                   "popup questShow",
                                                   "popup quote",
                                                   "popup extraword",
                                                   "popup freegold",
                                                   "popup rateus",
                                                   "popup settings",
                                                   "popup language",
                                                   "popup editorfont",
                                                   "ads"};
    return order;
}

}  // namespace gallery
