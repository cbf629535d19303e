/*
 * Builds the language list once from the controller's rows, then at each showing brings the
 * current language's row into view and refreshes the list.
 */
#include "localization/LanguagePopup.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "localization/LanguageController.h"

void LanguagePopup::Initialize() {
    // The handler doubles as the "already made" mark; the early returns below leave it null, so a
    // later call can try again and OnShowing does nothing meanwhile.
    if (expandableListHandler) return;
    if (!languageListContainer || !languageItemPrefab) {
        engine::Log::Error("[LanguagePopup] " + gameObject()->name +
                           " needs languageListContainer and languageItemPrefab; the list is not made");
        return;
    }
    LanguageController* controller = LanguageController::Instance();
    if (!controller) return;
    expandableListHandler = std::make_unique<ExpandableListHandler<LanguageObj>>(
        controller->LanguagesData(), languageItemPrefab, languageListContainer, languageScrollRect,
        expandAnimDuration);
    expandableListHandler->Setup();
}

void LanguagePopup::OnShowing(const Data& inData) {
    if (!expandableListHandler) return;
    LanguageController* controller = LanguageController::Instance();
    if (!controller) return;
    int current = controller->CurrentLanguage();
    // An index without a row skips the expansion but not the refresh: with 5 rows, 0 to 4 pass.
    if (current >= 0 && current < static_cast<int>(expandableListHandler->dataObjects.size()))
        expandableListHandler->ExpandListItem(current, 0);
    expandableListHandler->Refresh();
}

void LanguagePopup::OnDestroy() {
    // The list talks to its rows and scroll view when it goes: let it go while they are all there.
    expandableListHandler.reset();
}
