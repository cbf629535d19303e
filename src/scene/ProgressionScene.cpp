#include "scene/ProgressionScene.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"
#include "data/LevelData.h"
#include "engine/Scene.h"
#include "progression/LevelItem.h"
#include "progression/LevelsScreenObj.h"
#include "progression/PrefabContainer.h"
#include "progression/ProgressionTemplates.h"
#include "progression/RewardPopup.h"
#include "progression/ThemeList.h"
#include "progression/ThemeScreenObj.h"
#include "progression/WinPopup.h"
#include "scene/CoverFit.h"
#include "scene/SceneContext.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "ui/TemplateHelpers.h"

namespace {

ThemeList LoadThemes(engine::Engine* engine) {
    ThemeList list;
    std::string error = "the resource \"themes\" is missing";
    std::optional<std::string> text =
        engine ? engine->resources.LoadText(ThemeList::RESOURCE_PATH) : std::nullopt;
    if (text && ThemeList::Read(*text, list, error)) return list;
    engine::Log::Error("[ProgressionScene] Theme list: " + error + "; the game has one free theme");
    ThemeEntry fallback;
    fallback.data.name = "Classic";
    fallback.data.levelRequestUnlockTheme = 0;
    fallback.data.themeIndex = 0;
    fallback.data.colorButton = engine::Color::FromBytes(57, 111, 246);
    fallback.palette.colorButton = fallback.data.colorButton;
    list.themes = {fallback};
    return list;
}

// The image on the background layer that shows the theme's picture.
engine::Image* ThemePicture(SceneContext& ctx) {
    if (!ctx.background) return nullptr;
    if (engine::GameObject* picture = ctx.background->Find("ThemePicture"))
        if (auto* image = picture->GetComponent<engine::Image>()) return image;
    engine::GameObject* picture = engine::GameObject::Create("ThemePicture", ctx.background);
    engine::Image* image = TemplateHelpers::AddImage(picture, "", engine::Color::White());
    picture->AddComponent<CoverFit>();
    return image;
}

}  // namespace

void BuildProgression(SceneContext& ctx) {
    GameManager* gm = ctx.gm;
    if (!gm || !ctx.screens || !ctx.popups) {
        engine::Log::Error(
            "[ProgressionScene] The controller, the screen manager and the popup manager must exist first");
        return;
    }
    const ThemeList themes = LoadThemes(ctx.engine);

    // The template holder and the parking place of idle level buttons.
    engine::GameObject* holder = engine::GameObject::Create("PrefabContainer", ctx.canvas);
    auto* prefabs = holder->AddComponent<PrefabContainer>();
    engine::GameObject* parking =
        engine::GameObject::Create("LevelButtons", ctx.templates ? ctx.templates : holder);
    if (!ctx.templates) parking->SetActive(false);
    prefabs->levelContainer = parking;
    prefabs->levelItemPrefab = [](engine::GameObject* p) { return ProgressionTemplates::LevelButton(p); };
    prefabs->themeItemPrefab = [](engine::GameObject* p) { return ProgressionTemplates::ThemeRow(p); };

    // Screens (made inactive and woken at the end, so that the themes screen publishes the theme list
    // and listens to UpdateTheme before the controller's start-up applies the saved theme).
    LevelsScreenObj* levels = ProgressionTemplates::LevelsScreen(ctx.screensRoot);
    ThemeScreenObj* themeScreen = ProgressionTemplates::ThemesScreen(ctx.screensRoot);
    themeScreen->themesUnlockByLevel = themes.Records();
    themeScreen->backGrounds = themes.Backgrounds();
    if (engine::Image* picture = ThemePicture(ctx)) themeScreen->themesImageGame.push_back(picture);
    ctx.screens->screens.push_back(levels);
    ctx.screens->screens.push_back(themeScreen);

    // Popups.
    WinPopup* win = ProgressionTemplates::Win(ctx.popupsRoot);
    RewardPopup* reward = ProgressionTemplates::Reward(ctx.popupsRoot);
    themeScreen->imagesChangeColorTheme.push_back(win->progressSliderTheme);
    // The popups' cards and the level buttons follow the theme.
    std::vector<engine::Image*> cards;
    for (engine::GameObject* root : {win->gameObject(), reward->gameObject()})
        for (const char* name : {"ChapterProgress", "ThemeProgress", "Quote", "Card"})
            if (engine::GameObject* card = root->FindDescendant(name))
                if (engine::GameObject* face = card->Find("Face"))
                    if (auto* image = face->GetComponent<engine::Image>()) cards.push_back(image);
    const engine::Color cardBase = cards.empty() ? engine::Color::White() : cards.front()->color();
    engine::Image* backdrop = nullptr;
    if (engine::GameObject* dim = win->gameObject()->Find("Dim"))
        backdrop = dim->GetComponent<engine::Image>();
    const engine::Color backdropBase = backdrop ? backdrop->color() : engine::Color::White();
    ctx.themeLook.push_back([cards, cardBase, backdrop, backdropBase, gm](const ThemePalette& palette) {
        for (engine::Image* card : cards)
            card->SetColor(engine::Color::Lerp(cardBase, palette.colorButtonDark, 0.45f));
        if (backdrop)
            backdrop->SetColor(
                engine::Color::Lerp(backdropBase, palette.colorButtonDark, 0.3f).WithAlpha(backdropBase.a));
        // The level buttons: those to come take these colours, those made already take them now.
        gm->levelsColor = {palette.levelOdd, palette.levelEven};
        engine::Scene* scene = gm->scene();
        if (!scene) return;
        for (LevelItem* item : scene->FindObjectsOfType<LevelItem>(true))
            if (item->levelIcon && item->levelData)
                item->levelIcon->SetColor(item->levelData->ID % 2 != 0 ? palette.levelOdd
                                                                       : palette.levelEven);
    });
    ctx.popups->popupInfos.push_back({"win", win});
    ctx.popups->popupInfos.push_back({"reward", reward});
    gm->winPopup = win->gameObject();

    // The theme list reaches the controller before its start-up, whatever wakes first.
    gm->GetThemeDatas = themeScreen->themesUnlockByLevel;
    // Theme names follow the interface language (the controller raises ChangeLanguage at start-up
    // with the saved language and after every switch).
    gm->ChangeLanguage.AddListener([gm, themeScreen, themes] {
        const int language = gm->dataInGame.currentLanguage;
        themes.ApplyLanguage(themeScreen->themesUnlockByLevel, language);
        themes.ApplyLanguage(gm->GetThemeDatas, language);
    });
    levels->gameObject()->SetActive(true);
    themeScreen->gameObject()->SetActive(true);
}

void ConnectThemeLook(SceneContext& ctx) {
    GameManager* gm = ctx.gm;
    if (!gm || ctx.themeLook.empty()) return;
    // The list BuildProgression read (and logged about when it could not); unreadable, the look keeps
    // its colours.
    ThemeList list;
    std::string error;
    std::optional<std::string> text =
        ctx.engine ? ctx.engine->resources.LoadText(ThemeList::RESOURCE_PATH) : std::nullopt;
    if (!text || !ThemeList::Read(*text, list, error)) return;
    std::vector<ThemePalette> palettes;
    for (const ThemeEntry& entry : list.themes) palettes.push_back(entry.palette);
    auto look =
        std::make_shared<std::vector<std::function<void(const ThemePalette&)>>>(std::move(ctx.themeLook));
    ctx.themeLook.clear();
    auto apply = [palettes, look](int position) {
        if (position < 0 || position >= static_cast<int>(palettes.size())) return;
        for (const auto& part : *look) part(palettes[static_cast<size_t>(position)]);
    };
    gm->UpdateTheme.AddListener(apply);
    // A first start changes no theme: the look takes the record's once the controller has started.
    ctx.afterStart.push_back([gm, apply] { apply(gm->dataInGame.currentTheme); });
}
