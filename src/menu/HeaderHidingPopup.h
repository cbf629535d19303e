#pragma once
// A popup that hides every header button while it shows and gives the current screen its own set back
// when it hides (GameManager::ShowButtonsHeader({}) / ShowButtonHeaderScreen). The settings, tips,
// extra-word, font-tool and rate-us windows are all of this kind.
//
// Subclasses that fill themselves override OnShowing and call HeaderHidingPopup::OnShowing first;
// those that hide with extra steps override Hide(cancelled) and call HeaderHidingPopup::Hide.
#include "ui/Popup.h"

class HeaderHidingPopup : public Popup {
  public:
    void OnShowing(const Data& inData) override;
    using Popup::OnShowing;
    void Hide(bool cancelled) override;
    using Popup::Hide;

    std::string TypeName() const override { return "HeaderHidingPopup"; }
};
