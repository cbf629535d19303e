#pragma once
// The fourteen pages of the tips window, drawn with the game's own pieces: a small letter board as
// the game draws it, the word list's cells, the real booster buttons with their stock, the extra-word
// counter, a month of the calendar, coins and a quest list. Pages come in pairs shown together:
// page 2k is the picture of topic k, page 2k + 1 its text (from the language file) and the button
// that closes the window with topic k:
//   0 hint   1 magnifier   2 magic wand   3 extra words   4 daily puzzle   5 special gold   6 quests
// The words on the pictures read the same in the five languages (PANDA, KOALA, PIZZA, ...).
namespace engine {
class GameObject;
}

class ReviewPopup;

class TipsPages {
  public:
    static constexpr int TOPIC_COUNT = 7;

    // Builds the pages into `face` (the window's card, about 900 x 1300) and fills the popup's
    // showObject and booster stock labels.
    static void Build(ReviewPopup& popup, engine::GameObject* face);
};
