#include "localization/LanguageItem.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "localization/LanguageController.h"

void LanguageItem::Initialize(const LanguageObj& dataObject) {
    if (buttonWired_) return;
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick += [this] { OnEventLanguageClicked(); };
        buttonWired_ = true;
    }
}

void LanguageItem::Setup(const LanguageObj& dataObject, bool isExpanded) {
    languageData = dataObject;
    languageData.languageItem = this;
    if (icon) icon->sprite = dataObject.icon;
    if (languageNameText) languageNameText->SetText(dataObject.name);

    LanguageController* controller = LanguageController::Instance();
    if (!controller) {
        SetHighlight(false);
        return;
    }
    // The list holds copies of the rows; the controller's entries are the ones the switch reads.
    for (LanguageObj& entry : controller->languages)
        if (entry.languageItem == this) entry.languageItem = nullptr;
    if (Index >= 0 && Index < static_cast<int>(controller->languages.size()))
        controller->languages[static_cast<size_t>(Index)].languageItem = this;
    SetHighlight(dataObject.languageIndex == controller->CurrentLanguage());
}

void LanguageItem::Removed() {
    Unregister();
}

void LanguageItem::OnDestroy() {
    Unregister();
}

void LanguageItem::Unregister() {
    languageData.languageItem = nullptr;
    // The raw instance is cleared when the controller goes, so it is safe to read even at teardown.
    LanguageController* controller = LanguageController::instance;
    if (!controller || controller->IsDestroyed()) return;
    for (LanguageObj& entry : controller->languages)
        if (entry.languageItem == this) entry.languageItem = nullptr;
}

void LanguageItem::OnEventLanguageClicked() {
    LanguageController* controller = LanguageController::Instance();
    if (!controller) return;
    if (languageData.languageIndex == controller->CurrentLanguage()) return;
    controller->UpdateLanguage(languageData.languageIndex);  // clears the mark of the row it leaves
    SetHighlight(languageData.languageIndex == controller->CurrentLanguage());
}

void LanguageItem::SetHighlight(bool on) {
    if (highLightObj) highLightObj->SetActive(on);
}
