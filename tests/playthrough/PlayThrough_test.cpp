// A new player's whole game, through the real scene on a real save store in a temporary folder: taps
// on what the screen shows, drags across the letters where the level files put the words, and the back
// key - nothing else - with the app quit and started again between the chapters of the script and,
// after every start, a check that everything earned is still there. Played on three screen shapes.
//
// The chapters, in order: the first start with the gift wheel; the tutorial; levels 2 to 13 of
// English (booster tips at their levels, a hint, a magnifier and a wand used, one bought, the bonus
// word of level 5, extra words with their tips, popup and claim, five misses in a row, the rate-us
// window, the win popups with chapter and theme progress, a theme earned; a restart in mid-level);
// the theme chosen; a quest claimed; the calendar (today, earlier days for gold, the first reward
// tier, a won day's quotation); free gold for a video; each other language with its first level; the
// settings' switches, how to play and the chapter list; an ad on returning to the game; the next day's
// wheel; quitting from the menu. WS_PLAYTHROUGH_TRACE=1 prints every popup as it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Player.h"
#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "calendar/CalendarItem.h"
#include "data/CalendarItemData.h"
#include "calendar/CalendarScreenObj.h"
#include "data/DataGameContainer.h"
#include "data/ExtraWordSet.h"
#include "data/GameMode.h"
#include "economy/BoosterManager.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"
#include "localization/LanguageItem.h"
#include "menu/ExtraWordPopup.h"
#include "progression/LevelItem.h"
#include "progression/RewardPopup.h"
#include "progression/ThemeItem.h"
#include "progression/WinPopup.h"
#include "quests/AchievementItem.h"
#include "quests/AchievementScreenPopup.h"
#include "tutorial/TutorialManager.h"
#include "ui/SoundManager.h"

using namespace playthrough;

namespace {

// The fixture's clock: 15 March 2025, a Saturday.
const std::string kMonth = "-03-2025";

// The test parameter: one value gives one full play. Width and height reach the game through
// Options(), while name ends up in the GoogleTest test name, so it has to be unique and made of
// letters, digits or underscores.
struct Screen {
    const char* name;
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Screen. Without it a failing test would print its parameter as raw bytes.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name << " " << s.width << " x " << s.height;
}

// What the player has earned, as the game holds it and as the screen shows it.
struct Earned {
    int gold = 0;
    // Kept beside gold so that a restart is checked twice: the amount in the data and the text in
    // the header. Empty when the game has no gold label.
    std::string goldShown;
    int lastLevel = 0;
    std::vector<int> lastLevelLanguage;
    int language = 0;
    int theme = 0, themeIndexEarn = 0, progressEarnTheme = 0, progressEarnReward = 0;
    // Indexes i whose store entry "Theme_i" is not zero, in rising order.
    std::vector<int> themesUnlocked;
    int hints = 0, magnifiers = 0, wands = 0;
    std::vector<std::string> boosterLabels;
    bool muteMusic = false, muteSound = false, showRateUs = false;
    // The whole "achievement" record as stored text. It is compared as a string, so a record
    // rewritten in another order or format counts as a difference too.
    std::string quests;
    // Keys of the won days of the month, such as "15-03-2025".
    std::vector<std::string> daysComplete;
    std::vector<std::string> extraWords;
};

// What the win popup showed once its next-level button could be tapped.
struct WinShown {
    std::string chapter, theme, next;  // "" for a progress block that stayed hidden
    // Both flags stay false when no reward popup came up on the way to the next-level button;
    // otherwise exactly one of them is set.
    bool themeReward = false;
    bool goldReward = false;
};

// A straight run of board letters.
struct LetterRun {
    std::string text;
    // Both ends belong to the run, so the pair can be handed to Player::Drag as it stands.
    Cell from, to;
};

// The chapters share one player and one game, so each starts from what the ones before left
// behind. Helpers that return a value can only use EXPECT, because GoogleTest's ASSERT macros
// return void; the void helpers use ASSERT, and that leaves only the helper itself, so callers
// that must stop too wrap them in ASSERT_NO_FATAL_FAILURE.
class PlayThroughTest : public ::testing::TestWithParam<Screen> {
  protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam() can be read here.
    // Options() is static because it runs before p exists and may not touch any member.
    PlayThroughTest() : p(Options()) {}

    static GameSceneFixture::Options Options() {
        GameSceneFixture::Options o;
        o.screenWidth = GetParam().width;
        o.screenHeight = GetParam().height;
        return o;
    }

    // These accessors go through the player on every call instead of keeping a reference, so code
    // that runs after p.Restart() does not lean on something taken before it.
    GameSceneFixture& game() { return p.game(); }
    GameManager& gm() { return p.gm(); }
    DataInGame& data() { return gm().dataInGame; }
    engine::Scene& scene() { return game().engine().scene(); }
    int Gold() { return data().gold; }

    // ---- What the screen shows.
    // The header buttons on the screen: 0 back, 1 settings, 2 gold.
    std::vector<int> Header() {
        // The indexes come out in rising order, which is why the checks can compare with a plain
        // list: {1, 2} on the menu, {0, 2} in a level, {} under a popup. A button under a hidden
        // parent counts as hidden, and an empty slot is skipped.
        std::vector<int> shown;
        for (size_t i = 0; i < gm().buttonsHeader.size(); ++i)
            if (gm().buttonsHeader[i] && gm().buttonsHeader[i]->activeInHierarchy())
                shown.push_back(static_cast<int>(i));
        return shown;
    }
    // The label at a path from the canvas ("Screens/MenuScreen/...").
    std::string PathText(const std::string& path) {
        // A missing object or label is reported as a failure but gives an empty text, so the test
        // goes on and the caller's own comparison shows what was expected there.
        engine::GameObject* o = scene().FindPath("Canvas/" + path);
        engine::Label* label = o ? o->GetComponent<engine::Label>() : nullptr;
        EXPECT_TRUE(label) << "no label at " << path;
        return label ? label->text() : "";
    }
    std::string MenuPlayLevel() { return PathText("Screens/MenuScreen/button_play/Face/Level"); }
    // The pointer is handed on unchecked. ClaimQuest and PlayCalendar assert it once before they
    // read the badge's state.
    engine::GameObject* MenuBadge(const std::string& card) {
        return scene().FindPath("Canvas/Screens/MenuScreen/MenuCards/" + card + "/Badge");
    }
    // The stock (or the price, when there is none) each booster button shows.
    std::vector<std::string> BoosterLabels() {
        std::vector<std::string> out;
        // The order is that of hintDatas, and level 11 relies on it: it reads entry 0 as the hint.
        // With stock left an entry is the bare owned text; with none it is the price with a
        // prefix, as in "buy 25".
        for (const HintData& d : BoosterManager::Instance()->hintDatas)
            out.push_back(d.boosterOwnedObj && d.boosterOwnedObj->activeSelf() ? d.ownedText->text()
                                                                               : "buy " + d.buyText->text());
        return out;
    }
    // Shown means fully opaque and taking touches. A button still fading in, a missing one and one
    // without a CanvasGroup all count as not shown.
    bool BoosterShown(const std::string& name) {
        engine::GameObject* b = game().Find(name, true);
        auto* group = b ? b->GetComponent<engine::CanvasGroup>() : nullptr;
        return group && group->alpha == 1 && group->blocksRaycasts;
    }
    // Looks up by component type, unlike game().Find, which takes an object's name. It may give
    // null.
    template <class T>
    T* Find() {
        return scene().FindObjectOfType<T>(true);
    }

    // Gathers from three places: the game's data in memory, the save store and the labels on the
    // screen. Comparing two snapshots around a restart therefore catches a value that was held in
    // memory but not saved, and one that was loaded but not shown.
    Earned Snapshot() {
        Earned e;
        e.gold = data().gold;
        e.goldShown = gm().goldText ? gm().goldText->text() : "";
        e.lastLevel = data().lastLevel;
        e.lastLevelLanguage = data().lastLevelLanguage;
        e.language = data().currentLanguage;
        e.theme = data().currentTheme;
        e.themeIndexEarn = data().themeIndexEarn;
        e.progressEarnTheme = data().ProgressEarnTheme;
        e.progressEarnReward = data().ProgressEarnReward;
        // Unlocked themes are read from the store itself, one entry per theme the game knows, so
        // the list shows what has really been written.
        for (int i = 0; i < static_cast<int>(gm().GetThemeDatas.size()); ++i)
            if (game().store().GetInt("Theme_" + std::to_string(i)) != 0) e.themesUnlocked.push_back(i);
        e.hints = data().boosterHint;
        e.magnifiers = data().boosterMagnifier;
        e.wands = data().boosterMagicWand;
        e.boosterLabels = BoosterLabels();
        e.muteMusic = data().muteMusic;
        e.muteSound = data().muteSound;
        e.showRateUs = data().showRateUs;
        e.quests = game().store().GetString("achievement");
        // March has 31 days, so the loop covers the whole month that kMonth names. Another month
        // in kMonth would need its own length here.
        for (int day = 1; day <= 31; ++day) {
            const std::string key = GameManager::ConvertNumber(day) + kMonth;
            if (gm().LoadCalendarItemData(key).complete) e.daysComplete.push_back(key);
        }
        e.extraWords = data().extraWordFound;
        return e;
    }

    // The app quits and starts again the same day: what was earned is all still there, the menu
    // shows, and the gift wheel does not come back.
    void RestartAndCheck(const std::string& chapter) {
        SCOPED_TRACE("restart after " + chapter);
        // Has to be taken before p.Restart(): it is the only record of what the running game held
        // and showed.
        const Earned before = Snapshot();
        // The menu's play button names the level to play; it is brought up to date when the menu shows.
        const std::string playLevel = game().CurrentScreen() == "menu" ? MenuPlayLevel() : "";
        p.Restart();
        p.Wait(0.1f);  // the booster buttons label themselves once the managers run
        // Comes after the short wait, since boosterLabels would otherwise be read before the
        // buttons have their texts and differ from the first snapshot.
        const Earned after = Snapshot();
        EXPECT_EQ(after.gold, before.gold);
        EXPECT_EQ(after.goldShown, before.goldShown);
        EXPECT_EQ(after.lastLevel, before.lastLevel);
        EXPECT_EQ(after.lastLevelLanguage, before.lastLevelLanguage);
        EXPECT_EQ(after.language, before.language);
        EXPECT_EQ(after.theme, before.theme);
        EXPECT_EQ(after.themeIndexEarn, before.themeIndexEarn);
        EXPECT_EQ(after.progressEarnTheme, before.progressEarnTheme);
        EXPECT_EQ(after.progressEarnReward, before.progressEarnReward);
        EXPECT_EQ(after.themesUnlocked, before.themesUnlocked);
        EXPECT_EQ(after.hints, before.hints);
        EXPECT_EQ(after.magnifiers, before.magnifiers);
        EXPECT_EQ(after.wands, before.wands);
        EXPECT_EQ(after.boosterLabels, before.boosterLabels);
        EXPECT_EQ(after.muteMusic, before.muteMusic);
        EXPECT_EQ(after.muteSound, before.muteSound);
        EXPECT_EQ(after.showRateUs, before.showRateUs);
        EXPECT_EQ(after.quests, before.quests);
        EXPECT_EQ(after.daysComplete, before.daysComplete);
        EXPECT_EQ(after.extraWords, before.extraWords);
        // Holds whatever screen the app was quit on. Callers that restart in mid-level must
        // therefore tap the play button again to get back to the board.
        EXPECT_EQ(game().CurrentScreen(), "menu");
        // Skipped when the app was quit away from the menu, as after half of level 4: playLevel is
        // empty then, because the label had not been brought up to date.
        if (!playLevel.empty()) EXPECT_EQ(MenuPlayLevel(), playLevel);
        EXPECT_EQ(Header(), (std::vector<int>{1, 2})) << "the menu shows settings and gold";
        // Only true while the clock stays on the day of the last spin. NextDayAndQuit moves the
        // clock on and so restarts without this helper.
        EXPECT_FALSE(p.PopupOpen("gift")) << "the wheel shows once a day";
        p.Wait(0.4f);
    }

    // ---- Popups and ads.
    // The tips window shows the page pair from `firstPage` on `topic`; its button closes it.
    void CloseTips(int firstPage, const std::string& topic) {
        // Needs the tips to be the topmost popup, not merely open. When they do not come, the
        // ASSERT leaves this helper, and the callers' ASSERT_NO_FATAL_FAILURE ends the chapter.
        ASSERT_TRUE(p.WaitFor([&] { return p.TopPopup() == "tips"; }, 3, "the tips on " + topic));
        for (int page : {firstPage, firstPage + 1}) {
            // The page objects are named by number and topic: CloseTips(2, "Magnifier") looks for
            // Page2_Magnifier and Page3_Magnifier, and both must be fully opaque.
            engine::GameObject* o = p.Within("ReviewPopup", "Page" + std::to_string(page) + "_" + topic);
            auto* group = o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
            EXPECT_TRUE(group && group->alpha == 1) << "tips page " << page << " on " << topic << " shows";
        }
        // The button is looked up inside the second page of the pair, firstPage + 1, so a Continue
        // button of another topic in the same popup cannot be hit by mistake.
        engine::GameObject* words =
            p.Within("ReviewPopup", "Page" + std::to_string(firstPage + 1) + "_" + topic);
        ASSERT_TRUE(words);
        EXPECT_TRUE(
            p.TapWhenReady([&] { return p.Active("Continue", words); }, "the tips' button on " + topic));
        p.Wait(0.4f);
        EXPECT_NE(p.TopPopup(), "tips");
        if (game().CurrentScreen() == "game" && game().OpenPopups().empty())
            EXPECT_EQ(Header(), (std::vector<int>{0, 2})) << "the level's header is back after the tips";
    }
    // An interstitial is closed once it lets itself be closed; a rewarded video is watched to its end
    // (it closes itself).
    void CloseAdIfShown() {
        // Having no ad on the screen is fine here, so a caller need not know whether one was due.
        // Chapters that require an ad wait for FullScreenAd() themselves before they call this.
        HouseAdOverlay* shown = p.FullScreenAd();
        if (!shown) return;
        // A rewarded video must be left to run out, since its reward hangs on being watched to the
        // end. The wait allows ten seconds of game time and fails if the ad is still up.
        if (shown->mode() == HouseAdOverlay::Mode::RewardedVideo) {
            EXPECT_TRUE(p.WaitFor([&] { return !p.FullScreenAd(); }, 10, "the video to end"));
            return;
        }
        EXPECT_TRUE(p.TapWhenReady(
            [&]() -> engine::GameObject* {
                // Asked anew at each try: the result is null until the ad lets itself be closed,
                // and also once the ad has gone, so no button is tapped too early or through an
                // old pointer.
                HouseAdOverlay* ad = p.FullScreenAd();
                return ad && ad->canClose() ? ad->closeButton()->gameObject() : nullptr;
            },
            "the ad's close button", 8));
        p.Wait(0.3f);
        EXPECT_FALSE(p.FullScreenAd());
    }
    // A popup closed with its close button; when that cannot be tapped (a failure), the back key.
    void ClosePopup(const std::string& root, const std::string& button = "Close") {
        // The popup is remembered by its id, such as "settings", because root is the name of a
        // scene object, such as "SettingPopup". The check below therefore needs whatever lies
        // beneath to have a different id.
        const std::string top = p.TopPopup();
        // The back key is only there to let the rest of the play go on after a button that failed;
        // the failed tap is expected to be seen in the results, not hidden by it.
        if (!p.TapWithin(root, button)) p.BackKey();
        p.Wait(0.4f);
        EXPECT_NE(p.TopPopup(), top) << root << " closes";
    }
    // Works from the menu, where the header shows button 1. A level shows only back and gold, so a
    // caller has to leave it first.
    void OpenSettings() {
        ASSERT_TRUE(p.TapWhenReady("button_settings"));
        ASSERT_TRUE(p.WaitFor([&] { return p.TopPopup() == "settings"; }, 1, "the settings"));
        EXPECT_EQ(Header(), (std::vector<int>{})) << "popups hide the header";
    }
    bool TapSwitch(const std::string& row) {
        // The settings' rows each hold a child of the same name, "Switch", so the search is
        // narrowed to the named row first. Without that, Music and Sound could not be told apart.
        return p.TapWhenReady([&] { return p.Active("Switch", p.Within("SettingPopup", row)); },
                              "the " + row + " switch");
    }
    // A language chosen in the settings' language list; both popups closed again.
    void ChooseLanguage(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(OpenSettings());
        ASSERT_TRUE(p.TapWithin("SettingPopup", "Language"));
        ASSERT_TRUE(p.WaitFor([&] { return p.TopPopup() == "language"; }, 1, "the language list"));
        EXPECT_TRUE(p.TapWhenReady(
            [&]() -> engine::GameObject* {
                // Rows are matched by the name in their data, which is the language's own
                // spelling: "Deutsch", not "German".
                for (LanguageItem* item : scene().FindObjectsOfType<LanguageItem>())
                    if (item->languageData.name == name) return item->gameObject();
                return nullptr;
            },
            "the row of " + name));
        p.Wait(0.2f);
        ClosePopup("LanguagePopup");
        // Closing the list may bring the settings back beneath it. They are closed only when they
        // really are on top, so nothing else is closed by accident.
        if (p.TopPopup() == "settings") ClosePopup("SettingPopup");
        EXPECT_TRUE(game().OpenPopups().empty()) << p.PopupList();
    }

    // ---- Levels.
    // On the game screen, once the board takes the pointer: the level it shows, read from the level
    // files (normal ones, or daily ones).
    LevelFile ReadyLevel(bool daily = false) {
        // All the conditions are needed: the right screen, a play area that takes touches and is
        // fully faded in, and letters on the board. A drag made before that would be lost during
        // the intro and the word reported as not found.
        const bool ready = p.WaitFor(
            [&] {
                engine::GameObject* area = game().Find("PlayArea");
                auto* group = area ? area->GetComponent<engine::CanvasGroup>() : nullptr;
                return game().CurrentScreen() == "game" && group && group->blocksRaycasts &&
                       group->alpha >= 1 && !p.BoardLetters().empty();
            },
            4, "the level to start");
        EXPECT_TRUE(ready);
        EXPECT_EQ(Header(), (std::vector<int>{0, 2})) << "a level shows back and gold";
        // The level is recognised from the board itself, not asked from the game, so the id that
        // callers compare is an independent check of which level was started.
        std::optional<LevelFile> file = p.LevelOnBoard(daily);
        EXPECT_TRUE(file) << "the board shows a level of the level files";
        // On failure an empty LevelFile goes back. The failure is already recorded, and with no
        // words in it the loops over the level's words simply do nothing.
        return file ? *file : LevelFile{};
    }
    // Drags words [from, to) of the level, each where its file puts it.
    void FindWords(const LevelFile& level, size_t from, size_t to) {
        // The range is half open and cut at the number of words, so a level can be played in parts
        // without overlap: for six words, FindWords(level, 0, 3) and then FindWords(level, 3, 6).
        for (size_t i = from; i < to && i < level.content.words.size(); ++i) {
            // Clearing before each drag makes the count below belong to this one word; sounds of
            // the word before would otherwise add up.
            game().ClearSounds();
            p.DragWord(level.content.words[i]);
            EXPECT_EQ(game().CountSound("word_correct"), 1) << level.content.words[i].word << " is found";
            p.Wait(0.4f);
        }
    }
    void FindAllWords(const LevelFile& level) { FindWords(level, 0, level.content.words.size()); }
    // Two neighbouring letters: no word at all.
    void Miss() {
        // The same clearing as for a found word: the one wrong-word sound has to come from this
        // drag alone. Level 7 calls this five times in a row.
        game().ClearSounds();
        p.Drag({0, 0}, {0, 1});
        EXPECT_EQ(game().CountSound("word_wrong"), 1) << "a miss";
        p.Wait(0.3f);
    }
    // Runs of board letters that spell a word of the language's dictionary that is neither a word of
    // the level nor an extra word found before: what a player who knows the language spots.
    std::vector<LetterRun> ExtraWordsOnBoard(const LevelFile& level) {
        // Tries each cell as a start and walks in the eight directions, testing the growing text
        // against the dictionary. The board is only read, so the result is a list of drags the
        // caller may make or leave.
        const ExtraWordSet& dictionary = gm().dataGameContainer()->GetExtraWords(data().currentLanguage);
        std::vector<std::string> taken = data().extraWordFound;
        // The level's words are turned into their search form first, since that is the form the
        // board spells; compared in their written form, a level word could slip through as an
        // extra one.
        for (const WordPosition& w : level.content.words) taken.push_back(LevelDataJson::SearchText(w.word));
        std::vector<LetterRun> out;
        // One width serves both directions: the board is square.
        const int n = level.content.gridWidth;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        // A step of (0, 0) would stay on the same cell, and the walk below, which
                        // ends only at the board's edge, would go on for ever.
                        if (dx == 0 && dy == 0) continue;
                        std::string text;
                        // There is no end condition here because leaving the board ends the walk.
                        // On a board 5 wide, from (0, 0) with step (1, 1), k runs from 0 to 4 and
                        // the walk stops at k = 5.
                        for (int k = 0;; ++k) {
                            const int cx = x + k * dx, cy = y + k * dy;
                            if (cx < 0 || cy < 0 || cx >= n || cy >= n) break;
                            // The first index is x and the second y, the same order as in a Cell,
                            // so {x, y} below can be dragged without swapping.
                            text += level.content.grid[static_cast<size_t>(cx)][static_cast<size_t>(cy)];
                            // k counts from zero, so k < 2 passes over runs of one and two
                            // letters. The walk goes on after a miss or a hit, which lets a longer
                            // word be found behind a shorter one: a three-letter word does not
                            // hide the five-letter one it begins.
                            if (k < 2 || !dictionary.Contains(text)) continue;
                            if (std::find(taken.begin(), taken.end(), text) != taken.end()) continue;
                            // Added at once, so a word that is spelled in two places, or that
                            // reads the same both ways, is listed once only. Dragging it a second
                            // time would not count as a new extra word.
                            taken.push_back(text);
                            out.push_back(LetterRun{text, {x, y}, {cx, cy}});
                        }
                    }
        return out;
    }

    // After the last word: the win popup (an interstitial over it closed), a reward popup when a
    // chapter gift or a theme is earned (the theme used at once when `useTheme`, else kept), then the
    // next-level button, tapped once its label names the next level.
    WinShown PlayOutWin(bool useTheme = false) {
        // Needs the last word of the level to have been found just before. It leaves the win popup
        // by its next-level button, so on return the next level is on its way and the caller
        // follows with ReadyLevel().
        WinShown shown;
        EXPECT_TRUE(p.WaitFor([&] { return p.PopupOpen("win"); }, 4, "the win popup"));
        p.Wait(0.2f);
        CloseAdIfShown();
        WinPopup* win = Find<WinPopup>();
        engine::GameObject* next = nullptr;
        // Besides answering, the lambda stores the button it found in next. The tap at the end
        // uses that pointer, so one of the waits below must have run the lambda first.
        auto nextReady = [&] {
            next = p.Within("WinPopup", "ButtonNext");
            return p.Tappable(next);
        };
        // Two things can end this wait: the button becomes tappable, or a reward popup takes over.
        // Waiting for the button alone would run out whenever a gift or theme is due.
        EXPECT_TRUE(
            p.WaitFor([&] { return nextReady() || p.PopupOpen("reward"); }, 10, "the next-level button"));
        if (p.PopupOpen("reward")) {
            RewardPopup* reward = Find<RewardPopup>();
            // A reward that does not carry a theme is taken as gold, which also decides which
            // button is tapped below: ButtonUse or ButtonKeep for a theme, ButtonClaim for gold.
            shown.themeReward = reward && reward->earnTheme;
            shown.goldReward = !shown.themeReward;
            EXPECT_TRUE(p.TapWithin(
                "RewardPopup", shown.themeReward ? (useTheme ? "ButtonUse" : "ButtonKeep") : "ButtonClaim"));
            // The first wait may have ended on the reward popup with the button still covered, so
            // it is waited for again once the reward has been answered.
            EXPECT_TRUE(p.WaitFor(nextReady, 10, "the next-level button after the reward"));
        }
        EXPECT_EQ(Header(), (std::vector<int>{})) << "the win popup hides the header";
        p.Wait(0.6f);  // the button's label turns to the next level
        // The texts are read before the tap on the next-level button, since that tap closes the
        // popup they belong to.
        if (win) {
            shown.chapter =
                win->progressLevelObj && win->progressLevelObj->alpha > 0 ? win->progressText->text() : "";
            // An opacity of zero marks a hidden progress block. Its label may still hold an old
            // text, so it is reported as "" instead of being read.
            shown.theme = win->progressThemeObj && win->progressThemeObj->alpha > 0
                              ? win->progressTextTheme->text()
                              : "";
            shown.next = win->nextLevelText ? win->nextLevelText->text() : "";
        }
        EXPECT_TRUE(p.Tap(next, "the next-level button"));
        return shown;
    }

    // ---- The calendar.
    CalendarScreenObj* Calendar() { return Find<CalendarScreenObj>(); }
    // Finds the cell by the number it shows. Cells that stand for no day are passed over first,
    // and null comes back when no cell matches, so this is of use only with the calendar on the
    // screen.
    engine::GameObject* DayCell(int day) {
        for (CalendarItem* item : scene().FindObjectsOfType<CalendarItem>())
            if (item->HasDay() && item->dayInMonth && item->dayInMonth->text() == std::to_string(day))
                return item->gameObject();
        return nullptr;
    }
    // The selected day's puzzle (its play block `block`) played and won, and back to the calendar.
    void PlayDaily(const std::string& block, int day) {
        // The day has to be selected already: the 15th is when the calendar opens, while the
        // callers tap the 14th and 13th first. Given another day, the checks on its stored record
        // below would fail.
        SCOPED_TRACE("the daily puzzle of day " + std::to_string(day));
        CalendarScreenObj* calendar = Calendar();
        // The block tells how the day is offered: "CurrentDay" for today, "PrevDay" for an earlier
        // day that costs gold. Waiting for it makes sure the selection has been shown before play
        // is tapped.
        EXPECT_TRUE(p.WaitFor([&] { return p.Active(block, calendar->buttonPlay) != nullptr; }, 2,
                              "the " + block + " block"));
        EXPECT_TRUE(p.TapWhenReady([&] { return calendar->buttonPlay; }, "the calendar's play button"));
        const LevelFile level = ReadyLevel(true);
        EXPECT_TRUE(level.daily);
        EXPECT_EQ(gm().gameMode, GameMode::DAILY);
        EXPECT_EQ(game().LabelText("header_title"), "Daily Puzzle");
        const std::string key = GameManager::ConvertNumber(day) + kMonth;
        // The level on the board must be the one stored for this date, so coming back to the day
        // later gives the same puzzle and the same quotation.
        EXPECT_EQ(gm().LoadCalendarItemData(key).levelIndex, level.id) << "the day keeps its level";
        FindAllWords(level);
        EXPECT_TRUE(p.WaitFor([&] { return p.PopupOpen("win"); }, 4, "the win popup"));
        p.Wait(0.2f);
        // Sounds are cleared after the win popup has opened and before the video is closed, so the
        // one sound counted below can only have come with the video's end. With no video at all
        // the count would be 0 and the check would fail.
        game().ClearSounds();
        CloseAdIfShown();
        EXPECT_EQ(game().CountSound("complete_level"), 1)
            << "the video watched to its end plays the win's sound";
        EXPECT_TRUE(p.TapWithin("WinPopup", "ButtonCalendar", 6));
        EXPECT_TRUE(p.WaitFor([&] { return game().CurrentScreen() == "calendar"; }, 1, "the calendar"));
        EXPECT_TRUE(gm().LoadCalendarItemData(key).complete);
    }

    // ---- The chapters.
    void FirstStart();
    void Tutorial();
    void EnglishLevels();
    void ChooseTheme();
    void ClaimQuest();
    void PlayCalendar();
    void FreeGold();
    void OtherLanguages();
    void SettingsSwitches();
    void HowToPlayAndChapters();
    void AwayAndBack();
    void NextDayAndQuit();

    // The only link to the game: the chapters act through its taps, drags and back key, and its
    // counters of them feed the line printed at the end.
    Player p;
};

void PlayThroughTest::FirstStart() {
    SCOPED_TRACE("first start");
    EXPECT_EQ(game().CurrentScreen(), "menu");
    ASSERT_EQ(p.TopPopup(), "gift") << "a first start opens the gift wheel";
    EXPECT_EQ(Header(), (std::vector<int>{}));
    EXPECT_EQ(Gold(), 200);
    // Taken before the spin, so that the differences below hold nothing but the prize.
    const Earned start = Snapshot();
    ASSERT_TRUE(p.TapWithin("DailyGiftPopup", "SpinButton"));
    // Asked right after the tap, while the wheel still turns; once it has stopped the popup is
    // gone and the check would say nothing.
    EXPECT_FALSE(p.Within("DailyGiftPopup", "Close")) << "no closing while the wheel turns";
    ASSERT_TRUE(p.WaitFor([&] { return p.PopupOpen("reward"); }, 20, "the wheel to stop and pay"));
    EXPECT_FALSE(p.PopupOpen("gift"));
    // The prize paid is the prize the reward popup shows.
    RewardPopup* reward = Find<RewardPopup>();
    // The amount is filled in after the popup opens, so reading it at once could give an empty
    // text.
    ASSERT_TRUE(p.WaitFor([&] { return !reward->rewardInfor->text().empty(); }, 2, "the prize's amount"));
    const std::string amount = reward->rewardInfor->text();
    const int kind = reward->rewardID;  // 0 gold, 1 magnifier, 2 hint, 3 magic wand
    // Guards the index into gains below; a prize of another kind ends the chapter here instead of
    // reading past the array.
    ASSERT_TRUE(kind >= 0 && kind <= 3);
    ASSERT_TRUE(p.TapWithin("RewardPopup", "ButtonClaim"));
    p.Wait(2);
    const Earned paid = Snapshot();
    // The order has to follow the prize numbers, not the order of the fields in Earned: magnifiers
    // stand before hints here.
    const int gains[] = {paid.gold - start.gold, paid.magnifiers - start.magnifiers, paid.hints - start.hints,
                         paid.wands - start.wands};
    // The text is built from what was really gained: if gold went from 200 to 250, gains[0] is 50
    // and the popup must have shown "+50".
    EXPECT_EQ("+" + std::to_string(gains[kind]), amount) << "the prize paid is the prize shown";
    for (int other = 0; other < 4; ++other)
        if (other != kind) EXPECT_EQ(gains[other], 0) << "only the prize is paid";
    EXPECT_EQ(paid.goldShown, std::to_string(paid.gold));
    // A reward claimed outside a level brings the quest introduction.
    EXPECT_EQ(p.TopPopup(), "tips");
    EXPECT_TRUE(p.TapWithin("ReviewPopup", "Continue"));
    p.Wait(0.5f);
    // The flag drops once the introduction has been seen, so it is not due a second time.
    EXPECT_FALSE(data().tipsQuest);
    EXPECT_TRUE(game().OpenPopups().empty()) << p.PopupList();
    EXPECT_EQ(Header(), (std::vector<int>{1, 2})) << "the menu's header is back";
}

void PlayThroughTest::Tutorial() {
    SCOPED_TRACE("tutorial");
    EXPECT_EQ(MenuPlayLevel(), "Level 1");
    ASSERT_TRUE(p.TapWithin("MenuScreen", "button_play"));
    const LevelFile level = ReadyLevel();
    // Ids in the level files count from 0 while the screen counts from 1, so id 0 is "Level 1".
    // The same step of one runs through all the chapters.
    EXPECT_EQ(level.id, 0);
    EXPECT_EQ(gm().gameMode, GameMode::TUTORIAL);
    EXPECT_EQ(game().LabelText("header_title"), "Level 1");
    TutorialManager* tutorial = TutorialManager::Instance();
    ASSERT_TRUE(tutorial);
    for (size_t i = 0; i < level.content.words.size(); ++i) {
        const std::string word = level.content.words[i].word;
        // The tip is read only after the hand has begun to trace this word; before that the panel
        // could still show the word found last.
        EXPECT_TRUE(p.WaitFor([&] { return tutorial->IsTracing(); }, 2, "the hand to trace " + word));
        const std::string tip = game().LabelText("TipPanel");
        EXPECT_NE(tip.find("'" + word + "'"), std::string::npos) << tip;
        if (i == 0) EXPECT_NE(tip.find("Swipe the word"), std::string::npos) << tip;
        if (i == 1) EXPECT_NE(tip.find("Now, swipe diagonally"), std::string::npos) << tip;
        if (i == 0) {
            // A swipe that goes wrong: the tip hides while the finger is down and comes back after.
            engine::RectTransform* panel = tutorial->boardTutorial;
            // The pointer is driven by hand here, not through p.Drag, because the tip has to be
            // looked at in the middle of the swipe, between finger down and finger up.
            engine::Input& input = game().engine().input();
            input.PointerDown(game().CanvasOf({0, 0}));
            p.Frame();
            // The panel is hidden by scaling it to nothing, not by switching it off, so the scale
            // is what tells whether it shows.
            EXPECT_EQ(panel->localScale().x, 0) << "the tip hides while the player swipes";
            input.PointerMove(game().CanvasOf({1, 0}));
            p.Frame();
            input.PointerUp(game().CanvasOf({1, 0}));
            p.Wait(0.5f);
            EXPECT_EQ(panel->localScale().x, 1) << "and shows again after the swipe";
            EXPECT_NE(game().LabelText("TipPanel").find("'" + word + "'"), std::string::npos)
                << "a miss keeps the tip";
        }
        // One word at a time, since the next tip comes only after the word of the present one has
        // been found.
        FindWords(level, i, i + 1);
    }
    EXPECT_TRUE(p.WaitFor([&] { return p.PopupOpen("win"); }, 4, "the win popup"));
    p.Wait(0.5f);
    // The win popup must ignore the key. If it closed, the level would be left with no way to the
    // next one, and PlayOutWin below would find no popup.
    p.BackKey();
    EXPECT_TRUE(p.PopupOpen("win")) << "the win popup is left through its buttons only";
    EXPECT_EQ(game().CurrentScreen(), "game");
    const WinShown won = PlayOutWin();
    EXPECT_EQ(won.chapter, "1/20");
    EXPECT_EQ(won.theme, "1/10");
    EXPECT_EQ(won.next, "Level 2");
    EXPECT_FALSE(tutorial->handObj->activeSelf()) << "the tutorial ends with its level";
}

void PlayThroughTest::EnglishLevels() {
    std::vector<std::string> storeVisits;
    // Ids 1 to 12 are the levels shown as 2 to 13; level 1 was the tutorial. ReadyLevel() at the
    // top of each round picks up the level that the last round's next-level button started.
    for (int id = 1; id <= 12; ++id) {
        const int number = id + 1;  // as the header shows it
        SCOPED_TRACE("level " + std::to_string(number));
        game().engine().urlOpener = [&](const std::string& url) { storeVisits.push_back(url); };
        const LevelFile level = ReadyLevel();
        EXPECT_EQ(level.id, id) << "the next level follows the last";
        EXPECT_EQ(game().LabelText("header_title"), "Level " + std::to_string(number));
        EXPECT_EQ(gm().gameMode, GameMode::NORMAL);
        const size_t words = level.content.words.size();
        // Each case has to end with all the level's words found, because PlayOutWin after the
        // switch waits for the win popup. Levels 8 and 13 have nothing special and take the
        // default.
        switch (number) {
            case 2:
                EXPECT_FALSE(BoosterShown("BoosterHint")) << "no booster before level 3";
                FindAllWords(level);
                break;
            case 3: {  // the hint: shown from here on, its tips, one used
                EXPECT_TRUE(BoosterShown("BoosterHint"));
                EXPECT_FALSE(BoosterShown("BoosterMagnifier"));
                ASSERT_NO_FATAL_FAILURE(CloseTips(0, "Hint"));
                // Read after the tips have closed, so anything that happened to the stock up to
                // then is not mistaken for the effect of the tap.
                const int hints = data().boosterHint;
                game().ClearSounds();
                EXPECT_TRUE(p.TapWhenReady("BoosterHint"));
                p.Wait(1);
                EXPECT_EQ(data().boosterHint, hints - 1);
                EXPECT_EQ(game().CountSound("hint_used"), 1);
                FindAllWords(level);
                break;
            }
            case 4: {  // an extra word with its tips and popup; the app restarted in mid-level
                // Worked out before any word is dragged. Only the first run found is used here;
                // the longer hunt for extra words comes at level 12.
                std::vector<LetterRun> extra = ExtraWordsOnBoard(level);
                ASSERT_FALSE(extra.empty()) << "the board spells a dictionary word";
                game().ClearSounds();
                p.Drag(extra[0].from, extra[0].to);
                EXPECT_EQ(game().CountSound("word_extra"), 1) << extra[0].text;
                ASSERT_NO_FATAL_FAILURE(CloseTips(6, "ExtraWords"));
                EXPECT_EQ(data().extraWordFound, std::vector<std::string>{extra[0].text});
                EXPECT_EQ(gm().extraWordText->text(), "1");
                EXPECT_TRUE(p.TapWhenReady("extra_word"));
                EXPECT_TRUE(
                    p.WaitFor([&] { return p.TopPopup() == "extraword"; }, 1, "the extra-word popup"));
                EXPECT_EQ(Find<ExtraWordPopup>()->progressText->text(), "1/10");
                engine::GameObject* row = p.Within("ExtraWordPopup", "ExtraWord");
                EXPECT_TRUE(row && row->GetComponentInChildren<engine::Label>()->text() == extra[0].text)
                    << "the popup lists the word";
                ClosePopup("ExtraWordPopup");
                // Integer division: of five words, 0 and 1 are found before the restart and 2, 3
                // and 4 after it. The same words / 2 is used below for the check and for the rest,
                // so the two parts meet without a gap.
                FindWords(level, 0, words / 2);
                RestartAndCheck("half of level 4");
                EXPECT_TRUE(p.TapWithin("MenuScreen", "button_play"));
                const LevelFile again = ReadyLevel();
                EXPECT_EQ(again.id, id);
                for (size_t i = 0; i < words; ++i) {
                    const WordData* w = game().level()->FindWordData(level.content.words[i].word);
                    // Checks both directions at once: a word found before the restart must still
                    // be complete, and one not yet found must not have become so.
                    EXPECT_TRUE(w && w->completed == (i < words / 2))
                        << level.content.words[i].word << " is as it was before the restart";
                }
                FindWords(level, words / 2, words);
                break;
            }
            case 5: {  // the special bonus word: a coin on each of its letters
                ASSERT_NO_FATAL_FAILURE(CloseTips(10, "SpecialGold"));
                std::string bonus;
                for (const WordData& w : game().level()->wordsOnLevel)
                    if (w.bonus) bonus = w.word;
                ASSERT_FALSE(bonus.empty()) << "level 5 has a bonus word";
                // The bonus word is dragged first and the others in a second loop, so its gold is
                // measured while the level is still being played and not mixed with what a win
                // brings.
                for (size_t i = 0; i < words; ++i) {
                    if (level.content.words[i].word != bonus) continue;
                    const int before = Gold();
                    FindWords(level, i, i + 1);
                    p.Wait(2);
                    // Counts letters, not bytes, in the form that lies on the board: a five-letter
                    // word has to pay five times the amount per letter, even if some letters take
                    // two bytes.
                    const int letters =
                        static_cast<int>(engine::Utf8::Length(LevelDataJson::SearchText(bonus)));
                    EXPECT_EQ(Gold() - before, gm().GOLD_BONUS_FOUND_LETTER * letters)
                        << "the bonus word " << bonus << " pays its letters";
                }
                for (size_t i = 0; i < words; ++i)
                    if (level.content.words[i].word != bonus) FindWords(level, i, i + 1);
                break;
            }
            case 6: {  // the magnifier
                ASSERT_NO_FATAL_FAILURE(CloseTips(2, "Magnifier"));
                EXPECT_TRUE(BoosterShown("BoosterMagnifier"));
                const int magnifiers = data().boosterMagnifier;
                EXPECT_TRUE(p.TapWhenReady("BoosterMagnifier"));
                p.Wait(1.5f);
                EXPECT_EQ(data().boosterMagnifier, magnifiers - 1);
                // Counts over the whole board, so the check fails both when no letter is marked
                // and when more than one is.
                int marked = 0;
                for (int x = 0; x < level.content.gridWidth; ++x)
                    for (int y = 0; y < level.content.gridWidth; ++y)
                        marked += game().board()->TileAt(x, y)->isShowHint;
                EXPECT_EQ(marked, 1) << "the first letter of a word is marked";
                FindAllWords(level);
                break;
            }
            case 7: {  // five misses in a row: a booster asks for attention
                // The hint button stands for the boosters here; its clip is looked at before and
                // after the fifth miss.
                engine::Animation* attention = game().Find("BoosterHint")->GetComponent<engine::Animation>();
                // The misses must follow one another without a found word in between, since it is
                // an unbroken row that counts. Checking after four shows that the fifth one is
                // what sets the clip off.
                for (int miss = 0; miss < 4; ++miss) Miss();
                EXPECT_FALSE(attention->IsPlaying(BoosterManager::ATTENTION_CLIP));
                Miss();
                EXPECT_TRUE(attention->IsPlaying(BoosterManager::ATTENTION_CLIP)) << "the fifth miss";
                FindAllWords(level);
                break;
            }
            case 9: {  // the magic wand
                ASSERT_NO_FATAL_FAILURE(CloseTips(4, "MagicWand"));
                EXPECT_TRUE(BoosterShown("BoosterMagicWand"));
                const int wands = data().boosterMagicWand;
                EXPECT_TRUE(p.TapWhenReady("BoosterMagicWand"));
                p.Wait(1.5f);
                EXPECT_EQ(data().boosterMagicWand, wands - 1);
                // The count dropping by one shows that a wand was spent; this shows that it also
                // did something to the board.
                EXPECT_FALSE(game().level()->wordsDropPosition.empty()) << "the wand throws letters off";
                FindAllWords(level);
                break;
            }
            case 10: {  // the rate-us window waits for the level to end (answered below)
                p.Wait(3);
                EXPECT_TRUE(game().OpenPopups().empty()) << "nothing opens over the level in play";
                // The window is in the queue while the level is played, so it has been asked for
                // but held back. It is met again after PlayOutWin below.
                EXPECT_EQ(game().popups()->QueuedPopups(), std::vector<std::string>{"rateus"});
                FindAllWords(level);
                break;
            }
            case 11: {  // the hints used up, then one bought for gold
                // The guard ends the loop after ten taps, so a hint that is tapped but not used up
                // gives a failed check below and not an endless test.
                for (int guard = 0; data().boosterHint > 0 && guard < 10; ++guard) {
                    EXPECT_TRUE(p.TapWhenReady("BoosterHint"));
                    p.Wait(0.8f);
                }
                EXPECT_EQ(BoosterLabels()[0], "buy 25");
                // Read only after the owned hints are gone, so the difference is the price of the
                // bought one alone.
                const int before = Gold();
                EXPECT_TRUE(p.TapWhenReady("BoosterHint"));
                p.Wait(0.8f);
                EXPECT_EQ(Gold(), before - 25) << "a hint costs 25 gold";
                // A bought hint is spent at once and does not pass through the stock, so the count
                // stays at 0 and the button goes on showing its price.
                EXPECT_EQ(data().boosterHint, 0) << "bought and used";
                FindAllWords(level);
                break;
            }
            case 12: {  // extra words until the counter pays; its bonus claimed in the extra-word popup
                for (const LetterRun& run : ExtraWordsOnBoard(level)) {
                    // Words already on the list count towards the ten, so fewer drags may be
                    // enough. Stopping there also leaves the other words on the board untouched.
                    if (data().extraWordFound.size() >= 10) break;
                    p.Drag(run.from, run.to);
                    p.Wait(0.5f);
                }
                ASSERT_GE(data().extraWordFound.size(), 10u)
                    << "the board holds enough words of the dictionary";
                EXPECT_TRUE(gm().wheelExtraWord->activeSelf()) << "the counter shows its reward";
                EXPECT_TRUE(p.TapWhenReady("extra_word"));
                EXPECT_TRUE(
                    p.WaitFor([&] { return p.TopPopup() == "extraword"; }, 1, "the extra-word popup"));
                const int before = Gold();
                EXPECT_TRUE(p.TapWithin("ExtraWordPopup", "ClaimOnce"));
                p.Wait(2);
                EXPECT_EQ(Gold(), before + gm().GOLD_REWARD_EXTRA_WORD);
                // Not compared with an exact number: words beyond the paid batch may stay on the
                // list for the next one.
                EXPECT_LT(data().extraWordFound.size(), 10u) << "a batch of extra words is paid and cleared";
                EXPECT_FALSE(gm().wheelExtraWord->activeSelf());
                FindAllWords(level);
                break;
            }
            default: FindAllWords(level);
        }
        // Called without useTheme, so a theme earned on the way is kept and not put on.
        // ChooseTheme relies on this when it expects theme 0 to be still in use.
        const WinShown won = PlayOutWin();
        EXPECT_EQ(won.next, "Level " + std::to_string(number + 1));
        EXPECT_EQ(won.chapter, std::to_string(number) + "/20") << "the chapter bar counts every first win";
        // Meadow needs 10 wins, Sunset Beach 15 more.
        EXPECT_EQ(won.theme, number < 10    ? std::to_string(number) + "/10"
                             : number == 10 ? "COMPLETED!"
                                            : std::to_string(number - 10) + "/15");
        EXPECT_EQ(won.themeReward, number == 10) << "the tenth win unlocks Meadow";
        if (number == 10) {
            // The rate-us window opens as the win popup closes, before the next level; answered yes.
            EXPECT_TRUE(p.WaitFor([&] { return p.TopPopup() == "rateus"; }, 1, "the rate-us window"));
            EXPECT_TRUE(p.TapWithin("RateUsPopup", "RateSure"));
            p.Wait(0.4f);
            EXPECT_TRUE(data().showRateUs);
            // The list gathers store visits over all the levels so far, so exactly one means that
            // nothing opened the page before the player said yes.
            EXPECT_EQ(storeVisits.size(), 1u) << "yes opens the store page";
        }
        if (number == 5 || number == 10) {
            // The app quits during the next level's intro; the menu's play button brings it back.
            RestartAndCheck("level " + std::to_string(number));
            // The restart ends on the menu, and this tap starts the level that ReadyLevel()
            // expects at the top of the next round.
            EXPECT_TRUE(p.TapWithin("MenuScreen", "button_play"));
        }
    }
    // The back key leaves the level for the menu.
    ReadyLevel();
    p.BackKey();
    EXPECT_TRUE(p.WaitFor([&] { return game().CurrentScreen() == "menu"; }, 1, "the menu"));
    EXPECT_EQ(MenuPlayLevel(), "Level 14");
}

void PlayThroughTest::ChooseTheme() {
    SCOPED_TRACE("themes");
    EXPECT_EQ(data().currentTheme, 0) << "the new theme was kept for later";
    ASSERT_TRUE(p.TapWithin("MenuScreen", "Themes"));
    ASSERT_TRUE(p.WaitFor([&] { return game().CurrentScreen() == "themes"; }, 1, "the themes screen"));
    p.Wait(0.5f);
    EXPECT_EQ(Header(), (std::vector<int>{0}));
    // Looks the row up anew on each call by the theme's name, so it can be used before and after
    // the theme changes without keeping a pointer to a row. Null when no row has that name.
    auto row = [&](const std::string& name) -> engine::GameObject* {
        for (ThemeItem* item : scene().FindObjectsOfType<ThemeItem>())
            if (item->themeData.name == name) return item->gameObject();
        return nullptr;
    };
    ASSERT_TRUE(row("Meadow")) << "the themes screen lists Meadow";
    EXPECT_FALSE(row("Meadow")->GetComponent<ThemeItem>()->isLocked) << "Meadow is unlocked";
    // The sprite name before the change; it is compared later, so the test need not know which
    // picture belongs to which theme.
    const std::string before = game().Find("ThemePicture")->GetComponent<engine::Image>()->sprite;
    // A locked theme does not change anything.
    ASSERT_TRUE(row("Sunset Beach"));
    EXPECT_TRUE(row("Sunset Beach")->GetComponent<ThemeItem>()->isLocked);
    EXPECT_TRUE(p.TapWhenReady([&] { return row("Sunset Beach"); }, "the locked Sunset Beach"));
    EXPECT_EQ(data().currentTheme, 0);
    EXPECT_TRUE(p.TapWhenReady([&] { return row("Meadow"); }, "the Meadow theme"));
    p.Wait(0.3f);
    // Meadow is entry 1 of the theme list; the same index is used below to fetch the colour that
    // the play button should wear.
    EXPECT_EQ(data().currentTheme, 1);
    EXPECT_NE(game().Find("ThemePicture")->GetComponent<engine::Image>()->sprite, before)
        << "the background changes with the theme";
    p.BackKey();
    EXPECT_TRUE(p.WaitFor([&] { return game().CurrentScreen() == "menu"; }, 1, "the menu"));
    p.Wait(0.1f);
    EXPECT_EQ(scene()
                  .FindPath("Canvas/Screens/MenuScreen/button_play/Outline")
                  ->GetComponent<engine::Image>()
                  ->color(),
              gm().GetThemeDatas[1].colorButton)
        << "the play button wears the theme's colour";
    // The levels card of the menu opens the chapter list too.
    ASSERT_TRUE(p.TapWithin("MenuScreen", "Levels"));
    EXPECT_TRUE(p.WaitFor([&] { return game().CurrentScreen() == "levels"; }, 1, "the levels screen"));
    p.Wait(0.5f);
    p.BackKey();
    EXPECT_TRUE(p.WaitFor([&] { return game().CurrentScreen() == "menu"; }, 1, "the menu"));
}

void PlayThroughTest::ClaimQuest() {
    SCOPED_TRACE("quests");
    const int claimable = AchievementScreenPopup::Instance()->numberAchievementComplete();
    EXPECT_GT(claimable, 0) << "levels played and won finish quests";
    // The two numbers agree only because nothing has been claimed yet: a claim lowers the number
    // still claimable but not the count of banners shown.
    EXPECT_EQ(p.Opened("questShow"), claimable) << "a banner told of each finished quest";
    ASSERT_TRUE(MenuBadge("Quests"));
    EXPECT_TRUE(MenuBadge("Quests")->activeInHierarchy());
    EXPECT_EQ(PathText("Screens/MenuScreen/MenuCards/Quests/Badge/Text"), std::to_string(claimable));
    ASSERT_TRUE(p.TapWithin("MenuScreen", "Quests"));
    ASSERT_TRUE(p.WaitFor([&] { return p.TopPopup() == "quests"; }, 1, "the quest list"));
    p.Wait(0.5f);
    EXPECT_EQ(Header(), (std::vector<int>{}));
    AchievementItem* ready = nullptr;
    // Takes the first quest whose claim button can really be tapped at this moment, so which quest
    // it is does not matter and its reward is read from its own row.
    for (AchievementItem* item : scene().FindObjectsOfType<AchievementItem>())
        if (item->buttonClaim && p.Tappable(item->buttonClaim->gameObject())) {
            ready = item;
            break;
        }
    ASSERT_TRUE(ready) << "a claimable quest shows in the list";
    // The label has to start with a plain number: std::stoi throws on anything else, which would
    // end the test with an exception.
    const int reward = std::stoi(ready->goldReward->text());
    const int before = Gold();
    EXPECT_TRUE(p.Tap(ready->buttonClaim->gameObject(), "the claim button of a quest"));
    p.Wait(2);
    EXPECT_EQ(Gold(), before + reward);
    EXPECT_EQ(AchievementScreenPopup::Instance()->numberAchievementComplete(), claimable - 1);
    ClosePopup("QuestPopup");
    EXPECT_TRUE(game().OpenPopups().empty()) << p.PopupList();
    EXPECT_EQ(Header(), (std::vector<int>{1, 2}));
    // With a single claimable quest the badge goes away after the claim; with more it stays and
    // counts one less, as checked next.
    EXPECT_EQ(MenuBadge("Quests")->activeInHierarchy(), claimable > 1);
    if (claimable > 1)
        EXPECT_EQ(PathText("Screens/MenuScreen/MenuCards/Quests/Badge/Text"), std::to_string(claimable - 1));
}

void PlayThroughTest::PlayCalendar() {
    SCOPED_TRACE("calendar");
    ASSERT_TRUE(MenuBadge("Calendar"));
    EXPECT_TRUE(MenuBadge("Calendar")->activeInHierarchy()) << "today's puzzle waits";
    ASSERT_TRUE(p.TapWithin("MenuScreen", "Calendar"));
    ASSERT_TRUE(p.WaitFor([&] { return game().CurrentScreen() == "calendar"; }, 1, "the calendar"));
    p.Wait(0.5f);
    EXPECT_EQ(Header(), (std::vector<int>{0, 2}));
    CalendarScreenObj* calendar = Calendar();
    EXPECT_EQ(calendar->monthText->text(), "March 2025");
    EXPECT_EQ(calendar->processText->text(), "0/31");

    // Today, for free.
    const int gold = Gold();
    // The fixture's clock stands on the 15th, so the calendar opens with that day selected and no
    // cell needs to be tapped first.
    PlayDaily("CurrentDay", 15);
    p.Wait(3);
    EXPECT_EQ(calendar->processText->text(), "1/31");
    EXPECT_EQ(Gold(), gold) << "today is free";
    ASSERT_TRUE(DayCell(16));
    EXPECT_FALSE(DayCell(16)->GetComponent<CalendarItem>()->CanClick) << "tomorrow cannot be played";

    // Earlier days, for gold; the third completed day reaches the first reward tier.
    EXPECT_TRUE(p.TapWhenReady([&] { return DayCell(14); }, "the 14th"));
    EXPECT_EQ(calendar->goldCostText->text(), "25");
    PlayDaily("PrevDay", 14);
    // Checked right after the win as well, so it also shows that winning the day has added no gold
    // of its own.
    EXPECT_EQ(Gold(), gold - 25) << "an earlier day costs 25 gold";
    p.Wait(3);
    EXPECT_EQ(calendar->processText->text(), "2/31");
    EXPECT_TRUE(p.TapWhenReady([&] { return DayCell(13); }, "the 13th"));
    PlayDaily("PrevDay", 13);
    ASSERT_TRUE(p.WaitFor([&] { return p.PopupOpen("reward"); }, 5, "the calendar's reward"));
    // Read with the reward popup open but not yet answered, when the 25 gold for the 13th have
    // already been paid, so the difference below is the reward alone.
    const int beforeReward = Gold();
    EXPECT_TRUE(p.TapWithin("RewardPopup", "ButtonDouble", 6));
    EXPECT_TRUE(p.WaitFor([&] { return p.FullScreenAd() != nullptr; }, 2, "the video that doubles"));
    CloseAdIfShown();
    p.Wait(2.5f);
    // 20 gold doubled makes 40. The wait before this check leaves time for the payment after the
    // video.
    EXPECT_EQ(Gold(), beforeReward + 40) << "the first tier pays 20 gold, doubled by the video";
    EXPECT_EQ(Header(), (std::vector<int>{0, 2}));
    EXPECT_EQ(calendar->processText->text(), "3/31");
    EXPECT_EQ(game().CurrentScreen(), "calendar");

    // A day already won shows its quotation.
    EXPECT_TRUE(p.TapWhenReady([&] { return DayCell(15); }, "the 15th"));
    EXPECT_TRUE(p.WaitFor([&] { return p.Active("CompleteDay", calendar->buttonPlay) != nullptr; }, 1,
                          "the quotation block"));
    EXPECT_TRUE(p.TapWhenReady([&] { return calendar->buttonPlay; }, "the calendar's quotation button"));
    EXPECT_TRUE(p.WaitFor([&] { return p.TopPopup() == "quote"; }, 1, "the quotation"));
    const int day15 = gm().LoadCalendarItemData("15" + kMonth).levelIndex;
    // Guards the index below: a negative one turned into size_t would point far beyond the list of
    // daily levels.
    ASSERT_GE(day15, 0);
    EXPECT_EQ(PathText("Popups/QuotePopUp/Panel/Quote"),
              gm().GetAllLevelDaily()[static_cast<size_t>(day15)]->GetQuoteFull());
    ClosePopup("QuotePopUp");
    EXPECT_TRUE(game().OpenPopups().empty()) << p.PopupList();
    EXPECT_TRUE(p.TapWhenReady("button_back"));
    EXPECT_TRUE(p.WaitFor([&] { return game().CurrentScreen() == "menu"; }, 1, "the menu"));
    EXPECT_FALSE(MenuBadge("Calendar")->activeInHierarchy()) << "today's puzzle is done";
}

void PlayThroughTest::FreeGold() {
    SCOPED_TRACE("free gold");
    const int before = Gold();
    ASSERT_TRUE(p.TapWhenReady("button_free_gold"));
    ASSERT_TRUE(p.WaitFor([&] { return p.TopPopup() == "freegold"; }, 1, "the free-gold offer"));
    EXPECT_EQ(Header(), (std::vector<int>{}));
    p.BackKey();  // not now
    p.Wait(0.4f);
    EXPECT_TRUE(game().OpenPopups().empty()) << p.PopupList();
    EXPECT_EQ(Header(), (std::vector<int>{1, 2}))
        << "the back key closes the offer and brings the header back";
    // On the menu with nothing open the same key quits the game, as NextDayAndQuit shows, so it
    // matters that the offer takes the key for itself.
    EXPECT_FALSE(game().engine().quitRequested());
    ASSERT_TRUE(p.TapWhenReady("button_free_gold"));
    ASSERT_TRUE(p.WaitFor([&] { return p.TopPopup() == "freegold"; }, 1, "the free-gold offer"));
    EXPECT_TRUE(p.TapWithin("FreeGoldPopup", "Watch"));
    EXPECT_TRUE(p.WaitFor([&] { return p.FullScreenAd() != nullptr; }, 2, "the video"));
    CloseAdIfShown();
    p.Wait(2);
    // The offer was opened twice but paid once: turning it down with the back key gave nothing.
    EXPECT_EQ(Gold(), before + gm().GOLD_REWARD_FREE_COIN) << "a watched video pays the free gold";
    EXPECT_TRUE(game().OpenPopups().empty()) << p.PopupList();
    EXPECT_EQ(game().CurrentScreen(), "menu");
}

void PlayThroughTest::OtherLanguages() {
    // For each language, the name in the list, the play button's word, the word for a level and
    // the number the game stores as currentLanguage. The index must match the game's own order, in
    // which English is 0.
    struct Language {
        std::string name, play, level;
        int index;
    };
    const std::vector<Language> languages = {{"Español", "JUGAR", "Nivel", 1},
                                             {"Português", "JOGAR", "Nível", 2},
                                             {"Deutsch", "SPIELEN", "Level", 3},
                                             {"Français", "JOUER", "Niveau", 4}};
    for (const Language& language : languages) {
        SCOPED_TRACE("language " + language.name);
        // Picks the language through the settings, so each round must start on the menu; the end
        // of the round goes back there.
        ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language.name));
        EXPECT_EQ(data().currentLanguage, language.index);
        EXPECT_EQ(PathText("Screens/MenuScreen/button_play/Face/Text"), language.play);
        EXPECT_EQ(MenuPlayLevel(), language.level + " 1") << "every language has its own levels";
        ASSERT_TRUE(p.TapWithin("MenuScreen", "button_play"));
        const LevelFile level = ReadyLevel();
        EXPECT_EQ(level.id, 0);
        EXPECT_EQ(game().LabelText("header_title"), language.level + " 1");
        EXPECT_EQ(gm().gameMode, GameMode::TUTORIAL) << "the first level of every language teaches";
        EXPECT_TRUE(
            p.WaitFor([&] { return TutorialManager::Instance()->IsTracing(); }, 2, "the tutorial's hand"));
        if (!level.content.words.empty())
            // The tip names the word, quoted as the language quotes it ('COW', «VACA», „KUH“, ...).
            EXPECT_NE(game().LabelText("TipPanel").find(level.content.words[0].word), std::string::npos)
                << game().LabelText("TipPanel");
        FindAllWords(level);
        const WinShown won = PlayOutWin();
        EXPECT_EQ(won.next, language.level + " 2");
        // The progress block stays hidden here: English is far ahead, so a first win in another
        // language moves no chapter, and PlayOutWin reports a hidden block as "".
        EXPECT_EQ(won.chapter, "") << "no chapter progress below the most advanced language";
        ReadyLevel();
        // One language leaves by the header's button and the others by the back key, so both ways
        // out of a level are tried.
        if (language.index == 3)
            EXPECT_TRUE(p.TapWhenReady("button_back"));  // the header's back button
        else
            p.BackKey();
        EXPECT_TRUE(p.WaitFor([&] { return game().CurrentScreen() == "menu"; }, 1, "the menu"));
        EXPECT_EQ(MenuPlayLevel(), language.level + " 2");
        // A restart in the middle of the round of languages, with a language other than English in
        // use and some of the others not yet begun.
        if (language.index == 2) RestartAndCheck("a level in " + language.name);
    }
}

void PlayThroughTest::SettingsSwitches() {
    SCOPED_TRACE("settings switches");
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    SoundManager* sounds = SoundManager::Instance();
    EXPECT_TRUE(TapSwitch("Music"));
    EXPECT_TRUE(data().muteMusic);
    EXPECT_FALSE(data().muteSound) << "one switch at a time";
    // Each switch is checked in the saved data and at the audio source, since one could change
    // without the other.
    EXPECT_TRUE(sounds->musicSource->mute());
    EXPECT_FALSE(sounds->soundSource->mute());
    EXPECT_TRUE(TapSwitch("Sound"));
    EXPECT_TRUE(data().muteSound);
    EXPECT_TRUE(sounds->soundSource->mute());
    // Both switches are left off on purpose: the restart that follows and the start of
    // HowToPlayAndChapters check that the muting has lasted.
    p.BackKey();
    p.Wait(0.4f);
    EXPECT_TRUE(game().OpenPopups().empty()) << "the back key closes the settings";
    EXPECT_FALSE(game().engine().quitRequested());
}

void PlayThroughTest::HowToPlayAndChapters() {
    {
        SCOPED_TRACE("settings after a restart");
        // Fetched again because the app has been restarted since the last chapter; the checks
        // below then show that the saved muting was put to use at the start, not only loaded.
        SoundManager* sounds = SoundManager::Instance();
        EXPECT_TRUE(sounds->musicSource->mute());
        EXPECT_TRUE(sounds->soundSource->mute());
        game().ClearSounds();
        ASSERT_NO_FATAL_FAILURE(OpenSettings());
        // Opening the settings takes a tap that would be heard with the sound on, as the check
        // after HowToPlay shows, so a count of zero is a real test of the muting.
        EXPECT_EQ(game().Sounds().size(), 0u) << "a muted game plays no sound";
        EXPECT_TRUE(TapSwitch("Sound"));
        EXPECT_TRUE(TapSwitch("Music"));
        EXPECT_FALSE(data().muteMusic);
        EXPECT_FALSE(data().muteSound);
        EXPECT_FALSE(sounds->musicSource->mute());
        EXPECT_FALSE(sounds->soundSource->mute());
        // How to play: the first level again, as the tutorial, moving no progress.
        game().ClearSounds();
        EXPECT_TRUE(p.TapWithin("SettingPopup", "HowToPlay"));
        EXPECT_GT(game().Sounds().size(), 0u) << "the sound is back";
        const LevelFile tutorial = ReadyLevel();
        EXPECT_EQ(tutorial.id, 0);
        EXPECT_EQ(gm().gameMode, GameMode::TUTORIAL);
        EXPECT_TRUE(
            p.WaitFor([&] { return TutorialManager::Instance()->IsTracing(); }, 2, "the tutorial's hand"));
        p.BackKey();
        EXPECT_TRUE(p.WaitFor([&] { return game().CurrentScreen() == "menu"; }, 1, "the menu"));
        EXPECT_EQ(MenuPlayLevel(), "Level 14") << "how to play moves no progress";
    }
    {
        SCOPED_TRACE("the chapter list");
        ASSERT_NO_FATAL_FAILURE(OpenSettings());
        EXPECT_TRUE(p.TapWithin("SettingPopup", "Chapter"));
        ASSERT_TRUE(p.WaitFor([&] { return game().CurrentScreen() == "levels"; }, 1, "the levels screen"));
        p.Wait(1);
        EXPECT_EQ(Header(), (std::vector<int>{0}));
        // Finds a button by level id, which is one less than the number on the screen: 13 is level
        // 14. Null when the list shows no such level.
        auto levelButton = [&](int id) -> engine::GameObject* {
            for (LevelItem* item : scene().FindObjectsOfType<LevelItem>())
                if (item->levelData && item->levelData->ID == id) return item->gameObject();
            return nullptr;
        };
        ASSERT_TRUE(levelButton(13)) << "the current chapter is open on level 14";
        EXPECT_TRUE(levelButton(13)->GetComponent<LevelItem>()->highLightObj->activeSelf());
        ASSERT_TRUE(levelButton(14));
        // Level 15 is the first one not yet reached, so the border between open and locked lies
        // exactly between the two buttons checked here.
        EXPECT_TRUE(levelButton(14)->GetComponent<LevelItem>()->isLocked);
        EXPECT_TRUE(p.TapWhenReady([&] { return levelButton(14); }, "the locked level 15"));
        p.Wait(0.3f);
        EXPECT_EQ(game().CurrentScreen(), "levels") << "a locked level does not start";
        EXPECT_TRUE(p.TapWhenReady([&] { return levelButton(13); }, "level 14's button"));
        const LevelFile level = ReadyLevel();
        EXPECT_EQ(level.id, 13);
        FindAllWords(level);
        const WinShown won = PlayOutWin();
        EXPECT_EQ(won.chapter, "14/20");
        // Level 14 is the fourth win since Meadow took the first ten, so the next theme's bar
        // stands at 4 of 15. The four other languages and the replayed tutorial added nothing to
        // it.
        EXPECT_EQ(won.theme, "4/15");
        ReadyLevel();
        p.BackKey();
        EXPECT_TRUE(p.WaitFor([&] { return game().CurrentScreen() == "menu"; }, 1, "the menu"));
        EXPECT_EQ(MenuPlayLevel(), "Level 15");
    }
}

void PlayThroughTest::AwayAndBack() {
    SCOPED_TRACE("away and back");
    // A few ordinary frames come first, so the jump of the clock below stands out from a steady
    // run of frames.
    p.Frames(3);
    // The clock moves ten seconds with no frame in between, and the next frame meets the gap as a
    // return to the game. Waiting ten seconds through the player would run frames all along and
    // leave no gap.
    game().now += std::chrono::seconds(10);  // the phone shows another app for ten seconds
    p.Frame();
    EXPECT_TRUE(p.WaitFor([&] { return p.FullScreenAd() != nullptr; }, 1, "the return's interstitial"));
    CloseAdIfShown();
    EXPECT_EQ(game().CurrentScreen(), "menu");
    EXPECT_TRUE(game().OpenPopups().empty()) << p.PopupList();
}

void PlayThroughTest::NextDayAndQuit() {
    SCOPED_TRACE("the next day");
    // The clock is moved before the restart, so the app starts on 16 March. RestartAndCheck cannot
    // be used for this one because it demands that the wheel stays away.
    game().now += std::chrono::hours(24);
    const Earned before = Snapshot();
    p.Restart();
    EXPECT_EQ(p.TopPopup(), "gift") << "a new day, a new spin";
    ClosePopup("DailyGiftPopup");
    EXPECT_TRUE(game().OpenPopups().empty()) << p.PopupList();
    // The wheel was closed without a spin, so not even its prize may have changed the gold.
    EXPECT_EQ(Gold(), before.gold);
    EXPECT_EQ(Header(), (std::vector<int>{1, 2}));
    // Set up just before the key is pressed, so the message looked for below belongs to this quit
    // and not to an earlier restart.
    engine::LogCapture log;
    p.BackKey();
    EXPECT_TRUE(game().engine().quitRequested()) << "the back key on the menu quits";
    EXPECT_TRUE(log.Contains("Quit Game"));
}

TEST_P(PlayThroughTest, ANewPlayersWholeGame) {
    const double cpuStart = CpuSeconds();
    // Only whether the variable exists counts, not its value: setting it to 0 turns the trace on
    // as well.
    p.trace = std::getenv("WS_PLAYTHROUGH_TRACE") != nullptr;

    // The order of the chapters is fixed: each one counts on the gold, levels and settings the
    // last has left. A fatal failure therefore ends the whole play here, as later chapters would
    // only fail as a result of it.
    ASSERT_NO_FATAL_FAILURE(FirstStart());
    RestartAndCheck("the first start");
    ASSERT_NO_FATAL_FAILURE(Tutorial());
    ASSERT_NO_FATAL_FAILURE(EnglishLevels());
    RestartAndCheck("level 13");
    ASSERT_NO_FATAL_FAILURE(ChooseTheme());
    RestartAndCheck("the themes");
    // The comparison inside the restart shows that the theme did not change; this pins down that
    // it is the one chosen.
    EXPECT_EQ(data().currentTheme, 1);
    ASSERT_NO_FATAL_FAILURE(ClaimQuest());
    RestartAndCheck("the quests");
    ASSERT_NO_FATAL_FAILURE(PlayCalendar());
    RestartAndCheck("the calendar");
    {
        SCOPED_TRACE("the calendar after a restart");
        // These checks look at the calendar as it is drawn after a start, while the restart itself
        // compared only the stored days.
        EXPECT_FALSE(MenuBadge("Calendar")->activeInHierarchy()) << "today's puzzle is done";
        ASSERT_TRUE(p.TapWithin("MenuScreen", "Calendar"));
        p.Wait(0.6f);
        EXPECT_EQ(Calendar()->processText->text(), "3/31");
        for (int day : {13, 14, 15})
            EXPECT_TRUE(DayCell(day)->GetComponent<CalendarItem>()->completeObj->activeSelf()) << day;
        p.BackKey();
        EXPECT_TRUE(p.WaitFor([&] { return game().CurrentScreen() == "menu"; }, 1, "the menu"));
    }
    ASSERT_NO_FATAL_FAILURE(FreeGold());
    ASSERT_NO_FATAL_FAILURE(OtherLanguages());
    RestartAndCheck("the last language");
    EXPECT_EQ(data().currentLanguage, 4);
    EXPECT_EQ(PathText("Screens/MenuScreen/button_play/Face/Text"), "JOUER");
    ASSERT_NO_FATAL_FAILURE(ChooseLanguage("English"));
    // Progress is kept by language: four others have been played to level 2 since, and English
    // must still stand where EnglishLevels left it.
    EXPECT_EQ(MenuPlayLevel(), "Level 14") << "English kept its place";
    ASSERT_NO_FATAL_FAILURE(SettingsSwitches());
    RestartAndCheck("the settings switches");
    ASSERT_NO_FATAL_FAILURE(HowToPlayAndChapters());
    RestartAndCheck("the levels screen");
    ASSERT_NO_FATAL_FAILURE(AwayAndBack());
    ASSERT_NO_FATAL_FAILURE(NextDayAndQuit());

    // Processor time, not time on the clock, so the figure depends less on what else the machine
    // is doing. It covers the chapters and restarts, but not the building of the fixture.
    const double cpu = CpuSeconds() - cpuStart;
    // RecordProperty puts the figures into GoogleTest's XML or JSON report, where they can be
    // compared between runs; the line printed below is for reading.
    RecordProperty("game_seconds", std::to_string(p.GameSeconds()));
    RecordProperty("frames", std::to_string(p.Frames()));
    RecordProperty("cpu_seconds", std::to_string(cpu));
    // The first start is not a restart, hence the + 1. The time per frame is in microseconds: 2 s
    // of CPU over 40000 frames gives 50. The lower limit of 1 keeps the division sound when no
    // frame was run.
    std::printf(
        "[ play-through %s ] %.1f game seconds, %lld frames, %d runs of the app, %d taps, %d drags, "
        "%d back keys; %.2f s CPU (%.0f us a frame)\n",
        GetParam().name, p.GameSeconds(), static_cast<long long>(p.Frames()), p.restarts() + 1, p.taps(),
        p.drags(), p.backKeys(), cpu, cpu * 1e6 / static_cast<double>(std::max<int64_t>(p.Frames(), 1)));
}

// Three separate tests come out of this, each with a new player and a game begun from nothing.
// Their names end in the screen's name, as in
// Screens/PlayThroughTest.ANewPlayersWholeGame/Phone16x9, so one shape can be run alone with a
// filter.
INSTANTIATE_TEST_SUITE_P(Screens, PlayThroughTest,
                         ::testing::Values(Screen{"Phone16x9", 1080, 1920}, Screen{"Phone20x9", 1080, 2400},
                                           Screen{"Tablet4x3", 1536, 2048}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
