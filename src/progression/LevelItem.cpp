#include "progression/LevelItem.h"

#include <string>
#include <vector>

#include "data/GameMode.h"
#include "data/LevelData.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "base/Timer.h"

void LevelItem::SetUp(std::shared_ptr<LevelData> data) {
    levelData = std::move(data);
    GameManager* gm = GameManager::Instance();
    if (!levelData || !gm) {
        engine::Log::Error("[LevelItem] A level button without a level or a controller");
        return;
    }
    const int language = gm->dataInGame.currentLanguage;
    isComplete = levelData->IsLevelCompleted(language);
    const bool current = levelData->ID == gm->dataInGame.lastLevel;
    if (highLightObj) highLightObj->SetActive(current);
    // Every level up to the player's current one is open (lastLevel is the highest unlocked), also
    // one he never won (a save whose lastLevel once moved past it on a replay); above it only won ones.
    isLocked = levelData->ID > gm->dataInGame.lastLevel && !isComplete;
    if (lockedObj) lockedObj->SetActive(isLocked);

    sbShowLevel = std::to_string(levelData->ID + 1) + "    ";
    if (!isLocked) sbShowLevel += levelData->GetLevelName(0);
    if (levelText) {
        levelText->SetText(sbShowLevel);
        levelText->SetColor(isLocked ? textColorLocked : textColorNormal);
    }

    if (!isInit) {
        const std::vector<engine::Color>& colors = gm->GetLevelsColor();
        const size_t entry = levelData->ID % 2 != 0 ? 0 : 1;
        if (levelIcon && entry < colors.size()) levelIcon->SetColor(colors[entry]);
        isInit = true;
    }
}

void LevelItem::OnEventClicked() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !levelData || isLocked || gm->PlayClick) return;
    gm->PlayClick = true;
    // The guard belongs to the controller: it is cleared even when this button is put away.
    Timer::Schedule(gm, PLAY_CLICK_GUARD, [gm] { gm->PlayClick = false; });
    gm->SetGameMode(GameMode::NORMAL);
    gm->PlayGameSelectedLevel(levelData->ID);
}
