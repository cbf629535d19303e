#pragma once
// The tutorial's objects: the manager on a full-size layer of the game screen, its tip panel (a
// speech bubble with the tip text, pointing down at the board) and the pointing hand.
namespace engine {
class GameObject;
}

class TutorialManager;

class TutorialTemplates {
  public:
    // The hand's fingertip in its picture (hand.svg, 128 x 128, y up): the hand is pivoted there, so
    // placing it on a letter puts the fingertip on the letter.
    static constexpr float kFingertipX = 59.0f / 128.0f;
    static constexpr float kFingertipY = 1.0f - 12.0f / 128.0f;

    // "Tutorial" stretched over `parent` (the game screen), with the panel and the hand; the
    // panel sits at the top of the layer until the scene places it.
    static TutorialManager* CreateTutorial(engine::GameObject* parent);
};
