// The controller's theme operations and the win popup's hand-offs.
#include <string>

#include "data/PersistentKeys.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/GameManager.h"

void GameManager::ChangeTheme(int position) {
    UpdateTheme.Invoke(position);
}

// The result is the difference of the two themes' unlock thresholds: 30 at currentIndex and 10 at
// prevIndex give 20, and swapping the indexes gives -20.
int GameManager::CompleteStageEarnTheme(int currentIndex, int prevIndex) const {
    const int count = static_cast<int>(GetThemeDatas.size());
    // An empty theme list rejects every index. The 0 returned here looks the same as two equal
    // thresholds; only the log tells them apart.
    if (currentIndex < 0 || currentIndex >= count || prevIndex < 0 || prevIndex >= count) {
        engine::Log::Error("[GameManager] CompleteStageEarnTheme: no theme " + std::to_string(currentIndex) +
                           " or " + std::to_string(prevIndex) + " among " + std::to_string(count));
        return 0;
    }
    return GetThemeDatas[static_cast<size_t>(currentIndex)].levelRequestUnlockTheme -
           GetThemeDatas[static_cast<size_t>(prevIndex)].levelRequestUnlockTheme;
}

// Without a store the unlock is silently not recorded. The index is not checked against the theme
// list here.
void GameManager::UnlockTheme(int themeIndex) {
    if (engine::KeyValueStore* store = Store()) store->SetInt(PersistentKeys::Theme(themeIndex), 1);
}

void GameManager::WinReward() {
    EarnWinReward.Invoke();
}

void GameManager::BackToMenu() {
    BackHome.Invoke();
}
