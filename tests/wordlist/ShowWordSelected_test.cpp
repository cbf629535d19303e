// The selected-word display: each prefix at once, the end of a selection with its timings (wrong flash
// and shake at 0.01 s, fade from 0.1 s, cleared at 0.2 s), and a new letter cancelling the end.
#include <gtest/gtest.h>

#include "WordListScene.h"
#include "engine/Animation.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"

using namespace wordlist_test;

namespace {

// Drives the selected-word display through ShowWord calls and simulated time, then reads its text,
// background colour and opacity. A non-empty string shows a prefix; an empty one ends the
// selection, and the flag then tells an accepted word from a rejected one. Tests that end a
// selection first let the fade-in finish, so a later drop in opacity can only come from the end
// sequence.
class SelectedWord : public WordListTest {
  protected:
    void SetUp() override {
        display = scene.display;
        // The colour set here is half transparent while the tests compare the background with the
        // opaque highlight, so ShowWord has to replace the alpha.
        scene.controller->ColorCurrentSelect = highlight.WithAlpha(0.5f);
        display->SetUp();
    }
    float Alpha() const { return display->canvasGroup->alpha; }
    std::string Text() const { return display->selectedWord->text(); }

    ShowWordSelected* display = nullptr;
    const engine::Color highlight = engine::Color::FromBytes(246, 166, 35);
};

TEST_F(SelectedWord, EachPrefixShowsAtOnceInTheHighlightColour) {
    EXPECT_EQ(Alpha(), 0.0f);
    for (const char* prefix : {"C", "CA", "CAT"}) {
        display->ShowWord(prefix, false);
        EXPECT_EQ(Text(), prefix);
        EXPECT_EQ(display->bkg->color(), highlight);  // with alpha 1
        engine.Tick(kFrame);
    }
    engine.Advance(0.12f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(SelectedWord, ARejectedSelectionFlashesShakesFadesAndClears) {
    display->ShowWord("CAT", false);
    engine.Advance(0.2f);
    display->ShowWord("", false);
    EXPECT_EQ(display->bkg->color(), highlight);
    engine.Tick(kFrame);  // 0.017 s
    EXPECT_EQ(display->bkg->color(), display->colorWrong);
    EXPECT_TRUE(display->shake->isPlaying());
    engine.Advance(0.07f);  // 0.087 s
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    engine.Advance(0.06f);  // 0.15 s: fading
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_EQ(Text(), "CAT");
    engine.Advance(0.07f);  // 0.22 s
    EXPECT_EQ(Text(), "");
    engine.Advance(0.05f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(SelectedWord, AnAcceptedSelectionFadesWithoutTheWrongFlash) {
    display->ShowWord("DOG", false);
    engine.Advance(0.2f);
    display->ShowWord("", true);
    engine.Advance(0.05f);
    EXPECT_EQ(display->bkg->color(), highlight);
    EXPECT_FALSE(display->shake->isPlaying());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    // 0.3 s after the end in total, past the clearing at 0.2 s.
    engine.Advance(0.25f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(Text(), "");
}

TEST_F(SelectedWord, ANewLetterCancelsTheEndOfTheSelection) {
    display->ShowWord("CAT", false);
    engine.Advance(0.2f);
    display->ShowWord("", false);
    engine.Advance(0.05f);  // flashed already
    display->ShowWord("D", false);
    // Runs past 0.1 s and 0.2 s, when the cancelled steps would have faded and emptied the
    // display; the colour check also shows the flash undone.
    engine.Advance(0.4f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Text(), "D");
    EXPECT_EQ(display->bkg->color(), highlight);
}

}  // namespace
