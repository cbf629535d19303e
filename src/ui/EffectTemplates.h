#pragma once
// The game's standard effect objects, as templates (engine factories: build under a parent, return
// the root). The effect pools start with the pooled ones; the scene may hand them to PrefabContainer
// and build the singletons from the others.
//
//   TextMove     flying letter: a bold dark auto-sized label in a white halo of eight offset copies
//                (TextMoveEffect.outline), with TextMoveEffect (300 x 300)
//   StarMove     flying star: the earned-star sprite with TextMoveEffect and no label (90 x 90)
//   GoldMove     flying coin: the coin sprite with GoldMoveEffect (80 x 80)
//   EffectHint   hint sparkle: a burst of gold sparkles that hides its object once over (about 1 s)
//   PraiseBanner the praise banner, TextShowEffect on a centred 900 x 300 root: an inactive "Combo"
//                child (comboObj) with a capsule "Board", the banner image "Stars" over its top edge
//                and the praise word "Word" on it (bold, over its "WordOutline" and "WordShadow"
//                copies); activating it plays the pop-in / fade-out clip "Praise_Show" (1.4 s),
//                after which it hides itself
//   GiftBox      the win popup's gift box, BoxGift on a 360 x 360 root: "Light" glow, "Body", the lid
//                "Head" with its bow, "EffRewardPoint" and the confetti burst "EffReward"; the clip
//                "Open_Box" shakes the box, flips the lid off at 0.45 s and lights the glow
// Nothing of them catches the pointer.
#include "engine/GameObject.h"
#include "engine/Math.h"

class EffectTemplates {
  public:
    static engine::GameObject* TextMove(engine::GameObject* parent);
    static engine::GameObject* StarMove(engine::GameObject* parent);
    static engine::GameObject* GoldMove(engine::GameObject* parent);
    static engine::GameObject* EffectHint(engine::GameObject* parent);
    static engine::GameObject* PraiseBanner(engine::GameObject* parent);
    static engine::GameObject* GiftBox(engine::GameObject* parent);

    // Clip names of the animated templates.
    static constexpr const char* PRAISE_SHOW = "Praise_Show";
    // The flying letter's ink and halo.
    static constexpr engine::Color TEXT_MOVE_INK = engine::Color(0.122f, 0.165f, 0.267f);  // #1F2A44
    static constexpr engine::Color TEXT_MOVE_HALO = engine::Color(1.0f, 1.0f, 1.0f);
    // Seconds the hint sparkle stays out before it hides itself.
    static constexpr float EFFECT_HINT_TIME = 1.0f;
};
