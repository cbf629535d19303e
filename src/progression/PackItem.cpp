/*
 * Binds a chapter row to its pack and moves level buttons between the shared pool and the row.
 * Setup derives the range and state; a tap opens or closes the row. Opening always goes through a
 * short timer that ends in PlaceLevelItems, while RemoveListLevelItem cancels that timer and parks
 * the buttons, so a row closed quickly is not filled afterwards.
 */
#include "progression/PackItem.h"

#include "data/LevelData.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "progression/LevelItem.h"
#include "progression/PrefabContainer.h"
#include "ui/ExpandableListBase.h"
#include "ui/SoundManager.h"
#include "base/Timer.h"

void PackItem::Setup(const PackData& pack, bool isExpanded) {
    GameManager* gm = GameManager::Instance();
    const LanguageInfor* language = gm ? gm->GetCurrentLanguage() : nullptr;
    if (!language) return;

    sb = language->languageData.chapter + " " + std::to_string(pack.index + 1);
    if (packNameText) packNameText->SetText(sb);
    // With ten levels to a pack, index 2 gives startLevel 20 and endLevel 30, shown as "21-30"
    // because the text counts from one.
    startLevel = GameManager::MAX_LEVEL_IN_PACK * pack.index;
    endLevel = startLevel + GameManager::MAX_LEVEL_IN_PACK;
    const int lastLevel = gm->dataInGame.lastLevel;
    // If lastLevel is 25, packs 0 and 1 are complete, pack 2 (20 to 29) is current and pack 3 is
    // locked. The three states exclude each other.
    isLocked = lastLevel < startLevel;
    current_ = startLevel <= lastLevel && lastLevel < endLevel;
    if (levelsText) levelsText->SetText(std::to_string(startLevel + 1) + "-" + std::to_string(endLevel));

    if (currentObj) currentObj->SetActive(current_);
    if (lockedObj) lockedObj->SetActive(isLocked);
    if (completeObj) completeObj->SetActive(!current_ && !isLocked);
    const engine::Color text = isLocked ? textColorLocked : textColorNormal;
    if (packNameText) packNameText->SetColor(text);
    if (levelsText) levelsText->SetColor(text);
    // The current chapter's badge wears the theme's colour.
    if (currentObj)
        if (const ThemeData* theme = gm->GetCurrentThemeData())
            if (auto* badge = currentObj->GetComponent<engine::Image>()) badge->SetColor(theme->colorButton);

    // Tests the row's own IsExpanded, not the isExpanded argument.
    if (current_ || IsExpanded) {
        RemoveListLevelItem();
        CreateListLevelItem();
    }
}

void PackItem::Removed() {
    RemoveListLevelItem();
}

void PackItem::OnEventClicked() {
    if (isLocked) return;
    ExpandableListBase* owner = list();
    if (!owner || owner->IsExpandingOrCollapsing) return;
    if (SoundManager::Exists()) SoundManager::instance->ButtonClickedSound();
    const bool wasOpen = IsExpanded;
    RemoveListLevelItem();
    if (wasOpen) {
        // A closed row is the row's own height in our list: closing collapses it.
        Collapse();
        IsExpanded = false;
        return;
    }
    CreateListLevelItem();
    if (!levelListContent) {
        engine::Log::Error("[PackItem] " + gameObject()->name + " has no level grid to open");
        return;
    }
    // The height is read at once, before the timer has placed a button, so it must not depend on
    // the buttons. PackRow gives the grid a fixed height.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(levelListContent);
    Expand(levelListContent->rect().height);
}

void PackItem::CreateListLevelItem() {
    Timer::StopSchedule(this);  // one pending creation at a time
    Timer::Schedule(this, CREATE_LEVEL_ITEMS_DELAY, [this] { PlaceLevelItems(); });
}

void PackItem::PlaceLevelItems() {
    ReturnLevelItems();
    GameManager* gm = GameManager::Instance();
    PrefabContainer* prefabs = PrefabContainer::Instance();
    if (!gm || !prefabs) return;
    const auto& levels = gm->GetAllLevel();
    for (int i = startLevel; i < endLevel; ++i) {
        // A short level list ends the row here; buttons already placed stay.
        if (i < 0 || i >= static_cast<int>(levels.size())) {
            engine::Log::Error("[PackItem] Chapter " +
                               std::to_string(startLevel / GameManager::MAX_LEVEL_IN_PACK + 1) +
                               " has no level " + std::to_string(i + 1) + " in the current language");
            break;
        }
        LevelItem* button = prefabs->RegisterLevelItem();
        if (!button) break;
        if (levelContainer) button->gameObject()->SetParent(levelContainer->gameObject());
        button->SetUp(levels[static_cast<size_t>(i)]);
        levelItems.push_back(button);
    }
}

void PackItem::RemoveListLevelItem() {
    Timer::StopSchedule(this);
    ReturnLevelItems();
}

void PackItem::ReturnLevelItems() {
    PrefabContainer* prefabs = PrefabContainer::Exists() ? PrefabContainer::instance : nullptr;
    engine::Scene* s = scene();
    for (LevelItem* button : levelItems) {
        // The row keeps raw pointers to buttons it does not own, so one that the scene no longer
        // has must be skipped.
        if (!s || !s->IsLive(button)) continue;
        engine::GameObject* o = button->gameObject();
        if (prefabs && prefabs->levelContainer) o->SetParent(prefabs->levelContainer);
        // Being inactive is what marks a button as idle for RegisterLevelItem; without this the
        // pool would keep making new ones.
        o->SetActive(false);
    }
    levelItems.clear();
}
