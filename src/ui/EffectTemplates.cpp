/*
 * Builds the effect objects in code. Each function creates a root box under the given parent, adds
 * its child boxes, images, labels or particles, attaches the effect's component, hands it pointers
 * to the parts it drives and returns the root. The animated ones also carry a clip whose curves
 * name child objects as strings, so renaming a box means renaming its curves too. The small
 * helpers at the top (colours, centred boxes, eased and straight curves) are shared by the
 * functions below.
 */
#include "ui/EffectTemplates.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/UiParticles.h"
#include "ui/BoxGift.h"
#include "ui/DestroyByTime.h"
#include "ui/GoldMoveEffect.h"
#include "ui/TemplateHelpers.h"
#include "ui/TextMoveEffect.h"
#include "ui/TextShowEffect.h"

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::ParticleSystem;
using engine::Vector2;

namespace {

// Text that does not parse as a colour gives white rather than an error.
Color Hex(const char* hex) {
    return Color::FromHex(hex).value_or(Color::White());
}

// A child centred on its parent at `position`.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    return TemplateHelpers::Child(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// Keys eased in and out at every key (flat tangents).
AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve c;
    for (auto [t, v] : keys) c.AddKey(t, v);
    return c;
}

// Straight segments between the keys.
AnimationCurve Straight(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<engine::Keyframe> k;
    // Tangents start at 0 and are filled in below; the outer sides of the first and last key keep
    // that 0.
    for (auto [t, v] : keys) k.push_back({t, v, 0, 0});
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        float dt = k[i + 1].time - k[i].time;
        // Value change per unit of time: the praise fade from 1 at 1.1 to 0 at 1.4 gives -1 / 0.3,
        // about -3.33. Two keys at the same time get slope 0 instead of a division by zero.
        float slope = dt > 0 ? (k[i + 1].value - k[i].value) / dt : 0;
        k[i].outTangent = slope;
        k[i + 1].inTangent = slope;
    }
    return AnimationCurve(std::move(k));
}

// The praise banner: its word is centred on the capsule, the stars stand over the capsule's top edge.
constexpr float kPraiseWordY = -30;
constexpr float kPraiseWordWidth = 740;
// Upper limit of the word's auto-size range, which starts at 40; a long word shrinks to fit
// kPraiseWordWidth.
constexpr float kPraiseWordSize = 112;
constexpr float kPraiseStarsY = 64;
// The copies are all built at the word's own position; the two lists go to TextShowEffect.
constexpr int kPraiseOutlineCopies = 12;
constexpr int kPraiseShadowCopies = 8;

}  // namespace

GameObject* EffectTemplates::TextMove(GameObject* parent) {
    GameObject* o = Box("TextMoveEffect", parent, {0, 0}, {300, 300});
    // Dark ink inside a white halo: it reads on the light cells and cards and on the dark board.
    std::vector<engine::Label*> halo;
    // The straight offsets are 4 long and the diagonal ones (3, 3) about 4.24, so the eight copies
    // form a nearly even ring.
    constexpr float kHalo = 4;
    const Vector2 offsets[] = {{kHalo, 0}, {-kHalo, 0}, {0, kHalo}, {0, -kHalo},
                               {3, 3},     {-3, 3},     {3, -3},    {-3, -3}};
    for (Vector2 offset : offsets) {
        GameObject* copy = Box("Halo", o, offset, {300, 300});
        engine::Label* l = TemplateHelpers::AddLabel(copy, TEXT_MOVE_HALO, engine::FontStyle::Bold);
        l->SetRichText(false);
        // Box size, font style and size range equal those of the ink label below, so the same
        // letter comes out at the same size in every copy. Change them together or the halo no
        // longer fits the letter.
        l->SetAutoSize(true, 8, 150);
        halo.push_back(l);
    }
    engine::Label* label = TemplateHelpers::AddLabel(o, TEXT_MOVE_INK, engine::FontStyle::Bold);
    label->SetRichText(false);
    label->SetAutoSize(true, 8, 150);
    auto* effect = o->AddComponent<TextMoveEffect>();
    effect->wordText = label;
    effect->outline = std::move(halo);
    return o;
}

GameObject* EffectTemplates::StarMove(GameObject* parent) {
    GameObject* o = Box("StarMoveEffect", parent, {0, 0}, {90, 90});
    TemplateHelpers::AddImage(o, "star_complete.svg", Color::White())->preserveAspect = true;
    // Uses the flying letter's component, but wordText and outline stay unset because the star has
    // no label.
    o->AddComponent<TextMoveEffect>();
    return o;
}

GameObject* EffectTemplates::GoldMove(GameObject* parent) {
    GameObject* o = Box("GoldMoveEffect", parent, {0, 0}, {80, 80});
    TemplateHelpers::AddImage(o, "coin.svg", Color::White())->preserveAspect = true;
    o->AddComponent<GoldMoveEffect>();
    return o;
}

GameObject* EffectTemplates::EffectHint(GameObject* parent) {
    GameObject* o = Box("EffectHint", parent, {0, 0}, {20, 20});
    auto* ps = o->AddComponent<ParticleSystem>();
    // Long enough to include both bursts, the later of which comes at 0.12 s.
    ps->main.duration = 0.3f;
    ps->main.looping = false;
    ps->main.startLifetime = {0.45f, 0.85f};
    ps->main.startSpeed = {90, 240};
    ps->main.startSize = {18, 42};
    ps->main.startRotation = {0, 90};
    ps->main.startColor = {Hex("#FFE27A"), Hex("#FFFFFF")};
    ps->main.playOnAwake = true;
    // Sparkles already out stay where they were born if the object moves.
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    // With no steady rate, the particles come from the bursts alone: 14 at the start and 6 more at
    // 0.12 s, 20 in all.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.0f, 14, 1, 0.01f}, {0.12f, 6, 1, 0.01f}};
    ps->shape.shapeType = ParticleSystem::ShapeType::Circle;
    ps->shape.radius = 24;
    ps->limitVelocityOverLifetime.enabled = true;
    ps->limitVelocityOverLifetime.drag = 2.5f;
    ps->sizeOverLifetime.enabled = true;
    // Over its life a sparkle grows from 0.4 of its size to full size at a quarter, then shrinks
    // to nothing, so none pops out of view.
    ps->sizeOverLifetime.size = Smooth({{0, 0.4f}, {0.25f, 1.0f}, {1, 0}});
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.angularVelocity = {-180, 180};
    ps->colorOverLifetime.enabled = true;
    // Tints from white to gold; opacity stays full for the first 60% of the life and then falls to
    // 0.
    ps->colorOverLifetime.color =
        engine::Gradient({{Color::White(), 0}, {Hex("#FFC83D"), 1}}, {{1, 0}, {1, 0.6f}, {0, 1}});
    auto* draw = o->AddComponent<engine::UiParticles>();
    draw->sprite = "sparkle.svg";
    auto* hide = o->AddComponent<DestroyByTime>();
    // Hiding instead of destroying is what gives the sparkle back to EffectManager's pool, which
    // reuses inactive objects.
    hide->hideObject = true;
    // Must outlast the particles: the last are born at about 0.12 s and live at most 0.85 s, so
    // they are gone by about 0.97 s, just before the object hides at 1 s. Raise it along with
    // longer lifetimes or later bursts.
    hide->destroyTime = EFFECT_HINT_TIME;
    return o;
}

GameObject* EffectTemplates::PraiseBanner(GameObject* parent) {
    GameObject* root = Box("TextShowEffect", parent, {0, 260}, {900, 300});
    GameObject* combo = Box("Combo", root, {0, 0}, {900, 300});
    // Switched off before the animation is added, so that nothing plays while the banner is being
    // built. The root is left active; only this child is shown and hidden.
    combo->SetActive(false);
    Image* board =
        TemplateHelpers::AddImage(Box("Board", combo, {0, -30}, {820, 170}), "shape:capsule", Hex("#4FA3F7"));
    // The crown of stars above the word, then the word: shadow copies, outline copies, the word itself.
    Image* stars = TemplateHelpers::AddImage(Box("Stars", combo, {0, kPraiseStarsY}, {390, 110}),
                                             "praise_good.svg", Color::White());
    stars->preserveAspect = true;
    // Every copy gets the same box, alignment and size range, so the shadow, outline and word
    // settle on the same letter size for the same text.
    auto word = [combo](const std::string& name, Color color) {
        engine::Label* label =
            TemplateHelpers::AddLabel(Box(name, combo, {0, kPraiseWordY}, {kPraiseWordWidth, 170}), color,
                                      engine::FontStyle::Bold, false);
        label->SetRichText(false);
        label->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
        label->SetAutoSize(true, 40, kPraiseWordSize);
        return label;
    };
    std::vector<engine::Label*> shadow, outline;
    // Each copy is faint, but they add up where they overlap: eight layers of 0.12 cover 1 -
    // 0.88^8, about 64%. Changing the number of copies therefore changes how dark the shadow
    // looks.
    for (int i = 0; i < kPraiseShadowCopies; ++i) shadow.push_back(word("WordShadow", Color(0, 0, 0, 0.12f)));
    for (int i = 0; i < kPraiseOutlineCopies; ++i) outline.push_back(word("WordOutline", Hex("#1F3A66")));
    engine::Label* wordText = word("Word", Color::White());

    engine::AnimationClip clip(PRAISE_SHOW);
    // Pops from 0.3 to 1.12, settles at 1 by 0.3 s, holds until 1.1 s and swells slightly during
    // the fade. ScaleX and ScaleY use the same keys to keep the proportions.
    clip.SetCurve(AnimatedProperty::ScaleX,
                  Smooth({{0, 0.3f}, {0.16f, 1.12f}, {0.3f, 1}, {1.1f, 1}, {1.4f, 1.06f}}));
    clip.SetCurve(AnimatedProperty::ScaleY,
                  Smooth({{0, 0.3f}, {0.16f, 1.12f}, {0.3f, 1}, {1.1f, 1}, {1.4f, 1.06f}}));
    // Straight segments give an even fade. The last key lies at 1.4 s like that of the scale, so
    // the banner is fully transparent when the clip ends and its object is hidden.
    clip.SetCurve(AnimatedProperty::Alpha, Straight({{0, 0}, {0.1f, 1}, {1.1f, 1}, {1.4f, 0}}));
    // Multiplies with the scale of the parent: at the start the capsule is 0.3 * 0.6 = 0.18 of its
    // full width, so it unrolls sideways while the whole banner pops in.
    clip.SetCurve("Board", AnimatedProperty::ScaleX, Smooth({{0, 0.6f}, {0.22f, 1.04f}, {0.34f, 1}}));
    // Sits on the child that is switched on and off, not on the root, so that activating the child
    // is what brings the clip into play.
    auto* anim = combo->AddComponent<engine::Animation>();
    anim->AddClip(std::move(clip));
    anim->defaultClip = PRAISE_SHOW;
    // Once played out, the banner leaves the screen until the next praise.
    anim->onClipFinished.AddListener([combo](const std::string&) { combo->SetActive(false); });

    auto* effect = root->AddComponent<TextShowEffect>();
    effect->comboObj = combo;
    effect->textImage = stars;
    effect->board = board;
    effect->wordText = wordText;
    effect->wordOutline = std::move(outline);
    effect->wordShadow = std::move(shadow);
    return root;
}

GameObject* EffectTemplates::GiftBox(GameObject* parent) {
    GameObject* root = Box("BoxGift", parent, {0, 0}, {360, 360});
    // Made first, so it lies behind the box, and fully transparent until the clip raises its
    // alpha.
    Image* light = TemplateHelpers::AddImage(Box("Light", root, {0, 20}, {560, 560}), "glow.svg",
                                             Color::White().WithAlpha(0));

    GameObject* body = Box("Body", root, {0, -60}, {250, 190});
    TemplateHelpers::AddImage(body, "shape:rounded", Hex("#E8453C"), 18);
    TemplateHelpers::AddImage(Box("Ribbon", body, {0, 0}, {46, 190}), "", Hex("#FFD54A"));

    // The lid hangs from the top edge; its closed place is BoxGift::HEAD_CLOSED.
    GameObject* head = GameObject::Create("Head", root);
    // Anchored to the middle of the root's top edge, unlike the other parts, which are centred.
    // The clip's position curves for the lid start from the same HEAD_CLOSED values and count from
    // this same anchor.
    head->rectTransform()->SetAnchoredRect({0.5f, 1}, {0.5f, 0.5f}, BoxGift::HEAD_CLOSED, {290, 70});
    TemplateHelpers::AddImage(head, "shape:rounded", Hex("#D23A31"), 14);
    TemplateHelpers::AddImage(Box("Ribbon", head, {0, 0}, {50, 70}), "", Hex("#FFD54A"));
    // The bow's parts are children of the lid, so they move and tilt with it. The two loops mirror
    // each other in x and in angle.
    GameObject* loopLeft = Box("BowLeft", head, {-36, 52}, {74, 48});
    TemplateHelpers::AddImage(loopLeft, "shape:circle", Hex("#FFC83D"));
    loopLeft->rectTransform()->SetLocalRotation(-28);
    GameObject* loopRight = Box("BowRight", head, {36, 52}, {74, 48});
    TemplateHelpers::AddImage(loopRight, "shape:circle", Hex("#FFC83D"));
    loopRight->rectTransform()->SetLocalRotation(28);
    TemplateHelpers::AddImage(Box("Knot", head, {0, 44}, {34, 34}), "shape:circle", Hex("#F0A000"));

    // Empty marker at the same place as the confetti burst, handed to BoxGift as effRewardPoint.
    GameObject* point = Box("EffRewardPoint", root, {0, 70}, {10, 10});

    GameObject* burst = Box("EffReward", root, {0, 70}, {20, 20});
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->main.duration = 0.5f;
    ps->main.looping = false;
    // Neither starts by itself nor is left active below: the confetti waits for the holder of
    // effReward to switch it on.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {0.9f, 1.6f};
    ps->main.startSpeed = {420, 900};
    ps->main.startSize = {22, 40};
    ps->main.startRotation = {0, 360};
    ps->main.startColor = {Hex("#FFD54A"), Hex("#FF6FA8")};
    ps->main.gravityModifier = 0.35f;
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.0f, 40, 1, 0.01f}};
    ps->shape.shapeType = ParticleSystem::ShapeType::Cone;
    ps->shape.radius = 60;
    ps->shape.angle = 40;
    ps->limitVelocityOverLifetime.enabled = true;
    ps->limitVelocityOverLifetime.drag = 1.2f;
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.angularVelocity = {-360, 360};
    ps->colorOverLifetime.enabled = true;
    // Keeps the confetti's own colours, since white changes nothing, and fades it out over the
    // last 30% of its life.
    ps->colorOverLifetime.color =
        engine::Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {1, 0.7f}, {0, 1}});
    burst->AddComponent<engine::UiParticles>()->sprite = "confetti.svg";
    burst->SetActive(false);

    const float y0 = BoxGift::HEAD_CLOSED.y;
    engine::AnimationClip open(BoxGift::OPEN_BOX);
    // Squash and stretch: the width grows while the height shrinks and the other way round, for
    // example 1.08 against 0.9 at 0.1 s. Both are back at 1 by 0.42 s, just before the lid is off.
    open.SetCurve("Body", AnimatedProperty::ScaleX,
                  Smooth({{0, 1}, {0.1f, 1.08f}, {0.2f, 0.94f}, {0.3f, 1.05f}, {0.42f, 1}}));
    open.SetCurve("Body", AnimatedProperty::ScaleY,
                  Smooth({{0, 1}, {0.1f, 0.9f}, {0.2f, 1.06f}, {0.3f, 0.96f}, {0.42f, 1}}));
    // The lid first dips 10 units by 0.3 s as if gathering force, is 90 above its closed place at
    // 0.45 s and ends 170 above it.
    open.SetCurve("Head", AnimatedProperty::PositionY,
                  Smooth({{0, y0}, {0.3f, y0 - 10}, {0.45f, y0 + 90}, {0.85f, y0 + 170}}));
    // The sideways move begins only at the bottom of the dip, and the tilt below begins with it,
    // so the lid does not slide while the box is still shaking.
    open.SetCurve("Head", AnimatedProperty::PositionX,
                  Smooth({{0.3f, BoxGift::HEAD_CLOSED.x}, {0.85f, 110}}));
    open.SetCurve("Head", AnimatedProperty::Rotation, Smooth({{0.3f, 0}, {0.45f, -14}, {0.85f, -32}}));
    // The second zero key holds the glow dark until the lid is off; without it the light would
    // already rise from the first frame.
    open.SetCurve("Light", AnimatedProperty::ColorA, Smooth({{0, 0}, {0.45f, 0}, {0.8f, 0.9f}}));
    open.SetCurve("Light", AnimatedProperty::ScaleX, Smooth({{0.45f, 0.6f}, {0.8f, 1}}));
    open.SetCurve("Light", AnimatedProperty::ScaleY, Smooth({{0.45f, 0.6f}, {0.8f, 1}}));
    // No default clip is set, unlike on the praise banner; the opening has to be played by its
    // name through BoxGift's anim.
    auto* anim = root->AddComponent<engine::Animation>();
    anim->AddClip(std::move(open));

    auto* box = root->AddComponent<BoxGift>();
    box->rectTHead = head->rectTransform();
    box->light = light;
    box->effRewardPoint = point->rectTransform();
    box->effReward = ps;
    box->anim = anim;
    // Same moment as the 0.45 s keys of the lid and the glow; retiming the clip means changing
    // this too.
    box->openEffectTime = 0.45f;
    return root;
}
