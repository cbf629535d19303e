/*
 * Puts the quotation, the author and the title into their labels when the popup opens. OnShowing
 * takes the header buttons away and Hide brings two of them back, both through ShowButtonsHeader.
 */
#include "wordlist/QuotePopUp.h"

#include <any>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "game/GameManager.h"

namespace {

// A text value of the popup's input (std::string, const char* or std::string_view).
bool TextOf(const std::any& value, std::string& out) {
    if (const auto* s = std::any_cast<std::string>(&value)) {
        out = *s;
        return true;
    }
    if (const auto* c = std::any_cast<const char*>(&value)) {
        out = *c ? *c : "";
        return true;
    }
    if (const auto* v = std::any_cast<std::string_view>(&value)) {
        out = std::string(*v);
        return true;
    }
    return false;
}

}  // namespace

void QuotePopUp::OnShowing(const Data& inData) {
    // The order is that of the popup data, not of the fields.
    engine::Label* labels[3] = {quoteText, authorText, titleText};
    for (size_t k = 0; k < 3; ++k) {
        std::string text;
        // A missing or non-text value is logged and its label is set to an empty text, so no old
        // quotation stays visible.
        if (k >= inData.size() || !TextOf(inData[k], text))
            engine::Log::Error("[QuotePopUp] Value " + std::to_string(k) +
                               " of the popup data is not a text");
        if (labels[k]) labels[k]->SetText(text);
    }
    ShowButtonsHeader({});
}

void QuotePopUp::Hide(bool cancelled) {
    ShowButtonsHeader({0, 2});
    Popup::Hide(cancelled);
}

void QuotePopUp::ShowButtonsHeader(const std::vector<int>& buttonsShow) {
    if (showButtonsHeader) {
        showButtonsHeader(buttonsShow);
        return;
    }
    if (!GameManager::Exists()) return;
    const std::vector<engine::GameObject*>& buttons = GameManager::Instance()->buttonsHeader;
    // All buttons go off first, then the listed ones come on; an index outside the list or a null
    // button is skipped.
    for (engine::GameObject* button : buttons)
        if (button) button->SetActive(false);
    for (int index : buttonsShow)
        if (index >= 0 && index < static_cast<int>(buttons.size()) && buttons[static_cast<size_t>(index)])
            buttons[static_cast<size_t>(index)]->SetActive(true);
}
