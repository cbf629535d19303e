/*
 * Builds the booster buttons and the free gold popup in code and connects them to the booster
 * manager, the popup manager, the game manager and the board. BuildEconomy drives the work: it
 * makes the booster manager on an inactive object, has BuildBoosterButtons fill the manager's
 * lists, registers the popup and installs the callbacks. The manager's object is switched on from
 * ctx.afterStart, when those lists are already filled. The board and game manager callbacks look
 * the manager up at each call, while the button listeners hold its pointer.
 */
#include "scene/EconomyScene.h"

#include <string>

#include "ads/ButtonWatchAds.h"
#include "board/WordSquareManager.h"
#include "economy/BoosterManager.h"
#include "economy/FreeGoldPopup.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"
#include "localization/LanguageText.h"
#include "localization/LanguageType.h"
#include "scene/CentredRow.h"
#include "scene/SceneContext.h"
#include "scene/WidthFit.h"
#include "ui/PopupManager.h"
#include "ui/SoundButton.h"
#include "ui/TemplateHelpers.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr const char* kBoosterBar = "booster_bar";
constexpr const char* kFreeGoldPopup = "freegold";

// Look of the booster buttons.
constexpr float kButtonSize = 176;
constexpr float kButtonSpacing = 250;
const Color kDisc = Color::FromBytes(246, 248, 255);
const Color kDiscShadow = Color::FromBytes(18, 28, 58, 170);
const Color kDiscRing = Color::FromBytes(255, 200, 60);
const Color kBuyBadge = Color::FromBytes(57, 111, 246);
const Color kBuyBadgeEdge = Color::FromBytes(255, 255, 255);
const Color kOwnedBadge = Color::FromBytes(232, 65, 78);
const Color kGold = Color::FromBytes(255, 214, 64);

// Look of the free-gold window.
const Color kDim = Color::FromBytes(6, 10, 28, 170);
const Color kCard = Color::FromBytes(40, 60, 112);
const Color kCardEdge = Color::FromBytes(92, 122, 196);
const Color kRibbon = Color::FromBytes(246, 166, 35);
const Color kWatch = Color::FromBytes(67, 190, 96);
const Color kWatchShadow = Color::FromBytes(34, 120, 60);
const Color kClose = Color::FromBytes(232, 65, 78);

GameObject* Child(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                  Vector2 anchor = {0.5f, 0.5f}) {
    return TemplateHelpers::Child(name, parent, anchor, {0.5f, 0.5f}, position, size);
}

// maxSize is a ceiling: the text is sized between 14 and maxSize to fit its rect, so the rect
// given to the object decides how large a long text appears.
engine::Label* Text(GameObject* o, Color color, float maxSize,
                    engine::FontStyle style = engine::FontStyle::Bold, bool wrap = false) {
    engine::Label* label = TemplateHelpers::AddLabel(o, color, style, wrap);
    label->SetAutoSize(true, 14, maxSize);
    label->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    return label;
}

// The attention wiggle of a booster button: its body swells, rocks and settles in 0.9 s.
engine::AnimationClip AttentionClip() {
    // The clip has the name that MakeBoosterButton sets as defaultClip. Its curves find the child
    // "Body" by name, so renaming that child would leave the wiggle with nothing to move.
    engine::AnimationClip clip(BoosterManager::ATTENTION_CLIP);
    // Both scale axes share this curve, so the disc stays round while it swells to 1.22. The last
    // keys are scale 1 and rotation 0, which leaves the button as it was before the wiggle.
    engine::AnimationCurve scale(
        {{0, 1}, {0.15f, 1.22f}, {0.3f, 0.94f}, {0.45f, 1.12f}, {0.6f, 0.98f}, {0.9f, 1}});
    engine::AnimationCurve rock({{0, 0}, {0.15f, -12}, {0.3f, 10}, {0.45f, -7}, {0.6f, 4}, {0.9f, 0}});
    clip.SetCurve("Body", engine::AnimatedProperty::ScaleX, scale);
    clip.SetCurve("Body", engine::AnimatedProperty::ScaleY, scale);
    clip.SetCurve("Body", engine::AnimatedProperty::Rotation, rock);
    clip.SetLength(0.9f);
    return clip;
}

// Carries the parts of one button from MakeBoosterButton to BuildBoosterButtons, which spreads
// them over the manager's four lists at the same index.
struct BoosterButton {
    engine::CanvasGroup* group = nullptr;
    engine::Button* button = nullptr;
    engine::Animation* animation = nullptr;
    HintData data;
};

// The index, 0 to 2, picks the name, place, sprite, price and type; a larger one would read past
// kNames. The press area, canvas group and animation sit on the root and the graphics under
// "Body", so the wiggle moves the picture and not the press area.
BoosterButton MakeBoosterButton(GameObject* bar, int index) {
    static const char* const kNames[] = {"BoosterHint", "BoosterMagnifier", "BoosterMagicWand"};
    BoosterButton out;
    // Index 0, 1 and 2 give x = -250, 0 and 250. These are only starting places: CentredRow lays
    // the visible buttons out again.
    GameObject* root =
        Child(kNames[index], bar, {(index - 1) * kButtonSpacing, 0}, {kButtonSize, kButtonSize});
    out.group = root->AddComponent<engine::CanvasGroup>();
    // The whole disc catches the press.
    TemplateHelpers::AddImage(root, "shape:circle", Color(0, 0, 0, 0), 0, true);
    out.button = root->AddComponent<engine::Button>();
    root->AddComponent<SoundButton>();

    GameObject* body = Child("Body", root, {0, 0}, {kButtonSize, kButtonSize});
    GameObject* shadow = Child("Shadow", body, {0, -9}, {kButtonSize, kButtonSize});
    TemplateHelpers::AddImage(shadow, "shape:circle", kDiscShadow);
    GameObject* ring = Child("Ring", body, {0, 0}, {kButtonSize, kButtonSize});
    TemplateHelpers::AddImage(ring, "shape:circle", kDiscRing);
    // The disc is 14 smaller than the ring behind it, which leaves a band of 7 units showing all
    // round.
    GameObject* disc = Child("Disc", body, {0, 0}, {kButtonSize - 14, kButtonSize - 14});
    TemplateHelpers::AddImage(disc, "shape:circle", kDisc);
    GameObject* icon = Child("Icon", body, {0, 6}, {kButtonSize * 0.62f, kButtonSize * 0.62f});
    TemplateHelpers::AddImage(icon, BOOSTER_SPRITES[static_cast<size_t>(index)], Color::White())
        ->preserveAspect = true;

    // "Buy": the price with a coin, across the bottom of the disc.
    GameObject* buy = Child("Buy", body, {0, -kButtonSize / 2 + 6}, {140, 58});
    TemplateHelpers::AddImage(buy, "shape:capsule", kBuyBadgeEdge);
    // The face is inset by 4 units inside the edge-coloured capsule, which then shows as a border.
    GameObject* buyFace = GameObject::Create("Face", buy);
    TemplateHelpers::Stretch(buyFace, 4);
    TemplateHelpers::AddImage(buyFace, "shape:capsule", kBuyBadge);
    GameObject* coin = Child("Coin", buy, {-38, 0}, {42, 42});
    TemplateHelpers::AddImage(coin, "coin.svg", Color::White())->preserveAspect = true;
    GameObject* price = Child("Price", buy, {18, 1}, {74, 44});
    engine::Label* priceText = Text(price, Color::White(), 36);

    // "Owned": the count in a badge at the upper right.
    GameObject* owned = Child("Owned", body, {kButtonSize * 0.36f, kButtonSize * 0.36f}, {66, 66});
    TemplateHelpers::AddImage(owned, "shape:circle", kBuyBadgeEdge);
    GameObject* ownedFace = GameObject::Create("Face", owned);
    TemplateHelpers::Stretch(ownedFace, 4);
    TemplateHelpers::AddImage(ownedFace, "shape:circle", kOwnedBadge);
    GameObject* count = Child("Count", owned, {0, 1}, {50, 44});
    engine::Label* countText = Text(count, Color::White(), 36);

    out.animation = root->AddComponent<engine::Animation>();
    out.animation->AddClip(AttentionClip());
    out.animation->defaultClip = BoosterManager::ATTENTION_CLIP;

    // Types start one above the list index, so button 0 gets BoosterType 1, while the price and
    // sprite tables are read with the plain index.
    out.data.boosterType = static_cast<BoosterType>(index + 1);
    out.data.cost = BOOSTER_PRICES[static_cast<size_t>(index)];
    // Neither badge is hidden here; the manager receives both objects and both labels through this
    // data.
    out.data.buyBoosterObj = buy;
    out.data.boosterOwnedObj = owned;
    out.data.buyText = priceText;
    out.data.ownedText = countText;
    return out;
}

void AddLanguageText(engine::Label* label, LanguageType type) {
    label->gameObject()->AddComponent<LanguageText>()->languageType = type;
}

// Gives the board the callback that shows or hides the booster buttons. Without a board it
// searches the canvas for one. A hook that is already set is kept, so the second call, from
// afterStart, changes nothing when the first one connected the same board.
void ConnectBoard(WordSquareManager* board, GameObject* canvas) {
    if (!board && canvas) board = canvas->GetComponentInChildren<WordSquareManager>(true);
    if (!board || board->hooks.visibleButtonAction) return;
    board->hooks.visibleButtonAction = [](bool visible) {
        if (BoosterManager::Exists()) BoosterManager::instance->VisibleButtonAction(visible);
    };
}

}  // namespace

// Entry i of each of the four lists belongs to the same button, so they are cleared and filled
// together. Clearing comes before the check of the bar: without a bar the manager is left with
// empty lists, not with entries of an earlier build.
void BuildBoosterButtons(GameObject* bar, BoosterManager& manager) {
    manager.hintDatas.clear();
    manager.buttonsBooster.clear();
    manager.buttonActions.clear();
    manager.btnBoosterAnimation.clear();
    if (!bar) {
        engine::Log::Error("[EconomyScene] No booster bar: the booster buttons are not built");
        return;
    }
    // This order decides which listener a button gets below: 0 the hint, 1 the magnifier, 2 the
    // magic wand. It must match the order of kNames and of the sprite and price tables.
    for (int i = 0; i < 3; ++i) {
        BoosterButton b = MakeBoosterButton(bar, i);
        manager.hintDatas.push_back(b.data);
        manager.buttonsBooster.push_back(b.group);
        manager.buttonActions.push_back(b.button);
        manager.btnBoosterAnimation.push_back(b.animation);
    }
    // The buttons shown stand centred, however many are unlocked.
    auto* row = bar->AddComponent<CentredRow>();
    row->spacing = kButtonSpacing;
    // The items are the objects that carry the canvas groups, so a button faded to alpha 0 gives
    // up its place and the others close up.
    for (engine::CanvasGroup* group : manager.buttonsBooster) row->items.push_back(group->gameObject());
    // The listeners keep this pointer, so the manager has to live as long as the buttons can be
    // pressed.
    BoosterManager* m = &manager;
    manager.buttonActions[0]->onClick.AddListener([m] { m->OnEventBoosterHint(); });
    manager.buttonActions[1]->onClick.AddListener([m] { m->OnEventBoosterMagnifier(); });
    manager.buttonActions[2]->onClick.AddListener([m] { m->OnEventBoosterMagicWand(); });
}

FreeGoldPopup* BuildFreeGoldPopup(GameObject* parent) {
    GameObject* root = GameObject::Create("FreeGoldPopup", parent);
    // The root is made inactive before any component is added, so the popup stays hidden while it
    // is being built and after it is registered.
    root->SetActive(false);
    root->rectTransform()->StretchToParent();
    root->AddComponent<WidthFit>();  // the whole card on a tall phone's narrower canvas
    auto* popup = root->AddComponent<FreeGoldPopup>();

    // The dim backdrop takes every press outside the card.
    GameObject* dim = GameObject::Create("Dim", root);
    TemplateHelpers::Stretch(dim);
    TemplateHelpers::AddImage(dim, "", kDim, 0, true);

    GameObject* card = Child("Card", root, {0, 40}, {860, 860});
    // The card takes presses too, so one on its body ends here instead of reaching the dim behind
    // it.
    TemplateHelpers::AddImage(card, "shape:rounded", kCardEdge, 56, true);
    GameObject* face = GameObject::Create("Face", card);
    TemplateHelpers::Stretch(face, 8);
    TemplateHelpers::AddImage(face, "shape:rounded", kCard, 50);

    // Its centre lies on the middle of the card's top edge, so half of its height, 62 units,
    // stands above the card.
    GameObject* ribbon = Child("Ribbon", card, {0, 0}, {620, 124}, {0.5f, 1});
    TemplateHelpers::AddImage(ribbon, "shape:capsule", kRibbon);
    GameObject* title = GameObject::Create("Title", ribbon);
    TemplateHelpers::Stretch(title, {40, 14}, {40, 14});
    popup->titleText = Text(title, Color::White(), 64);
    AddLanguageText(popup->titleText, LanguageType::freeGoldTitle);

    // Glow and coin share one centre; the glow is twice as wide, 460 against 230, and is created
    // first so that it lies behind the coin.
    GameObject* glow = Child("Glow", card, {0, 170}, {460, 460});
    TemplateHelpers::AddImage(glow, "glow.svg", Color(1, 0.85f, 0.3f, 0.85f))->preserveAspect = true;
    GameObject* coin = Child("Coin", card, {0, 170}, {230, 230});
    TemplateHelpers::AddImage(coin, "coin.svg", Color::White())->preserveAspect = true;
    GameObject* reward = Child("Reward", card, {0, 10}, {400, 100});
    popup->rewardText = Text(reward, kGold, 84);

    GameObject* infor = Child("Infor", card, {0, -110}, {720, 140});
    popup->inforText = Text(infor, Color::White(), 48, engine::FontStyle::Normal, true);
    AddLanguageText(popup->inforText, LanguageType::freeGoldInfor);

    GameObject* watch = Child("Watch", card, {0, -290}, {520, 136});
    TemplateHelpers::AddImage(watch, "shape:capsule", kWatchShadow, 0, true);
    // The face spans -56 to 72 against the shadow's -68 to 68, so 12 units of shadow show below
    // it. The button sits on the shadow object, which is the one that takes the press.
    GameObject* watchFace = Child("Face", watch, {0, 8}, {520, 128});
    TemplateHelpers::AddImage(watchFace, "shape:capsule", kWatch);
    GameObject* play = Child("Play", watchFace, {-150, 0}, {64, 64});
    TemplateHelpers::AddImage(play, "play.svg", Color::White())->preserveAspect = true;
    GameObject* watchLabel = Child("Label", watchFace, {40, 0}, {300, 90});
    AddLanguageText(Text(watchLabel, Color::White(), 60), LanguageType::watch);
    popup->watchButton = watch->AddComponent<engine::Button>();
    watch->AddComponent<ButtonWatchAds>();
    watch->AddComponent<SoundButton>();

    // The centre is 36 units in from the card's top right corner on both axes; with a radius of 55
    // the button reaches 19 units past the edges.
    GameObject* close = Child("Close", card, {-36, -36}, {110, 110}, {1, 1});
    TemplateHelpers::AddImage(close, "shape:circle", kClose, 0, true);
    GameObject* cross = Child("Cross", close, {0, 0}, {60, 60});
    TemplateHelpers::AddImage(cross, "close.svg", Color::White());
    popup->closeButton = close->AddComponent<engine::Button>();
    close->AddComponent<SoundButton>();

    popup->animType = Popup::AnimType::Zoom;
    // The zoom is given the card alone, so the dim, a child of the root, keeps covering the screen
    // at full size.
    popup->animContainer = card->rectTransform();
    popup->animDuration = 0.3f;
    return popup;
}

void BuildEconomy(SceneContext& ctx) {
    // The booster controller, woken once the managers are active.
    GameObject* managerObject = GameObject::Create("BoosterManager", ctx.canvas);
    // Switched off before the component is added, so that the manager does not wake before its
    // lists are filled.
    managerObject->SetActive(false);
    BoosterManager* manager = managerObject->AddComponent<BoosterManager>();
    GameObject* bar = ctx.boosterBar;
    // A bar set in the context wins; otherwise it is looked up by name under the screens. If
    // neither gives one, BuildBoosterButtons is still called and leaves the lists empty.
    if (!bar && ctx.screensRoot) bar = ctx.screensRoot->FindDescendant(kBoosterBar);
    if (!bar) engine::Log::Error("[EconomyScene] The game screen has no \"booster_bar\"");
    BuildBoosterButtons(bar, *manager);

    if (ctx.popups) {
        FreeGoldPopup* popup = BuildFreeGoldPopup(ctx.popupsRoot);
        ctx.popups->popupInfos.push_back({kFreeGoldPopup, popup});
    } else {
        engine::Log::Error("[EconomyScene] No popup manager: the free gold popup is not registered");
    }

    if (ctx.gm)
        ctx.gm->helpWhenSelectWrong = [](int count) {
            if (BoosterManager::Exists()) BoosterManager::instance->HelpWhenSelectWrong(count);
        };
    ConnectBoard(ctx.board, ctx.canvas);

    // The callback keeps the id instead of the pointer: if the object is gone by the time it runs,
    // the lookup finds nothing and the activation is skipped.
    const uint64_t managerId = managerObject->id();
    GameObject* canvas = ctx.canvas;
    ctx.afterStart.push_back([managerId, canvas] {
        engine::Engine* e = engine::Engine::Current();
        if (GameObject* o = e ? e->scene().ObjectById(managerId) : nullptr) o->SetActive(true);
        ConnectBoard(nullptr, canvas);  // a board built after this builder
    });
}
