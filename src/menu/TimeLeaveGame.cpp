#include "menu/TimeLeaveGame.h"

#include "ads/MobileAdsScript.h"
#include "engine/Engine.h"

std::chrono::system_clock::time_point TimeLeaveGame::Now() const {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->Now() : dtNow;
}

void TimeLeaveGame::Awake() {
    SingletonComponent<TimeLeaveGame>::Awake();
    Reset();
}

void TimeLeaveGame::Reset() {
    dtNow = Now();
}

void TimeLeaveGame::Update() {
    const auto now = Now();
    const double elapsed = std::chrono::duration<double>(now - dtNow).count();
    if (IsReturn(elapsed)) {
        if (MobileAdsScript* ads = MobileAdsScript::Instance()) {
            // Back from a full-screen ad (its events or its reward are still being handed over in
            // this frame, before the ads controller resets this check): not a return to the game.
            if (!ads->isUpdate && ads->PendingEvents() == 0) ads->ShowInterstitial();
        }
    }
    dtNow = now;
}
