/*
 * Lends out level buttons, with the object's active flag as the only record of whether a button is
 * in use. RegisterLevelItem reuses the first live inactive button and builds one only when it
 * finds none; whoever takes a button gives it back by deactivating it. CountInUse reads the same
 * flag.
 */
#include "progression/PrefabContainer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "progression/LevelItem.h"

bool PrefabContainer::Live(const LevelItem* item) const {
    return item && scene() && scene()->IsLive(item) && !item->gameObject()->IsDestroyed();
}

LevelItem* PrefabContainer::RegisterLevelItem() {
    for (LevelItem* item : levelItems) {
        if (!Live(item) || item->gameObject()->activeSelf()) continue;
        item->gameObject()->SetActive(true);
        return item;
    }
    if (!levelItemPrefab) {
        engine::Log::Error("[PrefabContainer] No level button template: no level button can be made");
        return nullptr;
    }
    engine::GameObject* parent = levelContainer ? levelContainer : gameObject();
    engine::GameObject* object = levelItemPrefab(parent);
    LevelItem* item = object ? object->GetComponent<LevelItem>() : nullptr;
    if (!item) {
        engine::Log::Error("[PrefabContainer] The level button template makes no LevelItem");
        // An object without a LevelItem cannot enter the pool, so it is destroyed rather than left
        // in the scene.
        if (object) engine::GameObject::Destroy(object);
        return nullptr;
    }
    levelItems.push_back(item);
    object->SetActive(true);
    return item;
}

int PrefabContainer::CountInUse() const {
    int n = 0;
    for (const LevelItem* item : levelItems)
        if (Live(item) && item->gameObject()->activeSelf()) ++n;
    return n;
}
