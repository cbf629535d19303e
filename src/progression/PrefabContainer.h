#pragma once
// The scene's holder of object templates, and the pool of level buttons that the pack rows share.
//
// Templates are set by the scene builders (each area fills the ones it defines); the level buttons
// are made from levelItemPrefab on demand and never destroyed. An idle button is inactive and parked
// under levelContainer; a button in use is active under the row that took it.
//
//   LevelItem* button = PrefabContainer::Instance()->RegisterLevelItem();
//   button->gameObject()->SetParent(rowLevelContainer);
#include <string>
#include <vector>

#include "base/SingletonComponent.h"
#include "ui/Template.h"

namespace engine {
class GameObject;
}

class LevelItem;

class PrefabContainer : public SingletonComponent<PrefabContainer> {
  public:
    Template wordHintTilePrefab;                   // word-list letter cell
    Template wordSquareObjPrefab;                  // board letter tile
    Template textMoveEffectPrefab;                 // flying letter
    Template starMoveEffectPrefab;                 // flying star
    Template goldMoveEffectPrefab;                 // flying gold coin
    Template calendarItemPrefab;                   // calendar day cell
    Template achievementItemPrefab;                // quest row
    Template highLightImage;                       // board highlight capsule
    Template textGameModeLine;                     // quote-mode text label
    Template effectHintPrefab;                     // hint sparkle
    Template rowContainerPrefab;                   // word-list row
    Template wordHintContainerPrefab;              // word-list entry
    engine::GameObject* levelContainer = nullptr;  // where idle level buttons are parked
    Template themeItemPrefab;                      // theme row
    Template languageItemPrefab;                   // language row
    Template levelItemPrefab;                      // level button
    std::vector<LevelItem*> levelItems;            // every level button ever made, in creation order

    // The first idle button in creation order, activated; a new one from levelItemPrefab (appended and
    // activated) when every button is in use. Null, with an error, when the template makes no
    // LevelItem. An idle button is one whose own object is inactive: a button under a row that is
    // hidden for a moment (a pooled list row) still belongs to that row.
    LevelItem* RegisterLevelItem();

    // Buttons in use (active).
    int CountInUse() const;

    std::string TypeName() const override { return "PrefabContainer"; }

  private:
    bool Live(const LevelItem* item) const;
};
