/*
 * Shows one quest line as a list row and handles the claim of its reward. Setup draws the row from
 * a record it points to but does not own, and asks the popup for the quest text and whether the
 * line is finished. OnClickReward has the popup load the next tier into that same record, then
 * redraws the row while it folds, and pays the gold. prevClick blocks further claims until the row
 * unfolds; Collapsed and Removed put a row back into its resting state.
 */
#include "quests/AchievementItem.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"
#include "data/ThemeData.h"
#include "quests/AchievementScreenPopup.h"
#include "base/Timer.h"
#include "ui/UIAnimation.h"

namespace {

GameManager* Controller() {
    return GameManager::Exists() ? GameManager::instance : nullptr;
}

// The button tint of the current theme, or the game's default blue.
engine::Color ThemeColor() {
    if (GameManager* gm = Controller())
        if (const ThemeData* theme = gm->GetCurrentThemeData()) return theme->colorButton;
    return engine::Color::FromBytes(38, 114, 184);
}

}  // namespace

// The row's own transform stands in when no separate fold target is set, so callers need no null
// check.
engine::RectTransform* AchievementItem::FoldTarget() const {
    return foldTarget ? foldTarget : rectTransform();
}

void AchievementItem::Setup(AchievementData* const& dataObject, bool isExpanded) {
    data = dataObject;
    if (!data) return;
    // The row lives in its popup's list.
    AchievementScreenPopup* popup = gameObject()->GetComponentInParent<AchievementScreenPopup>();
    if (!popup) popup = AchievementScreenPopup::instance;
    const AchievementObject& tier = data->achievementObject;
    // Without a popup the line counts as unfinished and the quest text keeps its old value.
    const bool finished = popup && popup->IsLineFinished(*data);

    const engine::Color tint = ThemeColor();
    if (proccessImage) proccessImage->SetColor(tint);
    if (bkgButton) bkgButton->SetColor(tint);
    if (goldReward) goldReward->SetText(std::to_string(data->goldReward));
    if (achievementIcon) achievementIcon->sprite = data->achievementIcon;
    if (inforText && popup) inforText->SetText(popup->GetQuestInfor(tier));
    const int target = tier.numRequestComplete;
    const int shown = tier.ShownProgress();
    if (proccessText) proccessText->SetText(std::to_string(shown) + "/" + std::to_string(target));
    // 3 of 10 fills 0.3 of the bar. A target of zero or less shows a full bar and avoids the
    // division.
    if (proccessImage) proccessImage->SetFillAmount(target > 0 ? static_cast<float>(shown) / target : 1.0f);
    const bool claimable = tier.IsComplete() && !tier.clickedReward;
    if (buttonClaim) {
        buttonClaim->interactable = claimable;
        // A claim button that cannot claim yet sits back in the row.
        buttonClaim->gameObject()->GetOrAddComponent<engine::CanvasGroup>()->alpha = claimable ? 1.0f : 0.4f;
        buttonClaim->gameObject()->SetActive(!finished);
    }
    if (claimGlow) claimGlow->SetActive(claimable && !finished);
    if (completedObj) completedObj->SetActive(finished);
    if (rewardObj) rewardObj->SetActive(!finished);
}

// Running animations are removed first, or a fold still in progress would overwrite the height
// restored here. The width scale is kept, and clearing prevClick lets the row be claimed from
// again.
void AchievementItem::ResetFold() {
    UIAnimation::DestroyAllAnimations(FoldTarget()->gameObject());
    engine::RectTransform* rt = FoldTarget();
    rt->SetLocalScale({rt->localScale().x, 1});
    prevClick = false;
}

void AchievementItem::Collapsed() {
    ResetFold();
}

void AchievementItem::Removed() {
    // A pending unfold would otherwise still run on the removed row, animating it and drawing its
    // data again.
    Timer::StopSchedule(this);
    ResetFold();
    if (proccessImage) proccessImage->SetFillAmount(0);
}

void AchievementItem::OnClickReward() {
    if (prevClick || !data) return;
    AchievementScreenPopup* popup = gameObject()->GetComponentInParent<AchievementScreenPopup>();
    if (!popup) popup = AchievementScreenPopup::Instance();
    if (!popup) return;
    AchievementObject& tier = data->achievementObject;
    if (!tier.IsComplete() || tier.clickedReward) return;  // nothing to claim (the button was disabled)

    // Gold and start position are read before the next tier is loaded into the same record. With
    // tiers paying 20 and then 30, a later read could give 30 for the first.
    const int gold = data->goldReward;
    const engine::Vector2 from =
        buttonClaim ? buttonClaim->rectTransform()->position() : rectTransform()->position();

    tier.clickedReward = true;
    popup->LoadNextAchievement(*data);
    popup->SaveDataAchievement();
    popup->UpdateAchievement.Invoke();
    // Set after the event: if a listener resets this row, ResetFold would clear a flag set
    // earlier.
    prevClick = true;

    // The row folds away and back while it already shows the next tier.
    if (UIAnimation* fold = UIAnimation::ScaleY(FoldTarget(), 0, FOLD_TIME)) fold->Play();
    AchievementData* const current = data;
    Setup(current, IsExpanded);
    Timer::Schedule(this, UNFOLD_DELAY, [this] {
        if (UIAnimation* unfold = UIAnimation::ScaleY(FoldTarget(), 1, FOLD_TIME)) unfold->Play();
        prevClick = false;
        if (data) Setup(data, IsExpanded);  // the claim button follows the new tier
    });

    if (GameManager* gm = Controller())
        gm->EarnRewardGold(gold, from, REWARD_COINS);
    else
        engine::Log::Error("[AchievementItem] No game controller: the quest reward of " +
                           std::to_string(gold) + " gold is not paid");
}
