#pragma once
// One row of the quest list: the quest's icon and text, its progress bar with "shown/target", the gold
// it pays and the claim button, enabled once the tier is complete. Claiming pays the gold as three
// coins flying from the button to the gold counter, moves the line to its next tier and plays a quick
// fold of the row (0.2 s down, back up after 0.23 s) while the new tier appears; clicks during the
// fold are ignored. A finished line shows completedObj in place of the claim button.
#include "quests/AchievementData.h"
#include "ui/ExpandableListItem.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace engine

class AchievementItem : public ExpandableListItem<AchievementData*> {
  public:
    static constexpr float FOLD_TIME = 0.2f;
    static constexpr float UNFOLD_DELAY = 0.23f;
    static constexpr int REWARD_COINS = 3;

    engine::Label* inforText = nullptr;
    engine::Label* proccessText = nullptr;
    engine::Label* goldReward = nullptr;
    engine::Image* proccessImage = nullptr;  // filled progress bar
    engine::Image* bkgButton = nullptr;
    engine::Button* buttonClaim = nullptr;
    engine::Image* achievementIcon = nullptr;
    bool prevClick = false;  // a claim animation is running
    AchievementData* data = nullptr;
    // Optional parts: the mark of a finished line, the reward block (hidden once finished), the part
    // that folds (the row itself when not set) and the glow of a claimable row.
    engine::GameObject* completedObj = nullptr;
    engine::GameObject* rewardObj = nullptr;
    engine::RectTransform* foldTarget = nullptr;
    engine::GameObject* claimGlow = nullptr;  // shown behind a claim button that can claim

    void Setup(AchievementData* const& dataObject, bool isExpanded) override;
    void Collapsed() override;
    void Removed() override;
    // The claim button.
    void OnClickReward();

    std::string TypeName() const override { return "AchievementItem"; }

  private:
    engine::RectTransform* FoldTarget() const;
    void ResetFold();
};
