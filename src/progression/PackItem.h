#pragma once
// One chapter row of the levels screen: "CHAPTER N", its level range, and whether it is locked,
// current or complete (from the player's last level alone). Tapping an unlocked row opens it with
// its ten level buttons, or closes it when it is open; taps while the list animates are ignored.
//
// The row takes its buttons from PrefabContainer's pool 0.01 s after it asks for them and gives them
// back when the player closes it, when it leaves the view and before it takes new ones, so a row
// never holds more than its ten and never takes a button another row is showing. The current chapter's row
// refills its buttons on every set-up (it is the one opened when the screen shows); a row that the
// list binds while it is open refills too, so an open row always shows its own levels.
#include <string>
#include <vector>

#include "data/PackData.h"
#include "engine/Math.h"
#include "ui/ExpandableListItem.h"

namespace engine {
class GameObject;
class Label;
class RectTransform;
}  // namespace engine

class LevelItem;

class PackItem : public ExpandableListItem<PackData> {
  public:
    // Seconds between asking for the level buttons and placing them.
    static constexpr float CREATE_LEVEL_ITEMS_DELAY = 0.01f;

    engine::Label* packNameText = nullptr;
    engine::Label* levelsText = nullptr;
    engine::RectTransform* levelContainer = nullptr;    // the level buttons go here
    engine::RectTransform* levelListContent = nullptr;  // the level grid; its height is the open extra height
    engine::Color textColorLocked = engine::Color::White();
    engine::Color textColorNormal = engine::Color::White();
    engine::GameObject* lockedObj = nullptr;
    engine::GameObject* currentObj = nullptr;
    engine::GameObject* completeObj = nullptr;
    std::vector<LevelItem*> levelItems;
    std::string sb;
    bool isLocked = false;
    int startLevel = 0;
    int endLevel = 0;  // the row covers startLevel <= level < endLevel

    void Initialize(const PackData& dataObject) override {}
    void Setup(const PackData& dataObject, bool isExpanded) override;
    void Collapsed() override {}
    void Removed() override;

    void OnEventClicked();
    void CreateListLevelItem();
    void RemoveListLevelItem();

    bool isCurrent() const { return current_; }

    std::string TypeName() const override { return "PackItem"; }

  private:
    // Parks the buttons (without cancelling a pending creation).
    void ReturnLevelItems();
    void PlaceLevelItems();
    bool current_ = false;
};
