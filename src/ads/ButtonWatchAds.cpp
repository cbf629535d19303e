#include "ads/ButtonWatchAds.h"

#include "ads/MobileAdsScript.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "base/Timer.h"

void ButtonWatchAds::Awake() {
    button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("[ButtonWatchAds] No button on " + gameObject()->Path());
        return;
    }
    button->interactable = false;
    clickListener_ = button->onClick.AddListener([this] { OnClick(); });
}

void ButtonWatchAds::OnEnable() {
    isUpdate = true;
}

void ButtonWatchAds::Update() {
    if (!isUpdate || !button) return;
    // The controller sets itself when created and clears itself when it goes; no scene search per frame.
    MobileAdsScript* ads = MobileAdsScript::instance;
    if (ads && ads->scene() != scene()) ads = nullptr;
    button->interactable = ads && ads->CheckRewardBasedVideo();
}

void ButtonWatchAds::OnClick() {
    if (button) button->interactable = false;
    isUpdate = false;
    Timer::Schedule(this, PRESS_COOLDOWN, [this] { isUpdate = true; });
}

void ButtonWatchAds::OnDestroy() {
    // Only a lone removal of this component leaves the button behind (a going one is not found).
    if (button && GetComponent<engine::Button>() == button) button->onClick.RemoveListener(clickListener_);
    button = nullptr;
}
