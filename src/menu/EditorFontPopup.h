#pragma once
// The letter-size tool (a tuning aid, opened from the settings in test mode): edits the controller's
// FONT_SIZE, MAX_FONT_SIZE and MIN_FONT_SIZE and applies the board's letter size at once:
//   size = clamp(FONT_SIZE / gridWidth, MIN_FONT_SIZE, MAX_FONT_SIZE)
// showing "Width Board : 5" and "Cal:Total/Width- 500/5=100". A field that is not an integer leaves
// its setting as it was.
#include <string>

#include "menu/HeaderHidingPopup.h"

namespace engine {
class Label;
}

class TextInputField;

class EditorFontPopup : public HeaderHidingPopup {
  public:
    // ---- Fields, in order.
    TextInputField* fontSize = nullptr;
    TextInputField* maxFontSize = nullptr;
    TextInputField* minFontSize = nullptr;
    engine::Label* caculatorText = nullptr;
    engine::Label* widthText = nullptr;

    void OnShowing(const Data& inData) override;
    using HeaderHidingPopup::OnShowing;
    void OnEventFontSizeChange();
    void OnEventMaxFontSizeChange();
    void OnEventMinFontSizeChange();

    // Applies the settings to the board and shows the sum; the size applied (0 without a level).
    float UpdateFontSize();
    // A float as the tool writes it: the shortest text that reads back the same ("100", "71.42857").
    static std::string FormatNumber(float value);

    std::string TypeName() const override { return "EditorFontPopup"; }

  private:
    void Edit(TextInputField* field, int& setting);
};
