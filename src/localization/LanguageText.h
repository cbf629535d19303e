#pragma once
// Binds the label on its object to one text of the current language. When created it takes the label
// and listens to the language controller's ChangeLanguage; when it starts it shows its text once, and
// again after every language change (also while its object is hidden, so it is right when shown).
//
//   auto* t = labelObject->AddComponent<LanguageText>();
//   t->languageType = LanguageType::close;
#include <memory>

#include <string>

#include "localization/LanguageType.h"
#include "base/MonoHandler.h"

namespace engine {
class Label;
}
class LanguageData;

class LanguageText : public MonoHandler {
  public:
    LanguageType languageType = LanguageType::play;
    engine::Label* languageText = nullptr;
    // A text that has no label key (one of LanguageData's added texts): shown instead of
    // languageType's when set.
    std::string LanguageData::*addedText = nullptr;

    void Awake() override;
    void Start() override;
    // Sets the label to the current language's text for languageType (or addedText); a key outside
    // 0..54, a missing label or no loaded language leave the label as it is.
    void UpdateLanguage();

    std::string TypeName() const override { return "LanguageText"; }

  private:
    bool Subscribe(bool warnWhenMissing);
    bool subscribed_ = false;
    // The controller's event may outlive this component: its listener checks this token first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
