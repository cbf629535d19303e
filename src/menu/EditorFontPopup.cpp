/*
 * Lets the three letter-size settings of the GameManager be edited while a level is played.
 * Showing the popup copies the settings into the fields; each change handler passes its field and
 * its setting to Edit, which stores the number and has UpdateFontSize recompute the size, hand it
 * to the board and show the sum. The settings live in the GameManager, so the popup holds no copy.
 */
#include "menu/EditorFontPopup.h"

#include <charconv>

#include "board/WordSquareManager.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "game/GameManager.h"
#include "menu/TextInputField.h"

std::string EditorFontPopup::FormatNumber(float value) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, ptr);
}

void EditorFontPopup::OnShowing(const Data& inData) {
    HeaderHidingPopup::OnShowing(inData);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Set without notifying, so filling the fields doesn't count as an edit.
    if (fontSize) fontSize->SetTextWithoutNotify(std::to_string(gm->FONT_SIZE));
    if (maxFontSize) maxFontSize->SetTextWithoutNotify(std::to_string(gm->MAX_FONT_SIZE));
    if (minFontSize) minFontSize->SetTextWithoutNotify(std::to_string(gm->MIN_FONT_SIZE));
    UpdateFontSize();
}

float EditorFontPopup::UpdateFontSize() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return 0;
    if (!gm->currentLevelData || gm->currentLevelData->gridWidth <= 0) {
        engine::Log::Error("[EditorFontPopup] No level is being played: the letter size has no board width");
        return 0;
    }
    const int w = gm->currentLevelData->gridWidth;
    // Both sides are cast to float because integer division would lose the fraction: 500 over a
    // width of 7 gives 71.42857, not 71. The limits apply afterwards, so with a maximum of 60 the
    // size would be 60.
    const float size =
        engine::Mathf::Clamp(static_cast<float>(gm->FONT_SIZE) / static_cast<float>(w),
                             static_cast<float>(gm->MIN_FONT_SIZE), static_cast<float>(gm->MAX_FONT_SIZE));
    if (WordSquareManager::Exists()) WordSquareManager::Instance()->UpdateFontSize(size);
    if (widthText) widthText->SetText("Width Board : " + std::to_string(w));
    if (caculatorText)
        caculatorText->SetText("Cal:Total/Width- " + std::to_string(gm->FONT_SIZE) + "/" + std::to_string(w) +
                               "=" + FormatNumber(size));
    return size;
}

// The setting is a reference into the GameManager and changes only if the text parses; otherwise
// the field is put back to the stored number.
void EditorFontPopup::Edit(TextInputField* field, int& setting) {
    if (!field) return;
    int value = 0;
    if (TextInputField::ParseInt(field->text(), value))
        setting = value;
    else
        field->SetTextWithoutNotify(std::to_string(setting));
    UpdateFontSize();
}

void EditorFontPopup::OnEventFontSizeChange() {
    if (GameManager* gm = GameManager::Instance()) Edit(fontSize, gm->FONT_SIZE);
}

void EditorFontPopup::OnEventMaxFontSizeChange() {
    if (GameManager* gm = GameManager::Instance()) Edit(maxFontSize, gm->MAX_FONT_SIZE);
}

void EditorFontPopup::OnEventMinFontSizeChange() {
    if (GameManager* gm = GameManager::Instance()) Edit(minFontSize, gm->MIN_FONT_SIZE);
}
