#include "scene/GameScene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/BannerSpace.h"
#include "ads/HouseAd.h"
#include "ads/LocalAdProvider.h"
#include "ads/MobileAdsScript.h"
#include "board/BoardTemplates.h"
#include "ui/KeyboardFocus.h"
#include "board/WordSquareManager.h"
#include "data/DataGameContainer.h"
#include "data/GameMode.h"
#include "data/LevelData.h"
#include "data/LevelDataJson.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/UiParticles.h"
#include "engine/VerticalLayoutGroup.h"
#include "game/GameManager.h"
#include "game/GameScreenObj.h"
#include "localization/LanguageText.h"
#include "scene/CoverFit.h"
#include "scene/FirstPlayRecord.h"
#include "scene/HeaderTitleBand.h"
#include "scene/SceneContext.h"
#include "scene/SceneStarter.h"
#include "ui/AdjustRectTransformForSafeArea.h"
#include "ui/ButtonScale.h"
#include "ui/DeviceScreenChanged.h"
#include "ui/EffectManager.h"
#include "ui/EffectTemplates.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "ui/SoundButton.h"
#include "ui/SoundManager.h"
#include "ui/SpriteManager.h"
#include "ui/TemplateHelpers.h"
#include "ui/TextMoveEffect.h"
#include "ui/TextShowEffect.h"
#include "ui/UIAnimation.h"
#include "wordlist/ShowWordSelected.h"
#include "wordlist/WordHintContainer.h"
#include "wordlist/WordHintTile.h"
#include "wordlist/WordHintTileManager.h"
#include "wordlist/WordListTemplates.h"
#include "progression/ThemeList.h"

// ---- Area builders: each area's `void Build<Area>(SceneContext&)` header goes here.
#include "scene/EconomyScene.h"
#include "scene/CalendarScene.h"
#include "scene/ComfortScene.h"
#include "scene/QuestsScene.h"
#include "scene/ProgressionScene.h"
#include "scene/MenuScene.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Label;
using engine::RectTransform;
using engine::Vector2;

// ---- The look.
// The height the screens and popups leave free for the bottom banner, which fills it.
constexpr float kBannerReserve = 150;
constexpr Color kHeaderButton = Color(0.224f, 0.435f, 0.965f, 1.0f);    // #396FF6
constexpr Color kGoldPill = Color(0.082f, 0.114f, 0.251f, 0.80f);       // #151D40CC
constexpr Color kFreeGoldButton = Color(0.263f, 0.769f, 0.388f, 1.0f);  // #43C463
constexpr Color kCardEdge = Color(0.224f, 0.435f, 0.965f, 1.0f);        // the theme's colour once it is known
constexpr Color kCounterBack = Color(0.082f, 0.114f, 0.251f, 0.72f);
constexpr Color kCounterFill = Color(1.0f, 0.757f, 0.216f, 1.0f);     // #FFC137
constexpr Color kCounterBadge = Color(0.976f, 0.451f, 0.180f, 1.0f);  // #F9732E
constexpr Color kIntroBack = Color(0.082f, 0.114f, 0.251f, 0.86f);
constexpr Color kWinRibbon = Color(1.0f, 0.71f, 0.19f, 1.0f);  // #FFB531

// ---- Where things sit on the game screen (canvas units from the screen's top and bottom edges).
constexpr float kHeaderHeight = 160;
constexpr float kHeaderTextSide = 310;  // the title stays centred, clear of the button and the gold counter
constexpr float kWordListTop = 172;     // below the header
constexpr float kWordListHeight = 372;  // the word list's card
constexpr float kSelectedWordFromTop = 590;
constexpr float kBoardTop = 640;     // the board's area: from here ...
constexpr float kBoardBottom = 360;  // ... to this far above the bottom
constexpr float kExtraWordFromBottom = 300;
constexpr float kPraiseFromTop = 566;
constexpr float kPraiseScale = 0.8f;
constexpr float kBoosterBarFromBottom = 135;
constexpr float kBoosterBarHeight = 200;
constexpr float kBoosterBarSide = 40;  // 1000 wide on the 1080-wide reference canvas
constexpr float kFlyingLetterSmoothing = 0.22f;
constexpr float kBoardFrame = 14;  // the board's background shows at least this much round the tiles

GameObject* Make(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent);
}

GameObject* Layer(const std::string& name, GameObject* parent) {
    GameObject* o = Make(name, parent);
    TemplateHelpers::Stretch(o);
    return o;
}

// Anchored to the top edge of the parent, stretched across it with `side` on each side.
void TopBand(GameObject* o, float fromTop, float height, float side) {
    RectTransform* rt = o->rectTransform();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetOffsetMin({side, -fromTop - height});
    rt->SetOffsetMax({-side, -fromTop});
}

Label* Text(GameObject* o, float size, Color color, engine::FontStyle style = engine::FontStyle::Bold) {
    Label* l = TemplateHelpers::AddLabel(o, color, style);
    l->SetFontSize(size);
    l->SetAutoSize(true, size * 0.45f, size);
    return l;
}

Label* Translated(GameObject* o, LanguageType key, float size, Color color) {
    Label* l = Text(o, size, color);
    o->AddComponent<LanguageText>()->languageType = key;
    return l;
}

// A pressable rounded button with an icon, the press squash and the click sound.
engine::Button* IconButton(GameObject* o, const std::string& icon, Color color, float radius,
                           Vector2 iconSize) {
    TemplateHelpers::AddImage(o, "shape:rounded", color, radius, true);
    auto* button = o->AddComponent<engine::Button>();
    o->AddComponent<ButtonScale>();
    o->AddComponent<SoundButton>();
    GameObject* i = TemplateHelpers::Child("icon", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, iconSize);
    TemplateHelpers::AddImage(i, icon, Color::White());
    return button;
}

// A burst of gold sparkles (not playing until asked).
engine::ParticleSystem* SparkleBurst(GameObject* parent, const std::string& name, int count, Color tint) {
    GameObject* o = TemplateHelpers::Child(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = {0.35f, 0.6f};
    ps->main.startSpeed = {160.0f, 420.0f};
    ps->main.startSize = {18.0f, 36.0f};
    ps->main.startRotation = {0.0f, 360.0f};
    ps->main.startColor = {tint, Color::White()};
    ps->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.0f, count, 1, 0.01f}};
    ps->shape.shapeType = engine::ParticleSystem::ShapeType::Circle;
    ps->shape.radius = 10;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color =
        engine::Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {1, 0.5f}, {0, 1}});
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::AnimationCurve::Linear(0, 1, 1, 0.3f);
    o->AddComponent<engine::UiParticles>()->sprite = "sparkle.svg";
    return ps;
}

engine::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    engine::AnimationCurve c;
    for (auto [t, v] : keys) c.AddKey(t, v);
    return c;
}

// ---------------------------------------------------------------------------------------------------
// The canvas, its layers and the services that need no configuration.

// The keyboard's focus frame over the button in focus: bright outside, dark inside, like the board's
// cursor, so it shows on any background.
void BuildKeyboardFocus(GameObject* canvas) {
    GameObject* layer = Layer("KeyboardFocus", canvas);
    GameObject* frame = Make("focusFrame", layer);
    RectTransform* rt = frame->rectTransform();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    TemplateHelpers::AddDoubleFrame(frame, BoardTemplates::kCursorOuterColor,
                                    BoardTemplates::kCursorInnerColor);
    frame->SetActive(false);
    auto* focus = layer->AddComponent<KeyboardFocus>();
    focus->frame = rt;
}

void BuildLayers(SceneContext& ctx) {
    ctx.canvas = Layer("Canvas", nullptr);
    ctx.background = Layer("Background", ctx.canvas);
    TemplateHelpers::AddImage(ctx.background, "", Color(0.157f, 0.227f, 0.431f, 1));  // under the picture
    GameObject* picture = Make("ThemePicture", ctx.background);
    TemplateHelpers::AddImage(picture, "themes/theme_0.svg", Color::White());
    picture->AddComponent<CoverFit>();
    ctx.screensRoot = Layer("Screens", ctx.canvas);
    ctx.header = Make("Header", ctx.canvas);
    TopBand(ctx.header, 0, kHeaderHeight, 0);
    // Flying letters go over the screens and under the popups.
    Layer("Letters", ctx.canvas);
    ctx.popupsRoot = Layer("Popups", ctx.canvas);
    ctx.effectsRoot = Layer("Effects", ctx.canvas);
    ctx.templates = Make("Templates", ctx.canvas);
    ctx.templates->SetActive(false);
    BuildKeyboardFocus(ctx.canvas);
}

void BuildServices(SceneContext& ctx) {
    Make("DataGameContainer", nullptr)->AddComponent<DataGameContainer>();
    Make("DeviceScreenChanged", nullptr)->AddComponent<DeviceScreenChanged>();
    Make("SoundManager", nullptr)->AddComponent<SoundManager>();
    Make("SpriteManager", nullptr)->AddComponent<SpriteManager>();
    // Pooled effects live under the effects layer, above everything. Letters glide to their cells in
    // well under a second (a spring of 0.22 s smoothing time).
    auto* effects = ctx.effectsRoot->AddComponent<EffectManager>();
    effects->textMoveLayer = ctx.canvas->FindDescendant("Letters");
    effects->textMoveEffectPrefab = [](GameObject* parent) {
        GameObject* o = EffectTemplates::TextMove(parent);
        if (auto* flying = o->GetComponent<TextMoveEffect>()) flying->speed = kFlyingLetterSmoothing;
        return o;
    };
}

// ---------------------------------------------------------------------------------------------------
// The central managers, inactive until the end.

// ---- House ads: each promotes a feature of this game, and its call to action leads there.

bool HouseAdFeatureAvailable(const std::string& id) {
    // The wheel spins once a day: its ad shows only while a spin is due.
    if (id != "gift") return true;
    GameManager* gm = GameManager::Exists() ? GameManager::instance : nullptr;
    return gm && gm->dataInGame.DaysSinceGift(gm->Today()) >= 1;
}

// Opens what the house ad `id` promotes, as the menu's own buttons open it. During a level (the game
// screen) and over an open popup the call to action only closes the ad.
void OpenHouseAdFeature(const std::string& id) {
    ScreenObjManager* screens = ScreenObjManager::Instance();
    PopupManager* popups = PopupManager::Instance();
    if (!screens || !popups) return;
    if (screens->CurrentScreenId() == "game" || popups->IsPopupOpen() || popups->CloseActivePopup()) return;
    if (id == "daily") {
        screens->Show("calendar");
    } else if (id == "themes") {
        screens->Show("themes");
    } else if (id == "quests") {
        popups->Show("quests");
    } else if (id == "gift") {
        if (HouseAdFeatureAvailable(id)) popups->Show("gift");
    } else {
        engine::Log::Warning("[GameScene] A house ad promotes nothing the game knows: \"" + id + "\"");
    }
}

void BuildManagers(SceneContext& ctx, const GameSceneOptions& options) {
    GameObject* gmObject = Make("GameManager", nullptr);
    gmObject->SetActive(false);
    GameManager* gm = gmObject->AddComponent<GameManager>();
    gm->dataDefaultFirstPlayGame = FirstPlayRecord::Make();
    gm->languages = {
        LanguageObj{"English", "flag_en.svg", 0},   LanguageObj{"Español", "flag_es.svg", 1},
        LanguageObj{"Português", "flag_pt.svg", 2}, LanguageObj{"Deutsch", "flag_de.svg", 3},
        LanguageObj{"Français", "flag_fr.svg", 4},
    };
    gm->levelsColor = {Color(0.298f, 0.553f, 0.965f, 1), Color(0.482f, 0.380f, 1.0f, 1)};  // #4C8DF6, #7B61FF
    gm->GOLD_REWARD_CALENDAR = {20, 40, 60, 80, 150};
    // The rounded display face has smaller capitals than DejaVu: the board's letters get a size up.
    gm->FONT_SIZE = 600;
    ctx.gm = gm;

    GameObject* screensObject = Make("ScreenObjManager", nullptr);
    screensObject->SetActive(false);
    ctx.screens = screensObject->AddComponent<ScreenObjManager>();
    ctx.screens->homeScreenId = "menu";

    GameObject* popupsObject = Make("PopupManager", nullptr);
    popupsObject->SetActive(false);
    ctx.popups = popupsObject->AddComponent<PopupManager>();
    // Popups the player did not ask for wait while a level is in play, its win sequence up to the win
    // popup included (they show as the win popup closes, or on another screen).
    ctx.popups->levelInPlay = [gm] {
        ScreenObjManager* screens = ScreenObjManager::Instance();
        return screens && screens->CurrentScreenId() == "game" && gm->currentLevelData &&
               (!gm->currentLevelData->CompleteAllWordLevel() || gm->IsAnimationWinPlaying());
    };

    GameObject* adsObject = Make("MobileAdsScript", nullptr);
    adsObject->SetActive(false);
    auto* ads = adsObject->AddComponent<MobileAdsScript>();
    ads->sdk = options.adSdk ? options.adSdk : LocalAdProvider::Create();
    ads->showBanner = options.showBanner;
    // A new player's first level, the tutorial, plays without the banner (also when replayed from the
    // settings): nothing distracts from learning the swipe, and its tip has room above the board.
    ads->bannerAllowed = [gm] { return gm->GetGameMode() != GameMode::TUTORIAL; };
    if (auto houseAds = std::dynamic_pointer_cast<LocalAdProvider>(ads->sdk)) {
        houseAds->bannerHeight = kBannerReserve;  // the strip the screens leave free
        houseAds->onHouseAdClicked = [](const HouseAd& ad) { OpenHouseAdFeature(ad.id); };
        houseAds->houseAdAvailable = [](const HouseAd& ad) { return HouseAdFeatureAvailable(ad.id); };
    }

    if (options.configure) options.configure(*gm);
}

// A band across the middle of the header, centred at y.
void HeaderTextBand(GameObject* o, float y, float height) {
    RectTransform* rt = o->rectTransform();
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetOffsetMin({kHeaderTextSide, y - height / 2});
    rt->SetOffsetMax({-kHeaderTextSide, y + height / 2});
}

// ---------------------------------------------------------------------------------------------------
// The shared header: 0 back, 1 settings (both on the left, never shown together), 2 the gold counter.

void BuildHeader(SceneContext& ctx) {
    GameManager* gm = ctx.gm;
    GameObject* header = ctx.header;

    GameObject* back =
        TemplateHelpers::Child("button_back", header, {0, 0.5f}, {0.5f, 0.5f}, {90, -6}, {116, 116});
    IconButton(back, "back.svg", kHeaderButton, 32, {64, 64})->onClick += [] {
        // The header's back is the current screen's back, as the back key.
        if (ScreenObjManager* screens = ScreenObjManager::Exists() ? ScreenObjManager::instance : nullptr)
            if (screens->currentScreen) screens->currentScreen->Back();
    };
    GameObject* settings =
        TemplateHelpers::Child("button_settings", header, {0, 0.5f}, {0.5f, 0.5f}, {90, -6}, {116, 116});
    IconButton(settings, "settings.svg", kHeaderButton, 32, {68, 68});
    ctx.settingsButton = settings;

    GameObject* gold = TemplateHelpers::Child("gold", header, {1, 0.5f}, {1, 0.5f}, {-28, -6}, {280, 94});
    TemplateHelpers::AddImage(gold, "shape:capsule", kGoldPill);
    GameObject* coin = TemplateHelpers::Child("coin", gold, {0, 0.5f}, {0.5f, 0.5f}, {40, 0}, {92, 92});
    TemplateHelpers::AddImage(coin, "coin.svg", Color::White());
    GameObject* amount = Make("goldText", gold);
    TemplateHelpers::Stretch(amount, {84, 0}, {78, 0});
    Label* goldText = Text(amount, 48, Color::White());
    GameObject* plus =
        TemplateHelpers::Child("button_free_gold", gold, {1, 0.5f}, {0.5f, 0.5f}, {-42, 0}, {70, 70});
    TemplateHelpers::AddImage(plus, "shape:circle", kFreeGoldButton, 0, true);
    plus->AddComponent<ButtonScale>();
    plus->AddComponent<SoundButton>();
    plus->AddComponent<engine::Button>()->onClick += [gm] { gm->OnEventOpenWindowFreeGold(false); };
    TemplateHelpers::AddImage(
        TemplateHelpers::Child("icon", plus, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}), "plus.svg",
        Color::White());
    engine::ParticleSystem* earn = SparkleBurst(coin, "effEarnGold", 12, Color(1, 0.84f, 0.3f, 1));
    // A glint on the coin now and then.
    GameObject* glint = TemplateHelpers::Child("Glint", coin, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 22}, {46, 46});
    TemplateHelpers::AddImage(glint, "sparkle.svg", Color(1, 1, 1, 0));
    auto* glintAnim = glint->AddComponent<engine::Animation>();
    engine::AnimationClip glintClip("Coin_Glint", engine::WrapMode::Loop);
    glintClip.SetCurve(engine::AnimatedProperty::ColorA,
                       Keys({{0, 0}, {3.4f, 0}, {3.6f, 1}, {3.9f, 0}, {4.5f, 0}}));
    glintClip.SetCurve(engine::AnimatedProperty::ScaleX,
                       Keys({{0, 0.4f}, {3.4f, 0.4f}, {3.6f, 1.1f}, {3.9f, 0.5f}, {4.5f, 0.4f}}));
    glintClip.SetCurve(engine::AnimatedProperty::ScaleY,
                       Keys({{0, 0.4f}, {3.4f, 0.4f}, {3.6f, 1.1f}, {3.9f, 0.5f}, {4.5f, 0.4f}}));
    glintClip.SetCurve(engine::AnimatedProperty::Rotation, Keys({{0, 0}, {3.4f, 0}, {3.9f, 45}, {4.5f, 45}}));
    glintAnim->AddClip(std::move(glintClip));
    glintAnim->defaultClip = "Coin_Glint";
    glintAnim->playAutomatically = true;

    // The title texts in the middle: the level (or screen) title and, below it, the level name,
    // kept clear of the left button and the gold counter (HeaderTitleBand).
    GameObject* title = Make("header_title", header);
    HeaderTextBand(title, 12, 66);
    Label* titleText = Text(title, 54, Color::White());
    GameObject* subtitle = Make("header_subtitle", header);
    HeaderTextBand(subtitle, -42, 44);
    Label* subtitleText = Text(subtitle, 34, Color(0.86f, 0.9f, 1, 1), engine::FontStyle::Normal);

    auto* band = header->AddComponent<HeaderTitleBand>();
    band->titles = {titleText, subtitleText};
    band->leftObstacles = {back, settings};
    band->rightObstacles = {gold};

    // The header's buttons wear the theme's colour.
    for (GameObject* button : {back, settings})
        if (Image* face = button->GetComponent<Image>())
            ctx.themeLook.push_back(
                [face](const ThemePalette& palette) { face->SetColor(palette.colorButton); });

    gm->buttonsHeader = {back, settings, gold};
    gm->textInfors = {titleText, subtitleText};
    gm->goldText = goldText;
    gm->goldContainer = gold->rectTransform();
    gm->goldIconPoint = coin->rectTransform();
    gm->freeGoldPoint = plus->rectTransform();
    gm->effEarnGold = earn;
}

// ---------------------------------------------------------------------------------------------------
// The game screen.

// The extra-word counter: the count in a badge, a bar filling towards the reward, the title, and the
// claim indicator; tapping it opens the extra-word popup.
void BuildExtraWordCounter(SceneContext& ctx, GameObject* playArea) {
    GameManager* gm = ctx.gm;
    GameObject* counter = TemplateHelpers::Child("extra_word", playArea, {0.5f, 0}, {0.5f, 0.5f},
                                                 {0, kExtraWordFromBottom}, {420, 78});
    counter->AddComponent<engine::CanvasGroup>();
    TemplateHelpers::AddImage(counter, "shape:capsule", kCounterBack, 0, true);
    counter->AddComponent<ButtonScale>();
    counter->AddComponent<SoundButton>();
    counter->AddComponent<engine::Button>()->onClick += [] {
        if (PopupManager* popups = PopupManager::Instance()) popups->Show("extraword");
    };

    GameObject* bar = TemplateHelpers::Child("bar", counter, {0, 0.5f}, {0, 0.5f}, {92, -16}, {300, 18});
    TemplateHelpers::AddImage(bar, "shape:capsule", Color(1, 1, 1, 0.18f));
    GameObject* fill = Make("fill", bar);
    TemplateHelpers::Stretch(fill);
    Image* fillImage = TemplateHelpers::AddImage(fill, "shape:capsule", kCounterFill);
    fillImage->type = engine::ImageType::Filled;
    fillImage->fillMethod = engine::FillMethod::Horizontal;
    fillImage->SetFillAmount(0);

    GameObject* title = TemplateHelpers::Child("title", counter, {0, 0.5f}, {0, 0.5f}, {92, 14}, {300, 36});
    Label* titleText = Translated(title, LanguageType::extraWordTitle, 28, Color::White());
    titleText->SetHorizontalAlign(engine::HorizontalAlign::Left);

    GameObject* badge =
        TemplateHelpers::Child("extraWordPoint", counter, {0, 0.5f}, {0.5f, 0.5f}, {42, 0}, {92, 92});
    TemplateHelpers::AddImage(badge, "shape:circle", kCounterBadge);
    GameObject* count = Make("count", badge);
    TemplateHelpers::Stretch(count, 12);
    Label* countText = Text(count, 42, Color::White());

    // The claim indicator: a glowing gift that bobs while the reward waits.
    GameObject* wheel =
        TemplateHelpers::Child("wheelExtraWord", counter, {1, 0.5f}, {0.5f, 0.5f}, {-6, 14}, {96, 96});
    TemplateHelpers::AddImage(
        TemplateHelpers::Child("glow", wheel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {170, 170}), "glow.svg",
        Color(1, 0.85f, 0.35f, 0.9f));
    TemplateHelpers::AddImage(
        TemplateHelpers::Child("gift", wheel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84}), "gift.svg",
        Color::White());
    auto* bob = wheel->AddComponent<engine::Animation>();
    engine::AnimationClip clip("bob", engine::WrapMode::Loop);
    clip.SetCurve(engine::AnimatedProperty::ScaleX, Keys({{0, 1}, {0.4f, 1.14f}, {0.8f, 1}}));
    clip.SetCurve(engine::AnimatedProperty::ScaleY, Keys({{0, 1}, {0.4f, 1.14f}, {0.8f, 1}}));
    clip.SetCurve(engine::AnimatedProperty::Rotation, Keys({{0, -8}, {0.4f, 8}, {0.8f, -8}}));
    bob->AddClip(std::move(clip));
    bob->defaultClip = "bob";
    bob->playAutomatically = true;
    wheel->SetActive(false);

    gm->extraWordText = countText;
    gm->processFillExtraWord = fillImage;
    gm->extraWordPoint = badge->rectTransform();
    gm->wheelExtraWord = wheel;
    ctx.extraWordButton = counter;
}

// The level's intro: its name on a dark capsule, popping in and out while the playing area is hidden.
engine::Animation* BuildLevelIntro(GameObject* screen, Label*& nameText) {
    GameObject* intro =
        TemplateHelpers::Child("LevelIntro", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {860, 190});
    intro->AddComponent<engine::CanvasGroup>()->alpha = 0;
    TemplateHelpers::AddImage(intro, "shape:capsule", kIntroBack);
    GameObject* name = Make("levelTipsText", intro);
    TemplateHelpers::Stretch(name, {60, 20}, {60, 20});
    nameText = Text(name, 76, Color::White());
    auto* anim = intro->AddComponent<engine::Animation>();
    engine::AnimationClip clip("LevelIntro");
    clip.SetCurve(engine::AnimatedProperty::Alpha, Keys({{0, 0}, {0.18f, 1}, {1.05f, 1}, {1.35f, 0}}));
    clip.SetCurve(engine::AnimatedProperty::ScaleX,
                  Keys({{0, 0.6f}, {0.2f, 1.06f}, {0.32f, 1}, {1.35f, 1.04f}}));
    clip.SetCurve(engine::AnimatedProperty::ScaleY,
                  Keys({{0, 0.6f}, {0.2f, 1.06f}, {0.32f, 1}, {1.35f, 1.04f}}));
    anim->AddClip(std::move(clip));
    anim->defaultClip = "LevelIntro";
    return anim;
}

// Shown over the board's place when a level is won: a ribbon "COMPLETED!" with the level name.
engine::CanvasGroup* BuildWinShow(GameObject* playArea, Label*& levelName) {
    GameObject* win = Make("WinShow", playArea);
    RectTransform* rt = win->rectTransform();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({30, kBoardBottom});
    rt->SetOffsetMax({-30, -kBoardTop});
    auto* group = win->AddComponent<engine::CanvasGroup>();
    GameObject* trophy =
        TemplateHelpers::Child("trophy", win, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {240, 240});
    TemplateHelpers::AddImage(
        TemplateHelpers::Child("glow", trophy, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {460, 460}), "glow.svg",
        Color(1, 0.9f, 0.5f, 0.8f));
    TemplateHelpers::AddImage(trophy, "trophy.svg", Color::White());
    GameObject* ribbon =
        TemplateHelpers::Child("ribbon", win, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {760, 120});
    TemplateHelpers::AddImage(ribbon, "shape:capsule", kWinRibbon);
    GameObject* done = Make("complete", ribbon);
    TemplateHelpers::Stretch(done, {40, 10}, {40, 10});
    Translated(done, LanguageType::complete, 64, Color::White());
    GameObject* name =
        TemplateHelpers::Child("levelTips", win, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -130}, {860, 80});
    levelName = Text(name, 52, Color::White());
    return group;
}

void BuildGameScreen(SceneContext& ctx) {
    GameManager* gm = ctx.gm;
    GameObject* screen = Layer("GameScreen", ctx.screensRoot);
    screen->SetActive(false);
    auto* gameScreen = screen->AddComponent<GameScreenObj>();
    gameScreen->id = GameScreenObj::ID;
    gameScreen->showTransition.animate = true;
    gameScreen->showTransition.animationDuration = 0.25f;
    gameScreen->hideTransition.animate = true;
    gameScreen->hideTransition.animationDuration = 0.2f;
    ctx.screens->screens.push_back(gameScreen);
    ctx.gameScreen = gameScreen;

    // The playing area, hidden while the level's intro plays.
    GameObject* playArea = Layer("PlayArea", screen);
    gameScreen->gameScreenPlayObj = playArea->AddComponent<engine::CanvasGroup>();

    // The word list on its card.
    GameObject* listArea = Make("WordListArea", playArea);
    TopBand(listArea, kWordListTop, kWordListHeight, 24);
    // An opaque card with an edge in the theme's colour.
    GameObject* card = Make("WordListCard", listArea);
    TemplateHelpers::Stretch(card);
    Image* cardEdge = TemplateHelpers::AddImage(card, "shape:rounded", kCardEdge, 34);
    GameObject* cardFace = Make("Face", card);
    TemplateHelpers::Stretch(cardFace, 5);
    TemplateHelpers::AddImage(cardFace, "shape:rounded", WordListTemplates::kPanelColor, 30);
    auto* cardGroup = card->AddComponent<engine::CanvasGroup>();
    cardGroup->blocksRaycasts = false;
    WordHintTileManager* wordList = WordListTemplates::CreatePanel(listArea, {1000, kWordListHeight});
    TemplateHelpers::Stretch(wordList->gameObject(), 6);
    wordList->balanceRows = true;
    wordList->fitCellsToRoom = true;
    wordList->keepQuoteCardThroughWin = true;
    wordList->sizeRowModeNormal = {36, 80};
    wordList->minHeightQuoteMode = WordListTemplates::kQuoteLineHeight;
    ctx.wordList = wordList;
    ctx.themeLook.push_back(
        [cardEdge](const ThemePalette& palette) { cardEdge->SetColor(palette.colorButton); });

    // The board between the word list and the boosters.
    GameObject* boardArea = Make("BoardArea", playArea);
    RectTransform* bt = boardArea->rectTransform();
    bt->SetAnchors({0, 0}, {1, 1});
    bt->SetOffsetMin({20, kBoardBottom});
    bt->SetOffsetMax({-20, -kBoardTop});
    auto* boardGroup = boardArea->AddComponent<engine::CanvasGroup>();
    WordSquareManager* board = BoardTemplates::CreateBoard(boardArea);
    TemplateHelpers::Stretch(board->gameObject());
    board->minFrameMargin = kBoardFrame;
    // The board's frame: the theme's dark shade, deepened so the light tiles stand out on it.
    if (Image* frame = board->bkg ? board->bkg->GetComponent<Image>() : nullptr)
        ctx.themeLook.push_back([frame](const ThemePalette& palette) {
            frame->SetColor(Color::Lerp(palette.colorButtonDark, Color(0.06f, 0.08f, 0.16f, 1), 0.55f));
        });
    ctx.board = board;

    // The selected word, between the list and the board.
    ShowWordSelected* display = WordListTemplates::CreateShowWordSelected(playArea, {0, 0});
    TemplateHelpers::Place(display->gameObject(), {0.5f, 1}, {0, -kSelectedWordFromTop}, {640, 96});
    ctx.wordSelected = display;

    BuildExtraWordCounter(ctx, playArea);

    // The boosters' row (the economy fills it).
    // 1000 x 200 on the reference width, narrower on narrower screens.
    GameObject* boosterBar = Make("booster_bar", playArea);
    RectTransform* barRect = boosterBar->rectTransform();
    barRect->SetAnchors({0, 0}, {1, 0});
    barRect->SetOffsetMin({kBoosterBarSide, kBoosterBarFromBottom - kBoosterBarHeight / 2});
    barRect->SetOffsetMax({-kBoosterBarSide, kBoosterBarFromBottom + kBoosterBarHeight / 2});
    auto* boosterGroup = boosterBar->AddComponent<engine::CanvasGroup>();
    ctx.boosterBar = boosterBar;

    Label* levelName = nullptr;
    engine::CanvasGroup* winShow = BuildWinShow(playArea, levelName);

    // The praise banner over the gap above the board: its capsule ends at the board's top edge, so
    // that no letter hides under it (the bottom of the word list's card, mostly empty, may).
    GameObject* praise = EffectTemplates::PraiseBanner(playArea);
    TemplateHelpers::Place(praise, {0.5f, 1}, {0, -kPraiseFromTop}, {900, 300});
    praise->rectTransform()->SetLocalScale(kPraiseScale);
    auto* praiseEffect = praise->GetComponent<TextShowEffect>();

    Label* introName = nullptr;
    gameScreen->levelAnimation = BuildLevelIntro(screen, introName);
    gameScreen->levelTipsText = introName;

    // The controller's references.
    gm->winHideCanvasGroups = {boardGroup, ctx.extraWordButton->GetComponent<engine::CanvasGroup>(),
                               boosterGroup, cardGroup};
    gm->winShowCanvasGroups = {winShow};
    gm->levelTips = levelName;
    gm->layoutGroups = {wordList->layoutTileManager};

    // The board's calls into the controller, the word list and the selected-word display.
    board->hooks.checkSelectWord = [gm](WordSquareHooks::Action wrongAction) {
        gm->CheckSelectWord(std::move(wrongAction));
    };
    board->hooks.winGame = [gm] { gm->WinGame(); };
    board->hooks.showWordSelected = [display](const std::string& text, bool correctWord) {
        display->ShowWord(text, correctWord);
    };
    // Entries by what they spell on the board ("WORLD'S" is WORLDS there).
    board->hooks.wordListEntries = [wordList] {
        std::vector<std::string> entries;
        for (WordHintContainer* entry : wordList->GetWordHintContainersInGame())
            entries.push_back(entry ? LevelDataJson::SearchText(entry->GetWordFull()) : std::string());
        return entries;
    };
    board->hooks.letterCellPosition = [wordList](int entry, int cell) {
        return wordList->CellWorldPosition(entry, cell);
    };
    board->hooks.letterCellFontSize = [wordList](int entry, int cell) {
        WordHintTile* tile = wordList->GetWordHintTile(entry, cell);
        return tile ? tile->GetFontSize() : WordHintTileManager::kDefaultSizeWordHint;
    };
    board->hooks.letterCellShow = [wordList](int entry, int cell) {
        if (WordHintTile* tile = wordList->GetWordHintTile(entry, cell)) tile->VisibleWord(true);
    };
    board->hooks.showFoundWord = [wordList](int entry) { wordList->ShowFoundWord(entry); };
    wordList->refeshBGContainerWordSize = [board] { board->RefeshBGContainerWordSize(); };
    wordList->earnRewardGold = [gm](int total, Vector2 position, int count) {
        gm->EarnRewardGold(total, position, count);
    };
    if (praiseEffect) {
        praiseEffect->currentHighLightColor = [board] { return board->CurrentHighLightColor; };
        praiseEffect->currentLanguage = [gm] { return gm->dataInGame.currentLanguage; };
        // The praise takes the place of the found word's label, which it would cover.
        praiseEffect->onShow = [display] { display->ShowWordAnimation(0); };
    }
}

}  // namespace

void BuildGameScene(engine::Engine& engine) {
    BuildGameScene(engine, GameSceneOptions{});
}

void BuildGameScene(engine::Engine& engine, const GameSceneOptions& options) {
    engine.MakeCurrent();
    SceneContext ctx;
    ctx.engine = &engine;
    BuildLayers(ctx);
    BuildServices(ctx);
    BuildManagers(ctx, options);
    BuildHeader(ctx);
    BuildGameScreen(ctx);
    // The playing area keeps clear of display cut-outs. With the banner shown, every screen keeps clear
    // of it: their layer ends above it. Popups still dim the whole screen (the banner is drawn over
    // their bottom strip, where none has a control).
    if (GameObject* playArea = ctx.screensRoot->FindDescendant("PlayArea")) {
        auto* safeArea = playArea->AddComponent<AdjustRectTransformForSafeArea>();
        safeArea->adjustForBannerAd = false;
    }
    if (options.showBanner) {
        auto* space = ctx.screensRoot->AddComponent<BannerSpace>();
        space->height = kBannerReserve;
        space->bannerShown = [] {
            MobileAdsScript* ads = MobileAdsScript::Instance();
            return ads && ads->BannerWanted();
        };
    }
    // The sound player reads the player's mute choices from the record (an area may connect it
    // otherwise).
    if (SoundManager* sounds = SoundManager::Exists() ? SoundManager::instance : nullptr) {
        GameManager* gm = ctx.gm;
        sounds->muteSoundSetting = [gm] { return gm->dataInGame.muteSound; };
        sounds->muteMusicSetting = [gm] { return gm->dataInGame.muteMusic; };
    }

    // ---- Area builders
    BuildEconomy(ctx);
    BuildCalendar(ctx);
    BuildQuests(ctx);
    BuildProgression(ctx);
    BuildMenu(ctx);
    BuildComfortSettings(ctx);
    // ---- End of the area builders
    ConnectThemeLook(ctx);

    if (options.beforeActivate) options.beforeActivate(ctx);

    // Activation: popups first (they prepare their lists), then the controller's start-up, then the
    // screens (each initialised with the record loaded, the home screen shown), then the ads.
    ctx.popups->gameObject()->SetActive(true);
    ctx.gm->gameObject()->SetActive(true);
    ctx.screens->gameObject()->SetActive(true);
    if (MobileAdsScript* ads = ctx.engine->scene().FindObjectOfType<MobileAdsScript>(true))
        ads->gameObject()->SetActive(true);

    auto* starter = Make("SceneStarter", nullptr)->AddComponent<SceneStarter>();
    starter->actions = std::move(ctx.afterStart);
}
