// The controller's gold operations and the small presentation routines that many screens share.
#include <string>

#include "engine/Label.h"
#include "game/GameManager.h"

void GameManager::UpdateGold(int value, bool useSound) {
    dataInGame.gold += value;
    if (goldText) goldText->SetText(std::to_string(dataInGame.gold));
    SaveData(false);
}

std::string GameManager::CreateTextColorClear(const std::string& infor) {
    // The fully transparent colour as eight RGBA hex digits.
    const std::string hex = engine::Color(0, 0, 0, 0).ToHex().substr(1);
    return "<color=#" + hex + ">" + infor + "</color>";
}

std::string GameManager::ConvertNumber(int number) {
    if (number > 9) return std::to_string(number);
    return "0" + std::to_string(number);
}
