#pragma once
// One row of the themes screen: the theme's picture and name, locked (with the number of wins it
// needs), unlocked or current (highlighted), and the progress towards it when it is the theme being
// earned. Tapping an unlocked theme makes it current; a tap on a locked theme pulses its requirement
// note; taps on the current theme and on the coming-soon entry do nothing.
//
// While a row shows a theme, the screen's record of that theme points back at the row (themeItem),
// so that a theme change can move the highlight and recolour the progress fills of the rows in view.
#include <string>
#include <vector>

#include "data/ThemeData.h"
#include "ui/ExpandableListItem.h"

namespace engine {
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace engine

class ThemeScreenObj;

class ThemeItem : public ExpandableListItem<ThemeData> {
  public:
    // The requirement note's pulse.
    static constexpr float REQUEST_PULSE_SCALE = 1.2f;
    static constexpr float REQUEST_PULSE_TIME = 0.3f;

    engine::GameObject* lockedObj = nullptr;
    engine::GameObject* themeNameLockedObj = nullptr;
    engine::GameObject* highLightObj = nullptr;
    // Optional: a check on the selected theme, shown and hidden with highLightObj (the frame alone
    // is a thin cue).
    engine::GameObject* selectedMark = nullptr;
    engine::GameObject* themeNameUnLockObj = nullptr;
    engine::GameObject* progressThemeObj = nullptr;
    engine::Image* bkg = nullptr;            // the theme's picture
    engine::Image* progressTheme = nullptr;  // the progress fill
    engine::RectTransform* levelRequestContainer = nullptr;
    engine::Label* levelRequestText = nullptr;
    engine::Label* themeNameText = nullptr;
    engine::Label* themeNameLockedText = nullptr;
    bool isLocked = false;
    ThemeData themeData;
    // The "in use" badge shown with the highlight, its label and its text by language index.
    engine::GameObject* inUseObj = nullptr;
    engine::Label* inUseText = nullptr;
    std::vector<std::string> inUseTexts;
    // The screen whose records point back at this row (set when the list makes the row).
    ThemeScreenObj* screen = nullptr;

    void Initialize(const ThemeData& dataObject) override {}
    void Setup(const ThemeData& dataObject, bool isExpanded) override;
    void Collapsed() override {}
    void Removed() override;

    void ChangeColorProgressImage();
    void VisibleHighLight(bool visible);
    void OnEventThemeClicked();
    void ProgressFillTheme();

    std::string TypeName() const override { return "ThemeItem"; }

  private:
    ThemeData* Record() const;
};
