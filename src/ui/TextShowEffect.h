#pragma once
// The praise banner shown after a found word. ShowTextEffect(index) restarts the banner (comboObj is
// switched off and on again, and its Animation, if it has one, replays its default clip), shows praise
// sprite `index` (the last one for any higher index) and colours the board behind it with the board's
// current highlight colour.
//
// The praise texts, weakest first, and their banners (sprites under assets/sprites):
//   0 "Good!"  1 "Great!"  2 "Awesome!"  3 "Amazing!"  4 "Fantastic!"
//
// Hook: the highlight colour belongs to the letter board, a layer above this one; the board (or the
// scene) sets currentHighLightColor to read it. Unset, the board keeps its colour.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "ui/SingletonComponent.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class TextShowEffect : public SingletonComponent<TextShowEffect> {
  public:
    static const std::vector<std::string>& PraiseTexts();
    // The banner sprite of each praise text, in the same order.
    static const std::vector<std::string>& PraiseBanners();

    TextShowEffect();

    std::vector<std::string> textEffects;  // banner sprites, weakest first
    engine::GameObject* comboObj = nullptr;
    engine::Image* textImage = nullptr;
    engine::Image* board = nullptr;

    // Hook to WordSquareManager's CurrentHighLightColor (see above).
    std::function<engine::Color()> currentHighLightColor;

    void ShowTextEffect(int index);

    std::string TypeName() const override { return "TextShowEffect"; }
};
