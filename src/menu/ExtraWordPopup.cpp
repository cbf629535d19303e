/*
 * Shows the extra words found so far and pays their bonus. Initialize makes a pool of word rows
 * and schedules the bonus texts; each showing sets those texts again, updates the counter, slider
 * and claim button from the game data, and refills the list from the pool. A claim hides the popup
 * and goes to GameManager::ExtraWordReward, directly or after a reward video. OnDestroy expires
 * the token that the delayed step checks.
 */
#include "menu/ExtraWordPopup.h"

#include <algorithm>

#include "ads/MobileAdsScript.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"
#include "localization/LanguageData.h"
#include "menu/ExtraWordItem.h"
#include "ui/PopupManager.h"
#include "base/Timer.h"

void ExtraWordPopup::Initialize() {
    if (extraWordsTextPool) return;
    if (!extraListContainer || !extraWordItemPrefab) {
        engine::Log::Error("[ExtraWordPopup] " + gameObject()->name +
                           " needs extraListContainer and extraWordItemPrefab; the word list is not made");
    } else {
        extraWordsTextPool = std::make_unique<ObjectPool>(
            extraWordItemPrefab, 1, extraListContainer->gameObject(), PoolBehaviour::GameObject);
    }
    // The popup itself is inactive until shown: the delayed step runs on the popup manager.
    std::weak_ptr<bool> alive = alive_;
    if (PopupManager* popups = PopupManager::Instance()) {
        // The timer belongs to another object and may fire after this popup is gone; the captured
        // token is tested before this is used.
        Timer::Schedule(popups, BONUS_TEXT_DELAY, [this, alive] {
            if (!alive.expired()) SetBonusTexts();
        });
    }
}

void ExtraWordPopup::SetBonusTexts() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const LanguageInfor* language = gm->GetCurrentLanguage();
    // Without a loaded language a default LanguageData supplies the texts, so the buttons still
    // get a label.
    const LanguageData texts = language ? language->languageData : LanguageData{};
    if (extraWordBonusText)
        extraWordBonusText->SetText(texts.claim + " +" + std::to_string(gm->GOLD_REWARD_EXTRA_WORD));
    if (extraWordDoubleBonusText)
        extraWordDoubleBonusText->SetText(texts.doubleTitle + " +" +
                                          std::to_string(gm->GOLD_REWARD_EXTRA_WORD * 2));
}

void ExtraWordPopup::OnShowing(const Data& inData) {
    HeaderHidingPopup::OnShowing(inData);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The language may have changed since the texts were set.
    SetBonusTexts();
    const std::vector<std::string>& words = gm->GetDataInGame().extraWordFound;
    const int n = static_cast<int>(words.size());
    const int m = gm->MAX_EXTRA_WORD_FOUND_EARN_GOLD;
    // Words found beyond a batch count towards the next one: the counter stops at a full batch
    // ("10/10", never "11/10").
    sb = std::to_string(m > 0 ? std::min(n, m) : n) + "/" + std::to_string(m);
    if (progressText) progressText->SetText(sb);
    if (buttonClaimObj) buttonClaimObj->SetActive(n >= m);
    if (progressSlider)
        progressSlider->SetFillAmount(m > 0 ? static_cast<float>(n) / static_cast<float>(m) : 1.0f);

    if (!extraWordsTextPool) return;
    // Rows of the previous showing go back first; otherwise its words would stay in the list
    // beside the new ones.
    extraWordsTextPool->ReturnAllObjectsToPool();
    for (const std::string& word : words) {
        engine::GameObject* o = extraWordsTextPool->GetObject();
        // Without a row from the pool the remaining words are left out, while the rows already set
        // up stay.
        if (!o) break;
        o->SetAsLastSibling();  // the list reads in stored order
        if (ExtraWordItem* item = o->GetComponent<ExtraWordItem>()) item->Setup(word, false);
    }
    if (extraListContainer) extraListContainer->MarkLayoutDirty();
}

void ExtraWordPopup::OnEventRewardExtraWord(bool doubleReward) {
    Hide(false);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (!doubleReward) {
        gm->ExtraWordReward(false);
        return;
    }
    // Doubled if the video runs to its end; closed early (or with no video to show) the bonus is paid
    // as the plain claim pays it.
    auto claim = [](bool doubled) {
        if (GameManager* gm = GameManager::Instance()) gm->ExtraWordReward(doubled);
    };
    if (MobileAdsScript* ads = MobileAdsScript::Instance())
        ads->ShowRewardBasedVideo([claim] { claim(true); }, [claim] { claim(false); });
    else
        claim(false);
}

// Reads the words back from the rows in child order. Inactive children are passed over, so a row
// waiting in the pool doesn't show up with an old word.
std::vector<std::string> ExtraWordPopup::ShownWords() const {
    std::vector<std::string> out;
    if (!extraListContainer) return out;
    engine::GameObject* list = extraListContainer->gameObject();
    for (int i = 0; i < list->childCount(); ++i) {
        engine::GameObject* child = list->GetChild(i);
        if (!child->activeSelf()) continue;
        if (ExtraWordItem* item = child->GetComponent<ExtraWordItem>(); item && item->extraText)
            out.push_back(item->extraText->text());
    }
    return out;
}

void ExtraWordPopup::OnDestroy() {
    // Dropping the sole shared owner expires the weak token, so a bonus-text step still pending
    // does nothing.
    alive_.reset();
    extraWordsTextPool.reset();
    HeaderHidingPopup::OnDestroy();
}
