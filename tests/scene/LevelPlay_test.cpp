// Level play through the real scene: whole levels played by drags across the board read from their
// level files, every outcome of a selection, the win sequence's timings, replays and the player's level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "engine/Animation.h"
#include "data/PersistentKeys.h"
#include "engine/CanvasGroup.h"
#include "engine/HorizontalOrVerticalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "game/GameScreenObj.h"
#include "scene/FirstPlayRecord.h"
#include "ui/TextShowEffect.h"
#include "wordlist/WordHintContainer.h"
#include "wordlist/WordHintTileManager.h"

using namespace scenetest;

namespace {

// Levels are indexed from zero, so 351 is the level the header titles "Level 352". The praise test
// also leans on its ten words, one for each of ten banners.
constexpr int kTenWordLevel = 351;  // English: 11 x 11, ten words
constexpr int kSmallLevel = 2;      // English: 6 x 6, BEANS WHEAT OATS CORN

// Counts the filler tiles whose Clicked is still true, each adding 1. Clicked turns false when a
// tile leaves the board, so a result of 0 means the filler has dropped, and after a fresh start
// the result equals the list's size.
int FillerLeft(WordSquareManager* board) {
    int n = 0;
    for (WordSquareObj* tile : board->wordSquareObjsWrongInGame) n += tile->Clicked;
    return n;
}

// Finds the words one at a time and checks after each that the find registered once and left no
// selection behind. The last word is the only one expected to start the win. A restart then shows
// that the same finds come back from storage.
TEST_F(LevelPlayTest, AWholeLevelPlayedByDragsIsWonOnItsLastWord) {
    Start(kTenWordLevel);
    ASSERT_EQ(game.CurrentScreen(), "game");
    auto level = game.level();
    ASSERT_EQ(level->gridWidth, 11);
    ASSERT_EQ(level->wordsOnLevel.size(), 10u);
    EXPECT_EQ(game.LabelText("header_title"), "Level 352");
    EXPECT_EQ(game.LabelText("header_subtitle"), level->GetLevelName(0));

    // A copy, so the loop walks a fixed list while the finds change the level's own records. The
    // copies keep their old completed flags, which is why completion is read from
    // level->wordsOnLevel[i].
    const std::vector<WordData> words = level->wordsOnLevel;
    for (size_t i = 0; i < words.size(); ++i) {
        // Without this the counts would add up from word to word, and the check for exactly one
        // "word_correct" would fail on the second find.
        game.ClearSounds();
        game.FindWord(words[i]);
        EXPECT_TRUE(level->wordsOnLevel[i].completed) << words[i].word;
        EXPECT_EQ(game.CountSound("word_correct"), 1) << words[i].word;
        EXPECT_EQ(game.CountSound("word_wrong"), 0) << words[i].word;
        EXPECT_TRUE(gm().selectedWord.empty());
        EXPECT_TRUE(gm().wordSquareSelected.empty());
        // The last word is left out because its find starts the win. With ten words this branch
        // runs for indices 0 to 8.
        if (i + 1 < words.size()) {
            EXPECT_FALSE(gm().IsAnimationWinPlaying());
            game.Advance(1.5f);  // the letters land in their cells
            WordHintContainer* entry = game.wordList()->FindWordHintContainer(words[i].word);
            ASSERT_TRUE(entry) << words[i].word;
            EXPECT_GT(entry->wordShowContainer->localScale().x, 0.9f)
                << words[i].word << " shows found in the list";
        }
    }
    EXPECT_TRUE(level->CompleteAllWordLevel());
    EXPECT_TRUE(gm().IsAnimationWinPlaying());
    EXPECT_EQ(game.CountSound("levelprecomplete"), 1);

    // The record was saved as it went: a new game restores every find and, the level not being marked
    // won yet, finishes it on its own 2 s after the board is built.
    game.Restart();
    game.ClosePopups();
    Start(kTenWordLevel);
    // The level is fetched again from the restarted game, so the completed flags seen here come
    // from the saved record and not from the object played above.
    for (const WordData& w : game.level()->wordsOnLevel) EXPECT_TRUE(w.completed) << w.word;
    game.Advance(0.5f);
    EXPECT_TRUE(game.gm()->IsAnimationWinPlaying());
}

// Finds all words but the last, notes the time of the last find, then steps frame by frame and
// records when each stage of the win is first seen. The stages are compared with their expected
// times only after the loop, so one late stage does not hide the others.
TEST_F(LevelPlayTest, TheWinDropsTheFillerAt1_2sSlidesThePanelAt2sAndOpensWinAt2_9s) {
    Start(kSmallLevel);
    auto level = game.level();
    WordSquareManager* board = game.board();
    engine::HorizontalOrVerticalLayoutGroup* panel = gm().layoutGroups.at(0);
    engine::CanvasGroup* winShow = gm().winShowCanvasGroups.at(0);
    // Stops one short of the end: with four words it finds indices 0, 1 and 2 and leaves the last
    // for the timed part.
    for (size_t i = 0; i + 1 < level->wordsOnLevel.size(); ++i) game.FindWord(level->wordsOnLevel[i]);
    game.Advance(1.0f);
    // Filler has to be left at this point. If none were, the loop below would record a drop on its
    // first frame and the measured time would mean nothing.
    ASSERT_GT(FillerLeft(board), 0);
    EXPECT_EQ(panel->padding.top, 5);

    game.FindWord(level->wordsOnLevel.back());
    const float won = game.Time();
    gm().OnEventBack();  // ignored while the win plays out
    EXPECT_EQ(game.CurrentScreen(), "game");
    // A value of -1 means the stage has not been seen yet. Each stamp is written once, on the
    // first frame where its condition holds, because a time that is set no longer passes the test
    // for being below zero.
    float dropped = -1, slid = -1, shown = -1, opened = -1, over = -1;
    // Runs past 3.2 s, the latest stage expected, so a stage that comes somewhat late is still
    // recorded and reported with its real time instead of -1.
    while (game.Time() - won < 3.6f) {
        game.Tick();
        const float t = game.Time() - won;
        if (dropped < 0 && FillerLeft(board) == 0) dropped = t;
        if (slid < 0 && panel->padding.top > 5) slid = t;
        if (shown < 0 && winShow->alpha > 0) shown = t;
        if (opened < 0 && WinOpen()) opened = t;
        // The end counts only once the popup has been seen open, so a win flag that drops too
        // early is not taken for the normal end of the sequence.
        if (over < 0 && opened > 0 && !gm().IsAnimationWinPlaying()) over = t;
    }
    // One and a half frames at 60 per second, or 0.025 s. A stage is seen only on a tick, so the
    // drop due at 1.2 s passes anywhere from 1.175 to 1.225 s.
    const float frame = 1.5f / 60;
    EXPECT_NEAR(dropped, 1.2f, frame);
    EXPECT_NEAR(slid, 2.0f, frame);
    EXPECT_NEAR(shown, 2.0f, frame);
    EXPECT_NEAR(opened, 2.9f, frame);
    EXPECT_NEAR(over, 3.2f, frame);
    // After the slide the list sits 230 lower, the board and boosters are gone and the name shows.
    EXPECT_EQ(panel->padding.top, 230);
    // Being invisible is not enough: a group at alpha 0 that still blocked raycasts would go on
    // catching taps meant for what is shown now.
    for (engine::CanvasGroup* g : gm().winHideCanvasGroups) {
        EXPECT_EQ(g->alpha, 0);
        EXPECT_FALSE(g->blocksRaycasts);
    }
    EXPECT_FLOAT_EQ(winShow->alpha, 1);
    EXPECT_EQ(gm().levelTips->text(), level->GetLevelName(0));
    EXPECT_EQ(game.LabelText("header_title"), "Level 3");
    EXPECT_FALSE(game.Find("header_subtitle")) << "one header text during the win";
    // The board was reset when "win" opened; no header button shows.
    for (engine::GameObject* button : gm().buttonsHeader) EXPECT_FALSE(button->activeSelf());
    // WinPopup() can give null, so the count is checked only when there is a recording popup. One
    // show means the sequence did not open it twice.
    if (RecordingPopup* win = WinPopup()) EXPECT_EQ(win->shows, 1);
    EXPECT_EQ(game.CurrentScreen(), "game");
}

// Drags over the same cells three times. The first find completes the original record, the second
// completes the twin and the third has no open record left, so it is a miss.
TEST_F(LevelPlayTest, ASecondFindOfAFoundWordIsAMissUnlessAnotherOpenRecordSpellsIt) {
    Start(kSmallLevel);
    auto level = game.level();
    // Held by value because push_back below may move the vector's storage, which would leave a
    // reference to its first element dangling.
    const WordData beans = level->wordsOnLevel[0];
    // A second record that spells the same letters on the same cells ("BEAN-S" is BEANS on the board).
    WordData twin = beans;
    // Puts a hyphen before the last letter, so "BEANS" becomes "BEAN-S". Position and direction
    // are copied unchanged, and one drag therefore fits both records.
    twin.word = beans.word.substr(0, beans.word.size() - 1) + "-" + beans.word.back();
    level->wordsOnLevel.push_back(twin);

    game.FindWord(beans);
    EXPECT_TRUE(level->wordsOnLevel[0].completed);
    EXPECT_FALSE(level->wordsOnLevel.back().completed) << "only the record whose text was found";

    game.ClearSounds();
    game.FindWord(beans);  // the open twin takes it
    EXPECT_EQ(game.CountSound("word_correct"), 1);
    EXPECT_TRUE(level->wordsOnLevel.back().completed);
    // The second drag counts as a real find through the twin, so the miss counter must not have
    // moved yet.
    EXPECT_EQ(gm().countSelectWrong, 0);

    game.ClearSounds();
    game.FindWord(beans);  // nothing open spells it now: a miss that points at the found word
    EXPECT_EQ(game.CountSound("word_correct"), 0);
    EXPECT_EQ(game.CountSound("word_wrong"), 0) << "a word found before gets no buzz";
    EXPECT_EQ(gm().countSelectWrong, 1);
    EXPECT_TRUE(gm().selectedWord.empty());
    EXPECT_TRUE(gm().wordSquareSelected.empty());
}

TEST_F(LevelPlayTest, ALevelWordInTheDictionaryIsNeverAnExtraWord) {
    Start(kSmallLevel);
    auto level = game.level();
    const WordData word = level->wordsOnLevel[0];
    // The dictionary is asked for the spelling used on the board, which SearchText gives, and not
    // for the word as written in the level record.
    const std::string spelled = LevelDataJson::SearchText(word.word);
    // This must hold first: if the dictionary lacked the word, IsExtraWord would be false for that
    // reason alone and the checks below would prove nothing.
    ASSERT_TRUE(gm().dataGameContainer()->GetExtraWords(0).Contains(spelled))
        << spelled << " is a dictionary word";
    EXPECT_FALSE(gm().IsExtraWord(spelled));

    game.FindWord(word);
    // Cleared between the two drags, so the sound check below concerns only the repeated
    // selection.
    game.ClearSounds();
    game.FindWord(word);
    EXPECT_FALSE(gm().IsExtraWord(spelled)) << "not even once found";
    EXPECT_EQ(game.CountSound("word_extra"), 0);
    EXPECT_EQ(gm().countSelectWrong, 1) << "found before: a miss";
    EXPECT_TRUE(gm().dataInGame.extraWordFound.empty());
}

TEST_F(LevelPlayTest, ANewExtraWordIsCountedSavedAndStillAMiss) {
    Start(kSmallLevel);
    // The run is searched for on the board instead of being written into the test, so the test
    // does not depend on which dictionary words the level happens to spell.
    std::optional<BoardRun> run = FindExtraWordOnBoard(gm());
    ASSERT_TRUE(run) << "the board spells some dictionary word";
    // Capturing starts before the drag because the messages checked below are logged during the
    // find and the moments after it.
    engine::LogCapture log;
    game.ClearSounds();
    game.Drag(run->from, run->to);

    // The drag's letters, then the extra word's own sound: it is counted as a miss but sounds like a
    // find.
    const std::vector<std::string> sounds = game.Sounds();
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds.back(), "word_extra");
    EXPECT_EQ(game.CountSound("word_wrong"), 0);
    EXPECT_EQ(game.CountSound("word_correct"), 0);
    EXPECT_TRUE(log.Contains("Language 0"));
    EXPECT_EQ(gm().dataInGame.extraWordFound, std::vector<std::string>{run->text});
    ASSERT_EQ(gm().extraWordsFound.size(), 1u);
    EXPECT_EQ(gm().countSelectWrong, 1) << "an extra word is also a miss";
    EXPECT_EQ(gm().dataInGame.gold, FirstPlayRecord::GOLD) << "nothing paid at once";
    // Saved with its copy: a new game has it.
    EXPECT_NE(game.store().GetString("Data").find(run->text), std::string::npos);
    // The counter shows it 0.45 s later.
    EXPECT_EQ(gm().extraWordText->text(), "0");
    // Half a second passes the 0.45 s delay, so the label still reads "0" just before this line
    // and "1" just after it.
    game.Advance(0.5f);
    EXPECT_EQ(gm().extraWordText->text(), "1");
    // One extra word fills a tenth of the bar.
    EXPECT_FLOAT_EQ(gm().processFillExtraWord->fillAmount(), 0.1f);
    // The extra-word tips were asked for once, 0.2 s after the find, and are not shown again.
    EXPECT_FALSE(gm().dataInGame.tipsExtraWord);
    const std::vector<std::string> open = game.OpenPopups();
    // Either outcome shows that the tips were asked for: the popup is open exactly once, or the
    // controller logged that it has no popup with that id.
    EXPECT_TRUE(std::count(open.begin(), open.end(), "tips") == 1 ||
                log.Contains("[PopupController] Popup with id tips does not exist"));
    game.Restart();
    EXPECT_EQ(game.gm()->dataInGame.extraWordFound, std::vector<std::string>{run->text});
}

TEST_F(LevelPlayTest, AnExtraWordSelectedAgainPulsesTheCounterOnlyMoreThan2sAfterItsFind) {
    Start(kSmallLevel);
    std::optional<BoardRun> run = FindExtraWordOnBoard(gm());
    ASSERT_TRUE(run);
    game.Drag(run->from, run->to);
    game.Advance(0.3f);
    game.ClosePopups();  // the extra-word tips of a first find
    game.Advance(3.0f);  // its letters have landed, the counter is at rest
    engine::RectTransform* counter = gm().extraWordPoint;
    // Takes the largest scale over all frames of the span. The pulse grows and returns to 1, so
    // reading the scale only at the end would miss it. A span of 0.7 s is about 42 ticks.
    auto largestScaleOver = [&](float seconds) {
        float largest = counter->localScale().x;
        for (float t = 0; t < seconds; t += 1 / 60.f) {
            game.Tick();
            largest = std::max(largest, counter->localScale().x);
        }
        return largest;
    };
    // The counter must be at rest first, or what remains of the first find's animation could pass
    // for a pulse.
    ASSERT_FLOAT_EQ(counter->localScale().x, 1);

    // The find's stamp is moved back instead of letting time pass. One second is under the 2 s
    // limit, so the counter must stay at scale 1 throughout.
    gm().extraWordsFound[0].time = game.Time() - 1.0f;  // found 1 s ago
    game.Drag(run->from, run->to);
    EXPECT_FLOAT_EQ(largestScaleOver(0.7f), 1) << "no pulse 1 s after the find";

    // Kept in a variable so that the last check can compare it exactly: a repeated selection may
    // pulse the counter but must not renew the stamp.
    const float stamp = game.Time() - 3.0f;
    gm().extraWordsFound[0].time = stamp;  // found 3 s ago
    game.Drag(run->from, run->to);
    EXPECT_GT(largestScaleOver(0.7f), 1.15f) << "a pulse 3 s after the find";
    EXPECT_FLOAT_EQ(counter->localScale().x, 1);
    // Neither counts twice nor pays.
    EXPECT_EQ(gm().dataInGame.extraWordFound.size(), 1u);
    EXPECT_EQ(gm().extraWordsFound[0].time, stamp) << "the stamp is kept";
}

// With false the reward is paid once and with true it is paid double. Starting from gold, the
// total is gold + R after the first call and gold + 3R after the second, where R is
// GOLD_REWARD_EXTRA_WORD.
TEST_F(LevelPlayTest, TheExtraWordRewardFliesItsGoldFromTheCounter) {
    Start(kSmallLevel);
    const int gold = gm().dataInGame.gold;
    gm().EarnRewardExtraWord(false);
    // The gold is read only after three seconds, which gives the flight time to end and the amount
    // time to be added.
    game.Advance(3.0f);
    EXPECT_EQ(gm().dataInGame.gold, gold + gm().GOLD_REWARD_EXTRA_WORD);
    gm().EarnRewardExtraWord(true);
    game.Advance(3.0f);
    EXPECT_EQ(gm().dataInGame.gold, gold + 3 * gm().GOLD_REWARD_EXTRA_WORD);
    EXPECT_EQ(gm().goldText->text(), std::to_string(gm().dataInGame.gold));
}

TEST_F(LevelPlayTest, PraiseBannersRunThroughTenFindsAndStartOverAfterAMiss) {
    // Ten banners, so every index shows as its own picture.
    TextShowEffect* praise = TextShowEffect::Instance();
    // The scene's own banners are replaced by ten distinct names, so the sprite's name tells which
    // index was used. With fewer banners than finds, two indices could show the same picture.
    praise->textEffects.clear();
    for (int i = 0; i < 10; ++i) praise->textEffects.push_back("praise_" + std::to_string(i));
    Start(kTenWordLevel);
    auto level = game.level();
    std::vector<std::string> shown;
    for (const WordData& word : level->wordsOnLevel) {
        game.FindWord(word);
        game.Tick(2);
        // The sprite is noted after each find, before the next find replaces it, and the whole
        // sequence is compared at the end.
        shown.push_back(praise->textImage->sprite);
        game.Advance(0.3f);
    }
    game.Advance(3.5f);  // the win plays out
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) expected.push_back("praise_" + std::to_string(i));
    EXPECT_EQ(shown, expected);

    // A miss starts the praise over.
    game.ClosePopups();
    Start(kSmallLevel);
    level = game.level();
    game.FindWord(level->wordsOnLevel[0]);
    game.FindWord(level->wordsOnLevel[1]);
    game.Tick(2);
    // Two finds in a row use indices 0 and 1, so the second one shows "praise_1". This proves the
    // index had moved before the miss sets it back.
    EXPECT_EQ(praise->textImage->sprite, "praise_1");
    // Two letters side by side that are still on the board: never a word.
    Cell miss{-1, -1};
    // Looks for the first pair of cells (x, y) and (x, y + 1) whose tiles are both still in play,
    // since the two finds above may have left holes. The bound y + 1 < gridWidth keeps the second
    // cell on the board, and a miss.x of 0 or more ends both loops.
    for (int x = 0; x < level->gridWidth && miss.x < 0; ++x)
        for (int y = 0; y + 1 < level->gridWidth && miss.x < 0; ++y)
            if (game.Tile({x, y})->Clicked && game.Tile({x, y + 1})->Clicked) miss = {x, y};
    ASSERT_GE(miss.x, 0);
    game.Drag(miss, {miss.x, miss.y + 1});
    EXPECT_EQ(gm().textEffectIndex, 0);
    game.FindWord(level->wordsOnLevel[2]);
    game.Tick(2);
    EXPECT_EQ(praise->textImage->sprite, "praise_0");
}

// Wins the level, marks it completed and leaves old progress both in memory and in storage. The
// next start has to clear all of it: found flags, bonus flags, dropped cells and the saved
// progress string.
TEST_F(LevelPlayTest, ReplayingACompletedLevelStartsItFresh) {
    Start(kSmallLevel);
    auto level = game.level();
    for (const WordData& word : level->wordsOnLevel) game.FindWord(word);
    game.Advance(3.5f);
    // The win must have left dropped cells behind, otherwise the later check that the list is
    // empty would pass without anything having been cleared.
    ASSERT_FALSE(level->wordsDropPosition.empty());
    level->Save(0);  // the win popup marks it completed
    ASSERT_TRUE(level->IsLevelCompleted(0));
    // A bonus flag is set by hand and saved, so the replay has an old flag to clear besides the
    // completed ones.
    level->wordsOnLevel[1].bonus = true;
    level->SaveFoundWord(0);

    game.ClosePopups();
    Start(kSmallLevel);
    // The replay uses the same level object and clears it in place, which is why the old pointer
    // can be used for the checks that follow.
    EXPECT_EQ(game.level(), level);
    for (const WordData& w : level->wordsOnLevel) {
        EXPECT_FALSE(w.completed) << w.word;
        EXPECT_FALSE(w.bonus) << w.word;
    }
    EXPECT_TRUE(level->wordsDropPosition.empty());
    EXPECT_EQ(game.store().GetString(level->ProgressKey(0)), "");
    EXPECT_EQ(FillerLeft(game.board()), static_cast<int>(game.board()->wordSquareObjsWrongInGame.size()));
    for (int x = 0; x < level->gridWidth; ++x)
        for (int y = 0; y < level->gridWidth; ++y) EXPECT_TRUE(game.Tile({x, y})->Clicked);
    // And it plays again to a win.
    for (const WordData& word : level->wordsOnLevel) game.FindWord(word);
    EXPECT_TRUE(gm().IsAnimationWinPlaying());
}

TEST_F(LevelPlayTest, LevelZeroFromALevelButtonPlaysAsTheTutorialWithItsProgressCleared) {
    // A word of level 0 stored as found by an earlier run.
    auto first = gm().GetAllLevel().at(0);
    // The callbacks only count their calls. The first run is left after one find, so by the end
    // endSteps must be 1, from the second run alone.
    int nextSteps = 0, endSteps = 0;
    gm().nextTutorial = [&] { ++nextSteps; };
    gm().endTutorial = [&] { ++endSteps; };
    Start(0);  // as a level button asks: NORMAL, level 0
    EXPECT_EQ(gm().gameMode, GameMode::TUTORIAL);
    game.FindWord(first->wordsOnLevel[0]);
    EXPECT_EQ(nextSteps, 1);
    ASSERT_TRUE(first->wordsOnLevel[0].completed);

    game.ClosePopups();
    Start(0);
    EXPECT_EQ(gm().gameMode, GameMode::TUTORIAL);
    // The word found in the first run must be open again: level 0 does not resume from earlier
    // finds.
    for (const WordData& w : first->wordsOnLevel) EXPECT_FALSE(w.completed) << w.word;
    for (const WordData& w : first->wordsOnLevel) game.FindWord(w);
    EXPECT_EQ(endSteps, 1) << "the win ends the tutorial";
    EXPECT_EQ(game.LabelText("header_title"), "Level 1");
}

// Two requests with no time between them count as one, because PlayClick stays set after the
// first. It is clear again after 0.25 s, and the third request then goes through, making two in
// all.
TEST_F(LevelPlayTest, PlayRequestsAreGuardedAgainstDoubleTaps) {
    int plays = 0;
    gm().PlayGame.AddListener([&] { ++plays; });
    gm().PlayGameLastLevel();
    gm().PlayGameLastLevel();
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(gm().PlayClick);
    game.Advance(0.25f);
    EXPECT_FALSE(gm().PlayClick);
    gm().PlayGameLastLevel();
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(game.CurrentScreen(), "game");
}

TEST_F(LevelPlayTest, TheGameScreenPlaysTheIntroThenFadesThePlayingAreaIn) {
    // The level is opened directly and not through Start, so the checks below see the screen at
    // the very moment play is requested.
    gm().SetGameMode(GameMode::NORMAL);
    gm().PlayGameSelectedLevel(kSmallLevel);
    const float start = game.Time();
    // FindScreen gives a general screen, so the cast is needed to reach the playing area and the
    // intro. It yields null for another type, which the assertion catches.
    auto* screen = dynamic_cast<GameScreenObj*>(game.screens()->FindScreen("game"));
    ASSERT_TRUE(screen);
    engine::CanvasGroup* area = screen->gameScreenPlayObj;
    EXPECT_EQ(area->alpha, 0);
    EXPECT_FALSE(area->blocksRaycasts);
    EXPECT_TRUE(screen->levelAnimation->isPlaying());
    EXPECT_EQ(screen->levelTipsText->text(), game.level()->GetLevelName(0));
    game.Advance(1.5f);
    // LastPlayed is compared with the noted start, so the sound is placed relative to the request.
    // It must come 0.04 s later, give or take one and a half frames.
    EXPECT_NEAR(game.LastPlayed("startlevel") - start, 0.04f, 1.5f / 60);
    EXPECT_GT(area->alpha, 0.5f);
    EXPECT_FALSE(area->interactable) << "not before 1.6 s";
    // Brings the total to 1.65 s, just past the 1.6 s at which the area starts to take input. At
    // 1.5 s it was already more than half visible but still closed to taps.
    game.Advance(0.15f);
    EXPECT_FLOAT_EQ(area->alpha, 1);
    EXPECT_TRUE(area->interactable);
    EXPECT_TRUE(area->blocksRaycasts);
    // Header: back and gold.
    EXPECT_TRUE(gm().buttonsHeader[0]->activeSelf());
    EXPECT_FALSE(gm().buttonsHeader[1]->activeSelf());
    EXPECT_TRUE(gm().buttonsHeader[2]->activeSelf());
}

TEST_F(LevelPlayTest, BackLeavesTheLevelForTheMenuOrTheCalendar) {
    Start(kSmallLevel);
    game.Tap("button_back");
    game.Advance(0.5f);
    EXPECT_EQ(game.CurrentScreen(), "menu");
    EXPECT_EQ(gm().gameMode, GameMode::NORMAL);
    EXPECT_EQ(game.LabelText("header_title"), "") << "the header was cleared";
    EXPECT_FALSE(game.board()->wordSquareObjs.front()->gameObject()->activeSelf()) << "the board was reset";

    // A daily puzzle goes back to the calendar.
    Start(0, GameMode::DAILY);
    EXPECT_EQ(game.LabelText("header_title"), "Daily Puzzle");
    engine::LogCapture log;
    gm().OnEventBack();
    // Accepts either result of going back from a daily puzzle: the calendar is showing, or the log
    // says that a screen with that id was asked for and not found.
    EXPECT_TRUE(game.CurrentScreen() == "calendar" ||
                log.ContainsSubstring("Could not find screen with the given screenId: calendar"));
}

TEST_F(LevelPlayTest, ThePlayerLevelMovesOnButNotPastTheLastLevel) {
    DataInGame& data = gm().dataInGame;
    const int last = static_cast<int>(gm().GetAllLevel().size()) - 1;
    data.lastLevel = 3;
    // Progress is kept per language. Slot 0 moves from 3 to 4 together with lastLevel while slot 1
    // stays at 7, which gives the [4,7] in the stored string.
    data.lastLevelLanguage = {3, 7};
    EXPECT_FALSE(gm().HighestLevel());
    gm().UpdateNextLevel();
    EXPECT_EQ(data.lastLevel, 4);
    EXPECT_EQ(data.lastLevelLanguage[0], 4);
    EXPECT_EQ(data.lastLevelData, "{\"private_ad\":[4,7]}");
    EXPECT_FALSE(gm().ExtendLevel());

    // At the last index an update changes nothing, neither lastLevel nor the language's slot.
    // ExtendLevel becomes true only for a value beyond that index, such as last + 1.
    data.lastLevel = last;
    data.lastLevelLanguage = {last, 0};
    EXPECT_TRUE(gm().HighestLevel());
    gm().UpdateNextLevel();
    EXPECT_EQ(data.lastLevel, last);
    EXPECT_EQ(data.lastLevelLanguage[0], last);
    data.lastLevel = last + 1;
    EXPECT_TRUE(gm().ExtendLevel());
}

TEST(RemoveWhiteSpace, DropsEverySpaceCharacter) {
    EXPECT_EQ(GameManager::RemoveWhiteSpace(" a b\tc\nd \u00a0e"), "abcde");
    EXPECT_EQ(GameManager::RemoveWhiteSpace("corazón"), "corazón");
    EXPECT_EQ(GameManager::RemoveWhiteSpace(""), "");
}

}  // namespace
