#pragma once
// The board's object templates and look: the letter tile (a rounded light tile with a dark bold
// letter, a round magnifier mark behind the letter and a sparkle burst), the highlight capsule (a
// bright translucent capsule drawn under the tiles it joins), the highlight colours, and the whole board (area, background, grid,
// capsule layer, shake) ready for a level.
#include <vector>

#include "engine/Math.h"
#include "ui/Template.h"

namespace engine {
class GameObject;
}

class WordSquareManager;

class BoardTemplates {
  public:
    // Board look.
    static constexpr engine::Color kBoardColor = engine::Color(0.157f, 0.200f, 0.310f, 1.0f);   // #28334F
    static constexpr engine::Color kTileColor = engine::Color(0.984f, 0.973f, 0.945f, 1.0f);    // #FBF8F1
    static constexpr engine::Color kLetterColor = engine::Color(0.149f, 0.196f, 0.220f, 1.0f);  // #263238
    static constexpr engine::Color kLetterSelectedColor = engine::Color::White();
    // The keyboard cursor's two frames (bright outside, dark inside).
    static constexpr engine::Color kCursorOuterColor = engine::Color(1.0f, 0.839f, 0.039f, 1.0f);  // #FFD60A
    static constexpr engine::Color kCursorInnerColor =
        engine::Color(0.114f, 0.208f, 0.341f, 1.0f);  // #1D3557
    // Capsules are drawn at this alpha under the tiles they join.
    static constexpr float kCapsuleAlpha = 0.9f;
    // The capsule picture: a capsule of this natural height (the board scales it to the cells).
    static constexpr float kCapsulePictureHeight = 100.0f;

    // Bright, distinct colours that carry a white letter, in the order the board draws from.
    // The last one is drawn only when it is the only colour left to draw from.
    static std::vector<engine::Color> HighLightColors();
    // The colour-blind-safe capsules, as many as HighLightColors (a stored mark's colour index means
    // the same place in either list): built on Okabe and Ito's colours, darkened where a white letter
    // needed it (at least 3:1 against white), and told apart under protanopia, deuteranopia and
    // tritanopia as well as with full colour vision.
    static std::vector<engine::Color> ColourSafeHighLightColors();

    // A letter tile (its root has the WordSquareObj) under parent.
    static engine::GameObject* CreateWordSquareObj(engine::GameObject* parent);
    // A highlight capsule (its root has the Image) under parent.
    static engine::GameObject* CreateHighLight(engine::GameObject* parent);
    static Template WordSquareObjTemplate() { return &CreateWordSquareObj; }
    static Template HighLightTemplate() { return &CreateHighLight; }

    // The board under parent: its object is the board area (the caller places and sizes it) and
    // catches the pointer; the templates, colours and shake are set. The tile pool starts empty.
    static WordSquareManager* CreateBoard(engine::GameObject* parent);
};
