#pragma once
// What the board calls in the rest of the game beyond the controller's fields: the controller's word
// check and win check, the selected-word display, the booster buttons, the tutorial, sound, the word
// list panel and the flying letters. The scene connects them when it builds the game (the systems
// behind them live in libraries that sit above the board or beside it). Every hook is optional; the
// comment of each says what the board does while it is not connected (sound and flying letters fall
// back to the scene's SoundManager and EffectManager).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

class WordSquareObj;

struct WordSquareHooks {
    using Action = std::function<void()>;

    // ---- Controller (GameManager).
    // CheckSelectWord(wrongAction): judges the selection on release; wrongAction returns the
    // selection's capsule to the pool. Unconnected: the selection counts as a miss (tiles deselected,
    // the controller's selection emptied, wrongAction run) and an error is logged once.
    std::function<void(Action wrongAction)> checkSelectWord;
    // WinGame: the win check, scheduled 2 s after a level is built. Unconnected: nothing.
    Action winGame;

    // ---- Selected-word display (ShowWordSelected.ShowWord(text, correctWord)). Unconnected: nothing.
    std::function<void(const std::string& text, bool correctWord)> showWordSelected;

    // ---- Boosters (BoosterManager.VisibleButtonAction(visible)). Unconnected: nothing.
    std::function<void(bool visible)> visibleButtonAction;

    // ---- Tutorial (TutorialManager.Setup(tiles) and VisibleClicked(visible)), TUTORIAL mode only.
    std::function<void(const std::vector<WordSquareObj*>& tiles)> tutorialSetup;
    std::function<void(bool visible)> tutorialVisibleClicked;

    // ---- Sound. Unconnected: the scene's SoundManager plays it (silent without one).
    std::function<void(const std::string& name)> soundPlayOneShot;

    // ---- Word list panel. Entries are those in game, in order (GetWordHintContainersInGame).
    // The full word of every entry (GetWordFull). Unconnected: no letter has a cell to fly to.
    std::function<std::vector<std::string>()> wordListEntries;
    // The world position of the letter text of cell `cell` of entry `entry` (Positiontext), or nullopt
    // when there is no such cell. Unconnected or nullopt: the letter does not fly.
    std::function<std::optional<engine::Vector2>(int entry, int cell)> letterCellPosition;
    // The letter size of that cell (GetFontSize). Unconnected: the flying letter keeps its size.
    std::function<float(int entry, int cell)> letterCellFontSize;
    // On arrival: show the letter in its cell (VisibleWord(true)), then tell the list that entry
    // `entry` has one more letter in place (ShowFoundWord(entry)).
    std::function<void(int entry, int cell)> letterCellShow;
    std::function<void(int entry)> showFoundWord;

    // ---- Flying letters: show `text` at `from` (world units) and move it to `to` while its size goes
    // from fromSize to toSize, then run onArrive once. Unconnected: a flying letter of the scene's
    // EffectManager (RegisterTextMove, SetWord, Move); without one, onArrive runs at once.
    std::function<void(const std::string& text, float fromSize, float toSize, engine::Vector2 from,
                       engine::Vector2 to, Action onArrive)>
        flyLetter;
};
