// What the player sees of play through the real scene: flying letters that read wherever they fly and
// stay under the popups, a miss that no capsule colour hides, bonus words and words found before that
// do not look like misses, a resumed level that looks as it was left, the board's frame on a tall
// screen and the booster bar centred.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "board/BoardTemplates.h"
#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "engine/CanvasGroup.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "ui/EffectManager.h"
#include "ui/EffectTemplates.h"
#include "ui/TextMoveEffect.h"
#include "wordlist/ShowWordSelected.h"
#include "wordlist/WordHintContainer.h"
#include "wordlist/WordHintTileManager.h"
#include "wordlist/WordListTemplates.h"

using namespace scenetest;

namespace {

constexpr int kSmallLevel = 2;  // English: 6 x 6, BEANS WHEAT OATS CORN

// WCAG contrast ratio of two opaque colours.
float Luminance(engine::Color c) {
    // Undoes the sRGB curve for one channel in the range 0 to 1: a straight line near black and a
    // power curve above it. The weights below add up to 1, so white has luminance 1 and black 0.
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1 and black on white gives 1.05 / 0.05 = 21. The added 0.05 also keeps the divisor
    // above zero.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Distance in 0..255 RGB.
float Distance(engine::Color a, engine::Color b) {
    // Straight-line distance with channels scaled from 0..1 to 0..255, so black and white lie
    // about 442 apart. Alpha is left out.
    return 255.0f *
           std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The colour of the active capsule lying between the end tiles of `w`, if any.
std::optional<engine::Color> CapsuleColour(WordSquareManager* board, const WordData& w) {
    // Measured on the board spelling, because a hyphen in the record's word takes up no cell.
    const int length = static_cast<int>(LevelDataJson::SearchText(w.word).size());
    WordSquareObj* start = board->TileAt(w.x, w.y);
    // The direction flags act as 0 or 1: vertical steps along x and horizontal along y. A
    // horizontal word of five letters that starts at (2, 0) therefore ends at (2, 4).
    WordSquareObj* end = board->TileAt(w.x + w.vertical * (length - 1), w.y + w.horizontal * (length - 1));
    if (!start || !end) return std::nullopt;
    const engine::Vector2 mid =
        (start->GetRectT()->anchoredPosition() + end->GetRectT()->anchoredPosition()) / 2;
    for (engine::Image* capsule : board->highLightObjs) {
        if (!capsule->gameObject()->activeSelf()) continue;
        // A capsule is recognised by its centre, which lies midway between the word's two end
        // tiles. The half-unit tolerance absorbs rounding. Inactive capsules are skipped above
        // because they may still hold an old position.
        if (engine::Vector2::Distance(capsule->rectTransform()->anchoredPosition(), mid) < 0.5f)
            return capsule->color();
    }
    return std::nullopt;
}

class PlayLookTest : public LevelPlayTest {};

// Notes the holes and capsule colours while playing, restarts the game and compares. The colours
// come back only if each word's record carries its capsuleColorIndex, so that is checked before
// the restart.
TEST_F(PlayLookTest, AResumedLevelShowsItsHolesAndEachCapsuleInItsColour) {
    Start(kSmallLevel);
    auto level = game.level();
    WordSquareManager* board = game.board();
    game.FindWord(level->wordsOnLevel[0]);
    game.FindWord(level->wordsOnLevel[1]);
    game.Advance(6.0f);  // the thrown letters have fallen and stopped
    // Copied by value, as are the colours below, because they are compared with the new game's
    // state after the restart.
    const std::vector<Vector2Int> holes = level->wordsDropPosition;
    ASSERT_FALSE(holes.empty());
    std::map<std::string, engine::Color> colours;
    for (int i = 0; i < 2; ++i) {
        const WordData& w = level->wordsOnLevel[static_cast<size_t>(i)];
        std::optional<engine::Color> c = CapsuleColour(board, w);
        ASSERT_TRUE(c) << w.word;
        colours[w.word] = *c;
        EXPECT_GE(w.capsuleColorIndex, 0) << w.word << " keeps its capsule's colour in its record";
    }
    // In play a thrown tile's background has gone: the cell shows the board.
    for (const Vector2Int& cell : holes) {
        WordSquareObj* tile = board->TileAt(cell.x, cell.y);
        const engine::Vector2 where = tile->wordImage->rectTransform()->anchoredPosition();
        // The tile's picture has moved further than its own height from its resting place, so it
        // no longer covers any of its cell.
        EXPECT_GT(std::abs(where.y), tile->GetRectT()->rect().height) << cell.x << "," << cell.y;
    }

    game.Restart();
    game.ClosePopups();
    Start(kSmallLevel);
    // Board and level are both fetched again: the pointers from before the restart belong to the
    // earlier game.
    board = game.board();
    level = game.level();
    for (const Vector2Int& cell : holes) {
        WordSquareObj* tile = board->TileAt(cell.x, cell.y);
        EXPECT_TRUE(tile->IsHole()) << cell.x << "," << cell.y;
        EXPECT_FALSE(tile->Clicked);
        EXPECT_FLOAT_EQ(tile->wordImage->color().a, 0) << "a hole, not a blank tile";
        EXPECT_FALSE(tile->wordText->gameObject()->activeSelf());
    }
    for (const auto& [word, colour] : colours) {
        // Looked up by board spelling, the form FindWordData is given here. The next line tests
        // for null before it reads completed.
        const WordData* w = level->FindWordData(LevelDataJson::SearchText(word));
        ASSERT_TRUE(w && w->completed) << word;
        std::optional<engine::Color> c = CapsuleColour(board, *w);
        ASSERT_TRUE(c) << word;
        EXPECT_EQ(*c, colour) << word;
    }
}

TEST_F(PlayLookTest, FlyingLettersReadOnCellsAndPanelsAndFlyUnderThePopups) {
    // Dark ink in a white halo: the ink on every light surface, the halo on the dark board.
    const engine::Color ink = EffectTemplates::TEXT_MOVE_INK;
    const engine::Color halo = EffectTemplates::TEXT_MOVE_HALO;
    // On light surfaces the ink has to reach a contrast of 3 by itself, since a white halo adds
    // nothing there.
    for (engine::Color light :
         {WordListTemplates::kCellColor, BoardTemplates::kTileColor, WordListTemplates::kPanelColor,
          WordListTemplates::kQuoteCardColor, engine::Color::White()})
        EXPECT_GE(Contrast(ink, light), 3.0f) << light.ToHex();
    EXPECT_GE(Contrast(halo, BoardTemplates::kBoardColor), 3.0f);
    // Capsules may be light or dark, so it is enough that either the ink or the halo stands out.
    // On each of them the better of the two must reach 3.
    for (engine::Color capsule : BoardTemplates::HighLightColors())
        EXPECT_GE(std::max(Contrast(ink, capsule), Contrast(halo, capsule)), 3.0f) << capsule.ToHex();

    Start(kSmallLevel);
    game.FindWord(game.level()->wordsOnLevel[0]);
    EffectManager* effects = EffectManager::Instance();
    ASSERT_TRUE(effects);
    ASSERT_FALSE(effects->textMoveEffects.empty());
    TextMoveEffect* letter = effects->textMoveEffects.front();
    EXPECT_EQ(letter->outline.size(), 8u);
    engine::GameObject* layer = letter->gameObject()->parent();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->name, "Letters");
    // Searched for under the layer's own parent because sibling order sets the drawing order, and
    // the lower index is drawn first.
    engine::GameObject* popups = layer->parent()->FindDescendant("Popups");
    ASSERT_TRUE(popups);
    EXPECT_LT(layer->GetSiblingIndex(), popups->GetSiblingIndex()) << "drawn before, so under, the popups";
}

TEST_F(PlayLookTest, AMissFlashesAColourNoCapsuleHasWithACross) {
    Start(kSmallLevel);
    ShowWordSelected* display = ShowWordSelected::Instance();
    ASSERT_TRUE(display && display->wrongMark);
    // The miss colour must keep well away from each capsule colour, at least 100 of the roughly
    // 442 units between black and white. Otherwise a miss could look like a found word.
    for (engine::Color capsule : game.board()->highLightColors)
        EXPECT_GE(Distance(display->colorWrong, capsule), 100.0f) << capsule.ToHex();
    // A two-letter run is no word.
    game.Drag({0, 0}, {0, 1});
    // Looks just after the release, while the miss is still being shown.
    game.Advance(0.05f);
    EXPECT_EQ(display->bkg->color(), display->colorWrong);
    EXPECT_TRUE(display->wrongMark->activeSelf()) << "a cue besides the colour";
    game.Advance(0.5f);
    game.Drag({0, 0}, {0, 1}, false);
    EXPECT_FALSE(display->wrongMark->activeSelf()) << "gone with the next selection";
}

TEST_F(PlayLookTest, ABonusWordAndAWordFoundBeforeCountAsMissesWithoutLookingWrong) {
    Start(kSmallLevel);
    ShowWordSelected* display = ShowWordSelected::Instance();
    // Checks every frame for either sign of a miss, the colour or the cross. A flash is brief, so
    // looking only at the end of the span could overlook it.
    auto looksWrongOver = [&](float seconds) {
        bool wrong = false;
        for (float t = 0; t < seconds; t += 1 / 60.f) {
            game.Tick();
            wrong = wrong || display->bkg->color() == display->colorWrong || display->wrongMark->activeSelf();
        }
        return wrong;
    };

    std::optional<BoardRun> run = FindExtraWordOnBoard(gm());
    ASSERT_TRUE(run);
    game.Drag(run->from, run->to);
    EXPECT_FALSE(looksWrongOver(0.4f)) << "a bonus word is a success to the player";
    EXPECT_EQ(gm().countSelectWrong, 1);
    game.ClosePopups();

    const WordData first = game.level()->wordsOnLevel[0];
    game.FindWord(first);
    // Lets the first find's animation end, so that the growth measured below belongs to the
    // repeated selection.
    game.Advance(2.0f);
    WordHintContainer* entry = game.wordList()->FindWordHintContainer(first.word);
    ASSERT_TRUE(entry);
    game.ClearSounds();
    game.FindWord(first);
    float largest = 0;
    bool wrong = false;
    // Follows the entry's scale and the display's colour in the same frames, since the pulse and a
    // wrong flash would both fall in this half second.
    for (float t = 0; t < 0.5f; t += 1 / 60.f) {
        game.Tick();
        largest = std::max(largest, entry->wordShowContainer->localScale().x);
        wrong = wrong || display->bkg->color() == display->colorWrong;
    }
    EXPECT_GT(largest, 1.1f) << "its entry pulses";
    EXPECT_FALSE(wrong);
    EXPECT_EQ(game.CountSound("word_wrong"), 0);
    // The bonus word had brought the counter to 1, the find set it back to 0 and the repeated
    // selection made it 1 again.
    EXPECT_EQ(gm().countSelectWrong, 1) << "reset by the find, then one more miss";
}

// The x of the centres of the booster buttons shown, relative to the bar's centre.
std::vector<float> ShownBoosters(GameSceneFixture& game) {
    engine::GameObject* bar = game.Find("booster_bar");
    std::vector<float> xs;
    if (!bar) return xs;
    // Positions are taken from the bar's centre, so boosters that are placed evenly around it add
    // up to zero.
    const float centre = bar->rectTransform()->CanvasBounds().center().x;
    for (int k = 0; k < bar->childCount(); ++k) {
        engine::GameObject* button = bar->GetChild(k);
        auto* group = button->GetComponent<engine::CanvasGroup>();
        // Boosters not on offer stay children of the bar with alpha 0, so they are told apart by
        // alpha and not by the number of children.
        if (group && group->alpha > 0)
            xs.push_back(button->rectTransform()->CanvasBounds().center().x - centre);
    }
    return xs;
}

TEST_F(PlayLookTest, TheBoosterBarCentresTheBoostersShown) {
    // Level 3 shows the hint alone, level 6 the hint and the magnifier, level 9 all three.
    const std::vector<std::pair<int, size_t>> cases = {{2, 1}, {5, 2}, {8, 3}};
    for (const auto& [level, count] : cases) {
        Start(level);
        game.Tick();
        const std::vector<float> xs = ShownBoosters(game);
        ASSERT_EQ(xs.size(), count) << "level " << level + 1;
        float sum = 0;
        for (float x : xs) sum += x;
        // The mean position must lie at the bar's centre: two buttons at -100 and 100 pass, while
        // a hidden button that still took up room would shift the mean.
        EXPECT_NEAR(sum / static_cast<float>(xs.size()), 0, 0.5f) << "level " << level + 1;
        // Children run from left to right, so each gap must be positive, and more than 150 keeps
        // neighbours from lying on top of each other.
        for (size_t i = 0; i + 1 < xs.size(); ++i) EXPECT_GT(xs[i + 1] - xs[i], 150) << "side by side";
        game.ClosePopups();
    }
}

TEST_F(PlayLookTest, TheWinPopupLeadsHomeByItsButtonAndTheBackKey) {
    Start(kSmallLevel);
    // Walks a copy of the list, because each find changes the level's own records.
    for (const WordData& w : std::vector<WordData>(game.level()->wordsOnLevel)) game.FindWord(w);
    // The popup opens 2.9 s after the last find, so at 3.2 s it is open but its buttons are not
    // there yet.
    game.Advance(3.2f);
    ASSERT_TRUE(WinOpen());
    engine::GameObject* home = game.Find("ButtonHome", true);
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->activeInHierarchy()) << "not before the sequence has come to its buttons";
    // Pressed too early on purpose: while the home button is inactive the key must do nothing, or
    // the player would leave in the middle of the sequence.
    game.engine().input().BackKey();
    game.Tick();
    EXPECT_TRUE(WinOpen()) << "the back key waits for the buttons too";
    // Waits for the button in quarter-second steps, for 10 s at most, so a sequence that never
    // shows it fails the assertion below instead of hanging.
    for (int i = 0; i < 40 && !home->activeInHierarchy(); ++i) game.Advance(0.25f);
    ASSERT_TRUE(home->activeInHierarchy());
    game.engine().input().BackKey();
    game.Advance(0.5f);
    EXPECT_FALSE(WinOpen());
    EXPECT_EQ(game.CurrentScreen(), "menu");
}

class TallScreenTest : public LevelPlayTest {
  protected:
    TallScreenTest() : LevelPlayTest(1080, 2400) {}
};

TEST_F(TallScreenTest, TheBoardKeepsAFrameRoundItsTiles) {
    Start(kSmallLevel);
    WordSquareManager* board = game.board();
    const int n = board->GridWidth();
    // The width of the tiles alone: n cells and the n - 1 gaps between them, so 6 cells and 5 gaps
    // on this level.
    const float grid = board->gridLayout->cellSize.x * static_cast<float>(n) +
                       board->gridLayout->spacing.x * static_cast<float>(n - 1);
    const float side = board->bkg->sizeDelta().x;
    // The background must exceed the tiles by the least margin on both sides, hence the factor of
    // 2. The half unit allows for rounding.
    EXPECT_GE(side - grid, 2 * board->minFrameMargin - 0.5f);
    EXPECT_GT(board->minFrameMargin, 0);
    // The upper limit matters as much as the lower one: the frame has to come out of the space the
    // board already has, not from a background that outgrows its area.
    EXPECT_LE(side, board->rectT->rect().width + 0.5f) << "within the board's area";
}

}  // namespace
