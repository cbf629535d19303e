// The controller's gold operations and the small presentation routines that many screens share: the
// header, the progress-bar fill, the pulse and the coin flights to the gold counter.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "ads/MobileAdsScript.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/GameManager.h"
#include "ui/EffectManager.h"
#include "ui/GoldMoveEffect.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "ui/SoundManager.h"
#include "base/Timer.h"
#include "ui/UIAnimation.h"

namespace {

constexpr float kEarnCoinQuestDelay = 0.02f;
constexpr float kCoinInterval = 0.22f;
constexpr float kShortGoldPulseScale = 1.2f;
constexpr float kShortGoldPulseTime = 0.3f;
constexpr float kLandingPulseScale = 1.23f;
constexpr float kLandingPulseTime = 0.07f;
constexpr float kSliderTime = 0.6f;
constexpr float kSliderActionDelay = 0.02f;
constexpr const char* kFreeGoldPopup = "freegold";
constexpr const char* kWinPopup = "win";
// The header element of the gold counter, and how long it stays after the last coin landed in it
// when it was shown only for the coins.
constexpr size_t kGoldCounter = 2;
constexpr float kGoldCounterLinger = 0.5f;
constexpr float kCoinCheckInterval = 0.1f;

// The scene's sound player, when it has one (no warning when it has none: tests and tools run without).
SoundManager* Sounds() {
    return SoundManager::Exists() ? SoundManager::instance : nullptr;
}

ScreenObjManager* Screens() {
    return ScreenObjManager::Exists() ? ScreenObjManager::instance : ScreenObjManager::Instance();
}

// Whether the win popup shows: its object when the scene gave it to the controller, else the popup
// registered as "win".
bool WinPopupActive(engine::GameObject* winPopup) {
    if (winPopup) return winPopup->activeSelf();
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return false;
    for (const PopupInfo& info : popups->popupInfos)
        if (info.popupId == kWinPopup && info.popup) return info.popup->gameObject()->activeSelf();
    return false;
}

// Whether a gold coin is on its way to the counter.
bool CoinsInFlight(const GameManager* gm) {
    engine::Scene* scene = gm->scene();
    if (!scene) return false;
    for (GoldMoveEffect* coin : scene->FindObjectsOfType<GoldMoveEffect>())
        if (coin->isUpdate) return true;
    return false;
}

// The gold counter shows for coins while the header has it hidden (the win sequence empties the
// header while the last word's gold is still flying): once no coin is in flight any more, after a
// moment, it goes again unless the header was asked for a set since.
engine::Routine HideGoldCounterAfterCoins(GameManager* gm, uint64_t request, float firstWait) {
    co_await engine::Wait(firstWait);
    for (;;) {
        while (CoinsInFlight(gm)) co_await engine::Wait(kCoinCheckInterval);
        co_await engine::Wait(kGoldCounterLinger);
        if (!CoinsInFlight(gm)) break;
    }
    if (request != gm->HeaderRequests() || gm->buttonsHeader.size() <= kGoldCounter) co_return;
    if (engine::GameObject* counter = gm->buttonsHeader[kGoldCounter]) counter->SetActive(false);
}

}  // namespace

void GameManager::UpdateGold(int value, bool useSound) {
    if (value > 0) {
        Timer::Schedule(this, kEarnCoinQuestDelay,
                        [this, value] { SetAchievement(AchievementsType::EARN_COIN, value); });
        if (useSound)
            if (SoundManager* sounds = Sounds()) sounds->SoundPlayOneShot("gold_earn");
    }
    dataInGame.gold = DataInGame::AddCount(dataInGame.gold, value);  // saturates, never overflows
    if (goldText) goldText->SetText(std::to_string(dataInGame.gold));
    SaveData(false);
}

bool GameManager::CanBuy(int value) {
    if (dataInGame.gold >= value) return true;
    if (goldContainer) StartRoutine(ScaleAnimation(goldContainer, kShortGoldPulseScale, kShortGoldPulseTime));
    return false;
}

void GameManager::EarnRewardGold(int total, engine::Vector2 position, int count) {
    StartRoutine(ShowGoldReward(total, position, count));
}

engine::Routine GameManager::ShowGoldReward(int total, engine::Vector2 position, int count) {
    std::vector<int> coins;
    if (count == 1) {
        coins = {total};
    } else {
        const int a = total / 3;
        const int b = total / 3;
        coins = {a, b, total - a - b};
    }
    // The coins land in a counter that shows.
    if (buttonsHeader.size() > kGoldCounter) {
        engine::GameObject* counter = buttonsHeader[kGoldCounter];
        if (counter && !counter->activeSelf()) {
            counter->SetActive(true);
            StartRoutine(HideGoldCounterAfterCoins(this, headerRequests_,
                                                   kCoinInterval * static_cast<float>(coins.size())));
        }
    }
    for (size_t i = 0; i < coins.size(); ++i) {
        if (i > 0) co_await engine::Wait(kCoinInterval);
        EffectManager* effects =
            EffectManager::Exists() ? EffectManager::instance : EffectManager::Instance();
        GoldMoveEffect* coin = effects ? effects->RegisterGoldMove() : nullptr;
        if (!coin) {
            // No coin to fly: the gold is still paid, as if it had landed.
            engine::Log::Error("[GameManager] No gold coin effect: " + std::to_string(coins[i]) +
                               " gold paid without its flight");
            GoldMoveEffectUpdateGold(coins[i]);
            continue;
        }
        coin->GetRect()->SetPosition(position);
        // A reused coin still carries the landing handler of its last flight (the controller is the
        // only listener of its coins): it is attached afresh, so it runs once per landing.
        coin->updateGold.RemoveAllListeners();
        coin->updateGold.AddListener([this](int value) { GoldMoveEffectUpdateGold(value); });
        const engine::Vector2 target = goldIconPoint ? goldIconPoint->position() : engine::Vector2{};
        coin->Move(target, coins[i]);
    }
}

void GameManager::GoldMoveEffectUpdateGold(int obj) {
    UpdateGold(obj, true);
    if (effEarnGold) {
        effEarnGold->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        effEarnGold->Play();
    }
    if (goldIconPoint) StartRoutine(ScaleAnimation(goldIconPoint, kLandingPulseScale, kLandingPulseTime));
}

// ---------------------------------------------------------------------------------------------------
// Free gold.

void GameManager::OnEventOpenWindowFreeGold(bool close) {
    PopupManager* popups = PopupManager::Instance();
    if (close) {
        ShowButtonHeaderScreen();
        if (popups) popups->Hide();
        return;
    }
    if (!popups) {
        engine::Log::Error("[GameManager] No popup manager: the free gold popup \"freegold\" cannot open");
        return;
    }
    popups->Hide();
    ShowButtonsHeader({});
    popups->Show(kFreeGoldPopup);
}

void GameManager::OnEventEarnFreeGold() {
    if (MobileAdsScript* ads = MobileAdsScript::Instance()) {
        ads->ShowRewardBasedVideo([this] {
            const engine::Vector2 from = freeGoldPoint ? freeGoldPoint->position() : engine::Vector2{};
            StartRoutine(ShowGoldReward(GOLD_REWARD_FREE_COIN, from, 3));
        });
    } else {
        engine::Log::Warning("[GameManager] No ads controller: no free gold video");
    }
    OnEventOpenWindowFreeGold(true);
}

// ---------------------------------------------------------------------------------------------------
// Extra words.

void GameManager::ExtraWordReward(bool doubleReward) {
    EarnRewardExtraWord(doubleReward);
    const auto paid = static_cast<size_t>(std::max(0, MAX_EXTRA_WORD_FOUND_EARN_GOLD));
    const auto dropRuntime = std::min(paid, extraWordsFound.size());
    extraWordsFound.erase(extraWordsFound.begin(), extraWordsFound.begin() + static_cast<long>(dropRuntime));
    const auto dropSaved = std::min(paid, dataInGame.extraWordFound.size());
    dataInGame.extraWordFound.erase(dataInGame.extraWordFound.begin(),
                                    dataInGame.extraWordFound.begin() + static_cast<long>(dropSaved));
    ShowExtraInfor();
    SaveData(true);
    CheckEarnRewardExtraWord();
}

// ---------------------------------------------------------------------------------------------------
// Presentation routines.

engine::Routine GameManager::AnimationProgressSlider(engine::Image* processImage, float fillAmount,
                                                     float smoothSpeed, std::function<void()> action,
                                                     float waitTimeBegin) {
    co_await engine::Wait(waitTimeBegin);
    float elapsed = 0;
    while (elapsed <= kSliderTime) {
        elapsed += engine::Time::deltaTime();
        if (processImage)
            processImage->SetFillAmount(
                engine::Mathf::MoveTowards(processImage->fillAmount(), fillAmount, smoothSpeed));
        co_await engine::NextFrame();
    }
    if (processImage) processImage->SetFillAmount(fillAmount);
    co_await engine::Wait(kSliderActionDelay);
    if (action) action();
}

namespace {

void StartScale(engine::RectTransform* rectTransform, float scale, float durationScale) {
    if (UIAnimation* x = UIAnimation::ScaleX(rectTransform, scale, durationScale)) x->Play();
    if (UIAnimation* y = UIAnimation::ScaleY(rectTransform, scale, durationScale)) y->Play();
}

}  // namespace

engine::Routine GameManager::ScaleAnimation(engine::RectTransform* rectTransform, float scale,
                                            float durationScale) {
    if (!rectTransform) {
        engine::Log::Error("[GameManager] ScaleAnimation without an element");
        co_return;
    }
    // The element's object is kept by id: it may be destroyed while the pulse waits.
    engine::GameObject* object = rectTransform->gameObject();
    const uint64_t id = object->id();
    StartScale(rectTransform, scale, durationScale);
    co_await engine::Wait(durationScale);
    engine::Scene* scene = object->scene();
    engine::GameObject* still = scene ? scene->ObjectById(id) : nullptr;
    if (!still || still->IsDestroyed()) co_return;
    StartScale(rectTransform, 1, durationScale);
}

void GameManager::ScaleObj(engine::RectTransform* rectTransform, float scale, float durationScale) {
    if (!rectTransform) {
        engine::Log::Error("[GameManager] ScaleObj without an element");
        return;
    }
    StartScale(rectTransform, scale, durationScale);
}

// ---------------------------------------------------------------------------------------------------
// Header.

void GameManager::ShowHeaderInfor(const std::vector<std::string>& infors) {
    for (engine::Label* label : textInfors)
        if (label) label->gameObject()->SetActive(false);
    for (size_t i = 0; i < infors.size(); ++i) {
        if (i >= textInfors.size()) {
            engine::Log::Warning("[GameManager] The header has " + std::to_string(textInfors.size()) +
                                 " labels; text " + std::to_string(i) + " is not shown");
            break;
        }
        if (engine::Label* label = textInfors[i]) {
            label->gameObject()->SetActive(true);
            label->SetText(infors[i]);
        }
    }
}

void GameManager::ShowButtonsHeader(const std::vector<int>& buttonsShow) {
    ++headerRequests_;
    // The gold counter waits for the coins still flying to it (it goes once they have landed).
    engine::GameObject* counter = buttonsHeader.size() > kGoldCounter ? buttonsHeader[kGoldCounter] : nullptr;
    const bool keepForCoins = counter && counter->activeSelf() &&
                              std::find(buttonsShow.begin(), buttonsShow.end(),
                                        static_cast<int>(kGoldCounter)) == buttonsShow.end() &&
                              CoinsInFlight(this);
    for (engine::GameObject* button : buttonsHeader)
        if (button && !(keepForCoins && button == counter)) button->SetActive(false);
    for (int index : buttonsShow) {
        if (index < 0 || index >= static_cast<int>(buttonsHeader.size())) {
            engine::Log::Warning("[GameManager] No header element " + std::to_string(index));
            continue;
        }
        if (engine::GameObject* button = buttonsHeader[static_cast<size_t>(index)]) button->SetActive(true);
    }
    if (keepForCoins) StartRoutine(HideGoldCounterAfterCoins(this, headerRequests_, 0));
}

void GameManager::ShowButtonHeaderScreen() {
    ScreenObjManager* screens = Screens();
    const std::string current = screens ? screens->CurrentScreenId() : std::string();
    if (current == "menu") {
        ShowButtonsHeader({1, 2});
    } else if (current == "levels" || current == "themes") {
        ShowButtonsHeader({0});
    } else if (WinPopupActive(winPopup)) {
        // The win sequence keeps the header empty until the next screen.
    } else {
        ShowButtonsHeader({0, 2});
    }
}

void GameManager::VisibleCanvasGroup(engine::CanvasGroup* canvasObj, bool visible) {
    if (!canvasObj) return;
    canvasObj->alpha = visible ? 1.0f : 0.0f;
    canvasObj->interactable = visible;
    canvasObj->blocksRaycasts = visible;
}

// ---------------------------------------------------------------------------------------------------
// Text helpers.

std::string GameManager::CreateTextColorClear(const std::string& infor) {
    // The fully transparent colour as eight RGBA hex digits.
    const std::string hex = engine::Color(0, 0, 0, 0).ToHex().substr(1);
    return "<color=#" + hex + ">" + infor + "</color>";
}

std::string GameManager::ConvertNumber(int number) {
    if (number > 9) return std::to_string(number);
    return "0" + std::to_string(number);
}
