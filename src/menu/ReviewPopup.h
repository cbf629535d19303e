#pragma once
// The tips window (popup "tips"): one-time introductions, shown as pages. Each topic is a pair of
// pages shown together: the picture (the real buttons, a small board) and the text with the close
// button, whose topic index the scene sets:
//   0, 1 hint     2, 3 magnifier    4, 5 magic wand    6, 7 extra words
//   8, 9 daily puzzle   10, 11 special gold bonus   12, 13 quests
// Input: one std::vector<int> of page indexes. Closing the pages of a booster (topic 0, 1, 2) reveals
// that booster's button on the game screen.
#include <vector>

#include "menu/HeaderHidingPopup.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine

class ReviewPopup : public HeaderHidingPopup {
  public:
    static constexpr int PAGE_COUNT = 14;

    // ---- Fields, in order.
    std::vector<engine::CanvasGroup*> showObject;  // the pages, by index
    engine::Label* textBoosterHint = nullptr;
    engine::Label* textBoosterMagnifier = nullptr;
    engine::Label* textBoosterMagicWand = nullptr;

    void OnShowing(const Data& inData) override;
    using HeaderHidingPopup::OnShowing;
    // The close button of a page pair: hides the window; topics 0..2 reveal their booster button.
    void OnEventClosePopup(int tipsIndex);

    // The pages shown now, in index order.
    std::vector<int> VisiblePages() const;

    std::string TypeName() const override { return "ReviewPopup"; }
};
