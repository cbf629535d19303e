#pragma once
// One level button of an open pack row: the level's number and name, locked, current (highlighted)
// or completed. A tap on an unlocked level plays it in NORMAL mode; taps on locked levels and a
// second tap within the play guard's 0.2 s are ignored.
//
// Buttons are pooled by PrefabContainer and reused across rows; the colour of the level badge is
// set on a button's first set-up only (rows hold ten levels each, so a button keeps the parity of
// the first level it showed).
#include <memory>
#include <string>

#include "engine/Math.h"
#include "base/MonoHandler.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class LevelData;

class LevelItem : public MonoHandler {
  public:
    // Seconds after a tap before the next play request is accepted.
    static constexpr float PLAY_CLICK_GUARD = 0.2f;

    engine::Label* levelText = nullptr;
    engine::Image* levelIcon = nullptr;
    engine::GameObject* lockedObj = nullptr;
    engine::GameObject* highLightObj = nullptr;
    std::shared_ptr<LevelData> levelData;
    engine::Color textColorLocked = engine::Color::White();
    engine::Color textColorNormal = engine::Color::White();
    bool isLocked = false;
    bool isComplete = false;
    bool isInit = false;
    std::string sbShowLevel;

    void SetUp(std::shared_ptr<LevelData> data);
    void OnEventClicked();

    std::string TypeName() const override { return "LevelItem"; }
};
