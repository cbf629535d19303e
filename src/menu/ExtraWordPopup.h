#pragma once
// The extra-word popup ("extraword"): the extra words found since the last claim (one pooled label
// each, oldest first), the progress towards the next batch ("7/10" and a bar), and, once a batch is
// complete, the claim: GOLD_REWARD_EXTRA_WORD gold at once, or twice that after a rewarded video
// watched to its end (nothing without a video).
#include <memory>
#include <string>

#include "menu/HeaderHidingPopup.h"
#include "ui/ObjectPool.h"
#include "ui/Template.h"

namespace engine {
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace engine

class ExtraWordPopup : public HeaderHidingPopup {
  public:
    static constexpr float BONUS_TEXT_DELAY = 0.1f;

    // ---- Fields, in order.
    engine::Image* progressSlider = nullptr;  // a filled image
    engine::GameObject* buttonClaimObj = nullptr;
    engine::Label* progressText = nullptr;
    engine::Label* extraWordBonusText = nullptr;
    engine::Label* extraWordDoubleBonusText = nullptr;
    engine::RectTransform* extraListContainer = nullptr;
    Template extraWordItemPrefab;  // root carries an ExtraWordItem
    std::unique_ptr<ObjectPool> extraWordsTextPool;
    std::string sb;

    // The label pool (made once, when the popup framework starts) and, 0.1 s later, the claim texts.
    void Initialize() override;
    void OnShowing(const Data& inData) override;
    using HeaderHidingPopup::OnShowing;
    // The claim buttons: the popup closes; the gold is paid at once, or doubled after a video.
    void OnEventRewardExtraWord(bool doubleReward);

    // "CLAIM +30" and "Double +60" in the current language.
    void SetBonusTexts();
    // The labels shown now, in order.
    std::vector<std::string> ShownWords() const;

    void OnDestroy() override;
    std::string TypeName() const override { return "ExtraWordPopup"; }

  private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
