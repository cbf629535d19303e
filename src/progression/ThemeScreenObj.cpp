/*
 * Owns the theme records and applies a theme to the game's images. Awake hands a copy of the
 * records to the GameManager and subscribes to its theme event; Start then applies the saved
 * theme, and later events go through the same UpdateTheme. That method swaps backgrounds and
 * tints, moves the highlight between rows and saves the choice. The list of rows is built at the
 * first Show and refreshed at later ones.
 */
#include "progression/ThemeScreenObj.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "progression/AdjustGridLayoutCellSize.h"
#include "progression/PrefabContainer.h"
#include "progression/ThemeItem.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "wordlist/WordHintTileManager.h"

void ThemeScreenObj::Awake() {
    ScreenObj::Awake();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Skips the first and the last theme: with six themes, 1 to 4 get a test requirement, and with
    // two or fewer none do. It has to happen before the records are copied to the GameManager
    // below, or the two lists would disagree.
    if (gm->testMode) {
        const int count = static_cast<int>(themesUnlockByLevel.size());
        for (int i = 1; i <= count - 2; ++i)
            themesUnlockByLevel[static_cast<size_t>(i)].levelRequestUnlockTheme = TestModeRequirement(i);
    }
    // A mismatch is only logged, yet the rest of the code uses themeIndex as a position, so such a
    // theme would be looked up in another one's place.
    for (size_t i = 0; i < themesUnlockByLevel.size(); ++i)
        if (themesUnlockByLevel[i].themeIndex != static_cast<int>(i))
            engine::Log::Error("[ThemeScreenObj] Theme \"" + themesUnlockByLevel[i].name + "\" at position " +
                               std::to_string(i) + " has themeIndex " +
                               std::to_string(themesUnlockByLevel[i].themeIndex));
    // This is a copy: later changes to one list do not reach the other, which is why a ThemeItem
    // registers itself in both.
    gm->GetThemeDatas = themesUnlockByLevel;
    // The listener holds a bare `this`, so it also carries a weak pointer to alive_. Once
    // OnDestroy resets alive_, a late event finds it expired and does not touch the screen.
    std::weak_ptr<bool> alive = alive_;
    gm->UpdateTheme.AddListener([this, alive](int position) {
        if (!alive.expired()) UpdateTheme(position);
    });
}

void ThemeScreenObj::Start() {
    if (GameManager* gm = GameManager::Instance()) UpdateTheme(gm->dataInGame.currentTheme);
}

void ThemeScreenObj::OnDestroy() {
    alive_.reset();
    expandableListHandler.reset();
}

// An index outside the list falls back to the first theme, and that is also what gets stored: with
// five themes, position 7 applies and saves 0.
void ThemeScreenObj::UpdateTheme(int position) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int count = static_cast<int>(themesUnlockByLevel.size());
    if (count == 0) {
        engine::Log::Error("[ThemeScreenObj] No themes: theme " + std::to_string(position) +
                           " cannot be applied");
        return;
    }
    if (position < 0 || position >= count) {
        engine::Log::Error("[ThemeScreenObj] No theme " + std::to_string(position) + " among " +
                           std::to_string(count) + "; the first theme is applied");
        position = 0;
    }
    // Read before currentTheme is overwritten below. The old row is switched off before the new
    // one is switched on, so applying the same theme again, as Start does, still ends highlighted.
    const int previous = gm->dataInGame.currentTheme;
    if (previous >= 0 && previous < count)
        if (ThemeItem* row = themesUnlockByLevel[static_cast<size_t>(previous)].themeItem)
            row->VisibleHighLight(false);

    // Without a picture for this theme the images keep the one they have, while the tint and the
    // rest still change.
    const std::string background = position < static_cast<int>(backGrounds.size())
                                       ? backGrounds[static_cast<size_t>(position)]
                                       : std::string();
    if (background.empty())
        engine::Log::Warning("[ThemeScreenObj] Theme " + std::to_string(position) +
                             " has no background picture");
    for (engine::Image* image : themesImageGame)
        if (image && !background.empty()) image->sprite = background;
    const engine::Color tint = themesUnlockByLevel[static_cast<size_t>(position)].colorButton;
    // Keeps each image's own alpha, so translucent images stay translucent under the new tint.
    for (engine::Image* image : imagesChangeColorTheme)
        if (image) image->SetColor(tint.WithAlpha(image->color().a));

    // Set before the rows recolour, because ChangeColorProgressImage asks the GameManager for the
    // current theme.
    gm->dataInGame.currentTheme = position;
    if (ThemeItem* row = themesUnlockByLevel[static_cast<size_t>(position)].themeItem)
        row->VisibleHighLight(true);
    for (ThemeData& theme : themesUnlockByLevel)
        if (theme.themeItem) theme.themeItem->ChangeColorProgressImage();
    if (WordHintTileManager::Exists()) WordHintTileManager::instance->UpdateColor();
    gm->SaveData(false);
}

// When the template or container is missing the handler stays null, so the next Show tries again.
void ThemeScreenObj::CreateList() {
    PrefabContainer* prefabs = PrefabContainer::Instance();
    if (!prefabs || !prefabs->themeItemPrefab || !themeListContainer) {
        engine::Log::Error(
            "[ThemeScreenObj] No theme row template or list container: the themes cannot be listed");
        return;
    }
    expandableListHandler = std::make_unique<ExpandableListHandler<ThemeData>>(
        themesUnlockByLevel, prefabs->themeItemPrefab, themeListContainer, themeScrollRect,
        expandAnimDuration);
    // Attached before Setup, so that rows made there already know their screen when they register
    // in its records.
    expandableListHandler->OnItemCreated += [this](ExpandableListItem<ThemeData>* row) {
        if (auto* item = dynamic_cast<ThemeItem*>(row)) item->screen = this;
    };
    expandableListHandler->Setup();
    if (supportDisplay) supportDisplay->OnScreenChangedUpdate();
}

void ThemeScreenObj::Show(bool back, bool immediate) {
    if (GameManager* gm = GameManager::Instance()) gm->ShowButtonsHeader({0});
    if (expandableListHandler) {
        // The records may have changed since the list copied them (test mode, reloads).
        expandableListHandler->dataObjects = themesUnlockByLevel;
        expandableListHandler->Refresh();
    } else {
        CreateList();
    }
    ScreenObj::Show(back, immediate);
}

void ThemeScreenObj::Hide(bool back, bool immediate) {
    if (GameManager* gm = GameManager::Instance()) gm->ShowHeaderInfor({""});
    ScreenObj::Hide(back, immediate);
}

// With no popup open, Back leads to the menu. Otherwise only the last opened popup matters:
// "freegold" is handed to the GameManager, "win" ignores Back, and any other is hidden while the
// screen stays.
void ThemeScreenObj::Back() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups || !popups->IsPopupOpen()) {
        if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show("menu");
        return;
    }
    const std::string top = popups->LastPopupOpen();
    if (top == "freegold") {
        if (GameManager* gm = GameManager::Instance()) gm->OnEventOpenWindowFreeGold(true);
    } else if (top != "win") {
        popups->Hide();
    }
}
