#pragma once
// The screen "themes": every theme as a row of an expandable list, and the one place that applies a
// theme. UpdateTheme (the controller's UpdateTheme event) puts the theme's background on every image
// of themesImageGame, tints every image of imagesChangeColorTheme with its colour, moves the row
// highlight, recolours the progress fills of the rows in view and the word list, and saves.
//
// When the component is created it publishes its theme list as the controller's GetThemeDatas (in
// test mode with the short requirements 4, 7, 10, ... for every theme but the first and the last)
// and subscribes to UpdateTheme; when it starts it applies the saved theme.
//
// Other areas that tint their own elements listen to the controller's UpdateTheme too and read
// GetCurrentThemeData().
#include <memory>
#include <string>
#include <vector>

#include "data/ThemeData.h"
#include "ui/ExpandableListHandler.h"
#include "ui/ScreenObj.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace engine

class AdjustGridLayoutCellSize;

class ThemeScreenObj : public ScreenObj {
  public:
    std::vector<ThemeData> themesUnlockByLevel;          // the theme list, in theme order
    std::vector<std::string> backGrounds;                // one background sprite per theme
    std::vector<engine::Image*> themesImageGame;         // show the current background
    std::vector<engine::Image*> imagesChangeColorTheme;  // tinted with the current theme's colour
    engine::GameObject* themeContainer = nullptr;
    engine::RectTransform* themeListContainer = nullptr;
    engine::ScrollRect* themeScrollRect = nullptr;
    AdjustGridLayoutCellSize* supportDisplay = nullptr;  // optional
    float expandAnimDuration = 0.5f;
    std::unique_ptr<ExpandableListHandler<ThemeData>> expandableListHandler;

    // Requirement of theme i (1 <= i <= count - 2) in test mode.
    static int TestModeRequirement(int i) { return 4 + 3 * (i - 1); }

    void UpdateTheme(int position);

    void Show(bool back, bool immediate) override;
    void Back() override;
    void Hide(bool back, bool immediate) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "ThemeScreenObj"; }

  private:
    void CreateList();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
