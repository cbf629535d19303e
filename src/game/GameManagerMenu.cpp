// The controller's answers to the menu's windows: the quest introduction after a reward claimed
// outside a level, and the player's answer to the rate-us window.
#include <vector>

#include "game/GameManager.h"
#include "ui/PopupManager.h"
#include "base/Timer.h"

namespace {

// Pages of the quest introduction in the tips window, and its delays.
constexpr int kTipsQuestFirst = 12;
constexpr int kTipsQuestSecond = 13;
constexpr float kQuestTipsCheckDelay = 0.2f;
constexpr float kQuestTipsShowDelay = 0.18f;

}  // namespace

void GameManager::ShowQuestTips() {
    Timer::Schedule(this, kQuestTipsCheckDelay, [this] {
        if (!dataInGame.tipsQuest) return;
        Timer::Schedule(this, kQuestTipsShowDelay, [this] {
            if (!dataInGame.tipsQuest) return;  // shown by an earlier request meanwhile
            if (PopupManager* popups = PopupManager::Instance())
                popups->ShowQueued("tips", {std::vector<int>{kTipsQuestFirst, kTipsQuestSecond}});
            dataInGame.tipsQuest = false;
            SaveData(false);
        });
    });
}

void GameManager::OnEventShowRateUs(bool rate) {
    if (PopupManager* popups = PopupManager::Instance()) popups->Hide();
    dataInGame.showRateUs = rate;
    SaveData(false);
}
