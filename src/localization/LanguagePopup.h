#pragma once
// The language popup: a scrolling list with one row per interface language (the language controller's
// `languages`), the current one marked and scrolled into the middle of the view each time it shows.
// Tapping another row switches the language at once (LanguageItem).
//
// The scene sets the list's parts and the row template (the prefab container's language row) before
// the popup manager starts; the list is made once, when the popup framework initialises its popups.
#include <memory>

#include "localization/LanguageObj.h"
#include "ui/ExpandableListHandler.h"
#include "ui/Popup.h"
#include "ui/Template.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

class LanguagePopup : public Popup {
  public:
    engine::RectTransform* languageListContainer = nullptr;
    engine::ScrollRect* languageScrollRect = nullptr;
    float expandAnimDuration = 0.5f;
    std::unique_ptr<ExpandableListHandler<LanguageObj>> expandableListHandler;
    // The row template; its root carries a LanguageItem.
    Template languageItemPrefab;

    void Initialize() override;
    void OnShowing(const Data& inData) override;
    using Popup::OnShowing;
    void OnDestroy() override;

    std::string TypeName() const override { return "LanguagePopup"; }
};
