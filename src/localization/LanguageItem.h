#pragma once
// A row of the language popup's list: the language's flag and name, and a mark on the current
// language. Tapping a row of another language switches to it. A button on the row's root object is
// wired to OnEventLanguageClicked when the list first creates the row.
#include "localization/LanguageObj.h"
#include "ui/ExpandableListItem.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class LanguageItem : public ExpandableListItem<LanguageObj> {
  public:
    engine::Label* languageNameText = nullptr;
    engine::Image* icon = nullptr;
    engine::GameObject* highLightObj = nullptr;
    LanguageObj languageData;

    void Initialize(const LanguageObj& dataObject) override;
    // Shows the entry and registers this row as the entry's languageItem on the language controller.
    void Setup(const LanguageObj& dataObject, bool isExpanded) override;
    void Collapsed() override {}
    // The row leaves the view: the entry no longer has a row.
    void Removed() override;
    void OnDestroy() override;

    // The row's button: a language other than the current one becomes current.
    void OnEventLanguageClicked();
    // Shows or hides the selection mark.
    void SetHighlight(bool on);

    std::string TypeName() const override { return "LanguageItem"; }

  private:
    void Unregister();
    bool buttonWired_ = false;
};
