#pragma once
// The quote popup ("quote"): the quotation of a completed daily puzzle with its author and the day's
// title, opened from the calendar. While it shows every header button is hidden; closing it brings
// back the back button (0) and the gold counter (2).
#include <functional>
#include <vector>

#include "ui/Popup.h"

namespace engine {
class Label;
}

class QuotePopUp : public Popup {
  public:
    // ---- Fields, in declaration order.
    engine::Label* authorText = nullptr;
    engine::Label* titleText = nullptr;
    engine::Label* quoteText = nullptr;

    // Shows exactly the listed header buttons. When unset, the buttons of GameManager::buttonsHeader
    // are switched directly (what the controller's ShowButtonsHeader does).
    std::function<void(const std::vector<int>&)> showButtonsHeader;

    // inData: the quotation, the author, the title (text values).
    void OnShowing(const Data& inData) override;
    using Popup::OnShowing;
    void Hide(bool cancelled) override;
    using Popup::Hide;

    std::string TypeName() const override { return "QuotePopUp"; }

  private:
    void ShowButtonsHeader(const std::vector<int>& buttonsShow);
};
