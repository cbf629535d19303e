/*
 * Builds the quest row, the quest list, the quest banner and the gift wheel in code. Each builder
 * creates a root object, puts the component that runs it on that root, then adds the visible parts
 * as children and hands the component pointers to those it drives; button handlers call back into
 * the same component. The helpers at the top shorten the calls to TemplateHelpers for boxes,
 * shapes, pictures and labels. Siblings are created from back to front, shadow before face before
 * label, so moving a block also changes what covers what. The list makes its rows later, through a
 * function it is given.
 */
#include "quests/QuestTemplates.h"

#include <cmath>
#include <string>

#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/CircleCollider2D.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/ScrollRect.h"
#include "engine/UiParticles.h"
#include "localization/LanguageData.h"
#include "localization/LanguageText.h"
#include "quests/AchievementItem.h"
#include "quests/AchievementPopUp.h"
#include "quests/AchievementScreenPopup.h"
#include "quests/DailyGiftPopup.h"
#include "quests/SpinArrow.h"
#include "quests/SpinItem.h"
#include "ui/FixedTextSize.h"
#include "ui/SoundButton.h"
#include "ui/TemplateHelpers.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Label;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265358979f;

// Text that does not parse gives white instead of an error, so a mistyped colour shows up as a
// white shape. Eight digits carry the alpha last: #00000055 is black at 85 of 255, one third. The
// colour constants below call this during static initialisation, so it must not come to depend on
// globals of other source files.
Color Hex(const char* hex) {
    return Color::FromHex(hex).value_or(Color::White());
}

// A centred child of the given position and size.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    // Anchor and pivot are both the middle, so positions count from the parent's centre, x to the
    // right and y upwards. In the 904 wide quest card, a 140 wide box at x -364 runs from -434 to
    // -294, 18 inside the card's left edge at -452.
    return TemplateHelpers::Child(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

Image* Shape(GameObject* o, const char* sprite, Color color, float radius = 0) {
    return TemplateHelpers::AddImage(o, sprite, color, radius);
}

Image* Picture(GameObject* o, const std::string& sprite, Color color = Color::White()) {
    Image* image = TemplateHelpers::AddImage(o, sprite, color);
    // In a box of another shape the picture leaves a gap instead of being stretched.
    image->preserveAspect = true;
    return image;
}

// The text is fitted to its box between minSize and maxSize, so a long translation shrinks before
// it runs out of room. It stays on one line unless wrap is passed, as the quest texts of the row
// and the banner do.
Label* Text(GameObject* o, Color color, float maxSize, float minSize = 18,
            engine::HorizontalAlign align = engine::HorizontalAlign::Center, bool wrap = false) {
    Label* label = TemplateHelpers::AddLabel(o, color, engine::FontStyle::Bold, wrap);
    label->SetAutoSize(true, minSize, maxSize);
    label->SetAlignment(align, engine::VerticalAlign::Middle);
    return label;
}

// A label that follows the current language's text for `key`.
Label* Translated(GameObject* o, LanguageType key, Color color, float maxSize, float minSize = 18) {
    // Always centred, since no alignment can be passed; a caller that wants another one sets it on
    // the returned label, as the banner's title does.
    Label* label = Text(o, color, maxSize, minSize);
    o->AddComponent<LanguageText>()->languageType = key;
    return label;
}

// A round button with a white glyph.
engine::Button* RoundButton(const std::string& name, GameObject* parent, Vector2 position, float size,
                            Color color, const char* glyph) {
    // Every layer is derived from size: 112 gives a ring of 100 and a glyph box of about 54. Only
    // the face passes true as the last argument of AddImage, like the backdrops and the scroll
    // view, which makes it the layer that takes the pointer; the decoration does not.
    GameObject* o = Box(name, parent, position, {size, size});
    Shape(Box("Shadow", o, {0, -7}, {size, size}), "shape:circle", Hex("#00000055"));
    TemplateHelpers::AddImage(Box("Face", o, {0, 0}, {size, size}), "shape:circle", color, 0, true);
    Shape(Box("Ring", o, {0, 0}, {size - 12, size - 12}), "shape:circle", Color::White().WithAlpha(0.16f));
    Picture(Box("Glyph", o, {0, 0}, {size * 0.48f, size * 0.48f}), glyph);
    o->AddComponent<SoundButton>();
    return o->AddComponent<engine::Button>();
}

// A polar position on a circle: `degrees` counter-clockwise from straight up.
Vector2 OnCircle(float radius, float degrees) {
    // The minus before the sine makes positive angles run to the left, the same sense as
    // SetLocalRotation, so one angle serves both. For -22.5 degrees and radius 100 the result is
    // about (38, 92), to the right of the top.
    const float a = degrees * kPi / 180;
    return {-std::sin(a) * radius, std::cos(a) * radius};
}

// ---- Quest list ------------------------------------------------------------------------------------

const Color kPanel = Hex("#16224E");
const Color kPanelRim = Hex("#3C63C4");
const Color kCard = Hex("#22346E");
const Color kCardRim = Hex("#2E4487");
const Color kTrack = Hex("#0E1636");
const Color kGold = Hex("#FFD54A");
const Color kGreen = Hex("#34C46B");
const Color kRed = Hex("#E8384F");

}  // namespace

// Lays out a row and fills the item's pointers, but puts no quest into it. The parts of an open
// quest and of a finished one are built in the same place, with the finished line and the claim
// glow switched off, so a new row looks like an open quest.
GameObject* QuestTemplates::QuestRow(GameObject* parent) {
    GameObject* root = GameObject::Create("QuestRow", parent);
    root->rectTransform()->SetSizeDelta({920, ROW_HEIGHT});
    auto* item = root->AddComponent<AchievementItem>();

    // The card keeps its height at the top of the row.
    GameObject* card = TemplateHelpers::Child("Card", root, {0.5f, 1}, {0.5f, 1}, {0, -8}, {904, 184});
    Shape(card, "shape:rounded", kCardRim, 36);
    Shape(Box("Face", card, {0, 2}, {896, 176}), "shape:rounded", kCard, 32);
    item->foldTarget = card->rectTransform();

    GameObject* iconBack = Box("IconBack", card, {-364, 0}, {140, 140});
    Shape(iconBack, "shape:circle", Hex("#324D9C"));
    Shape(Box("Glow", iconBack, {0, 0}, {118, 118}), "shape:circle", Hex("#3F60BE"));
    item->achievementIcon = Picture(Box("Icon", iconBack, {0, 0}, {96, 96}), "");

    // The quest's text has the whole top line, from the icon to the card's edge: every quest reads
    // on one line at (nearly) full size. Under it the progress bar, the gold and the claim button.
    GameObject* info = Box("Infor", card, {79, 40}, {734, 64});
    item->inforText = Text(info, Color::White(), 40, 22, engine::HorizontalAlign::Left, true);

    // The lower line is shared out without overlap, counted from the card's centre: the progress
    // bar takes -276 to 36, the gold 48 to 180 and the claim button 188 to 420. Widening one part
    // means taking the room from its neighbour.
    GameObject* track = Box("Progress", card, {-120, -42}, {312, 46});
    Shape(track, "shape:capsule", kTrack);
    GameObject* fill = Box("Fill", track, {0, 0}, {300, 34});
    Image* bar = Shape(fill, "shape:capsule", Hex("#2672B8"));
    // A filled image is cut off at its fill amount instead of being squeezed, so the rounded left
    // end keeps its shape at low progress. The bar is 6 shorter than the track at each end.
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    item->proccessImage = bar;
    item->proccessText = Text(Box("Count", track, {0, 1}, {296, 40}), Color::White(), 28, 16);

    GameObject* reward = Box("Reward", card, {114, -42}, {132, 60});
    Picture(Box("Coin", reward, {-40, 0}, {50, 50}), "coin.svg");
    item->goldReward =
        Text(Box("Gold", reward, {28, 0}, {80, 56}), kGold, 40, 20, engine::HorizontalAlign::Left);
    item->rewardObj = reward;

    // Created before the button and centred on the same point, so that it lies behind it and
    // shines out around its edges: 350 by 190 against 232 by 88.
    GameObject* glow = Box("ClaimGlow", card, {304, -40}, {350, 190});
    Shape(glow, "glow.svg", Hex("#FFE27A99"));
    glow->SetActive(false);
    item->claimGlow = glow;
    GameObject* claim = Box("Claim", card, {304, -40}, {232, 88});
    Shape(Box("Shadow", claim, {0, -6}, {232, 88}), "shape:capsule", Hex("#00000040"));
    item->bkgButton = TemplateHelpers::AddImage(Box("Face", claim, {0, 0}, {232, 88}), "shape:capsule",
                                                Hex("#2672B8"), 0, true);
    Shape(Box("Shine", claim, {0, 18}, {196, 30}), "shape:capsule", Color::White().WithAlpha(0.14f));
    Translated(Box("Label", claim, {0, 0}, {216, 70}), LanguageType::claim, Color::White(), 36, 16);
    claim->AddComponent<SoundButton>();
    item->buttonClaim = claim->AddComponent<engine::Button>();
    // The handler holds a plain pointer to the item, which sits on the root above this button. A
    // button moved out of its row could outlive the item it calls.
    item->buttonClaim->onClick += [item] { item->OnClickReward(); };

    // A finished line: a check and the word, where the gold and the claim button were.
    GameObject* done = Box("Completed", card, {234, -40}, {372, 88});
    Shape(Box("Badge", done, {-150, 0}, {72, 72}), "shape:circle", kGreen);
    Picture(Box("Check", done, {-150, 0}, {44, 44}), "check.svg");
    Translated(Box("Label", done, {40, 0}, {280, 56}), LanguageType::complete, kGold, 34, 14);
    done->SetActive(false);
    item->completedObj = done;
    return root;
}

// Builds the list without any rows. Unlike the banner and the wheel, its root is left active; the
// canvas group below is what hides it.
AchievementScreenPopup* QuestTemplates::QuestList(GameObject* parent) {
    GameObject* root = GameObject::Create("QuestPopup", parent);
    root->rectTransform()->StretchToParent();
    auto* popup = root->AddComponent<AchievementScreenPopup>();
    popup->animType = Popup::AnimType::Fade;
    popup->animDuration = 0.25f;

    // Everything the player sees (and every pointer target) is in the content group, visible only
    // while the list is open.
    GameObject* content = GameObject::Create("Content", root);
    content->rectTransform()->StretchToParent();
    auto* group = content->AddComponent<engine::CanvasGroup>();
    // All three belong together: alpha alone would leave an unseen list that still catches
    // presses. Whatever opens the list has to switch all three, and anything added to the popup
    // must go under the content object to be hidden with it.
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    popup->questCanvasGroup = group;

    GameObject* backdrop = GameObject::Create("Backdrop", content);
    backdrop->rectTransform()->StretchToParent();
    // Covers the whole parent and takes the pointer, so a press beside the panel ends here and
    // does not reach what lies behind the list.
    TemplateHelpers::AddImage(backdrop, "", Hex("#050A1ECC"), 0, true);

    GameObject* panel = Box("Panel", content, {0, -40}, {984, 1580});
    // The border is no stroke but two nested shapes: the body is 20 smaller than the rim each way,
    // which leaves 10 of the rim's colour all round. Change both sizes together.
    Shape(Box("Shadow", panel, {0, -14}, {984, 1580}), "shape:rounded", Hex("#00000066"), 58);
    Shape(Box("Rim", panel, {0, 0}, {984, 1580}), "shape:rounded", kPanelRim, 58);
    Shape(Box("Body", panel, {0, 0}, {964, 1560}), "shape:rounded", kPanel, 50);

    GameObject* ribbon = Box("Title", panel, {0, 782}, {660, 140});
    Shape(Box("Shadow", ribbon, {0, -9}, {660, 140}), "shape:capsule", Hex("#00000055"));
    popup->titleBackground = Shape(Box("Face", ribbon, {0, 0}, {660, 140}), "shape:capsule", Hex("#2672B8"));
    Shape(Box("Shine", ribbon, {40, 32}, {500, 44}), "shape:capsule", Color::White().WithAlpha(0.16f));
    Picture(Box("Icon", ribbon, {-262, 6}, {128, 128}), "quests.svg");
    Translated(Box("Label", ribbon, {30, 2}, {440, 100}), LanguageType::questTitle, Color::White(), 72, 28);

    engine::Button* close = RoundButton("Close", panel, {446, 758}, 112, kRed, "close.svg");
    close->onClick += [popup] { popup->OnEventClose(); };

    // The view reaches from 636 down to -764 in the panel. That is 76 below the ribbon's lower
    // edge at 712 and 16 above the body's lower edge at -780, so rows are clipped before they run
    // under the title or over the rim.
    GameObject* scroll = Box("Scroll", panel, {0, -64}, {920, 1400});
    TemplateHelpers::AddImage(scroll, "", Color::Clear(), 0, true);  // drags anywhere in the view
    scroll->AddComponent<engine::RectMask2D>();
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    GameObject* list = GameObject::Create("List", scroll);
    engine::RectTransform* listRect = list->rectTransform();
    // The list is tied to the view's top edge over its full width, with its pivot at the top. A
    // size of zero therefore means as wide as the view and no height yet, and any height it is
    // given grows downwards, which keeps the first row at the top.
    listRect->SetAnchors({0, 1}, {1, 1});
    listRect->SetPivot({0.5f, 1});
    listRect->SetSizeDelta({0, 0});
    scrollRect->content = listRect;
    scrollRect->viewport = scroll->rectTransform();
    scrollRect->horizontal = false;
    popup->achievementListContainer = listRect;
    popup->achievementScrollRect = scrollRect;
    // Stands in for a prefab: each call builds a fresh row under the given parent. The rows are
    // 920 wide, the same as the view, so a change to one width needs the other.
    popup->achievementItemPrefab = [](GameObject* p) { return QuestRow(p); };
    return popup;
}

// Builds the banner hidden, with its root stretched over the parent and all visible parts on one
// card. The icon and the quest's text are left for the component to fill; the title and the check
// are fixed, as the banner announces a finished quest.
AchievementPopUp* QuestTemplates::QuestBanner(GameObject* parent) {
    GameObject* root = GameObject::Create("QuestBanner", parent);
    root->rectTransform()->StretchToParent();
    auto* banner = root->AddComponent<AchievementPopUp>();
    // A banner over play: it neither goes on the popup stack nor answers the back key.
    banner->skipAddPopup = true;
    banner->canBackClosePopup = false;
    banner->animType = Popup::AnimType::Zoom;
    banner->animDuration = 0.35f;

    // Low on the screen, over the counter and the boosters: never over the word list or the board.
    GameObject* card = TemplateHelpers::Child("Card", root, {0.5f, 0}, {0.5f, 0.5f}, {0, 240}, {944, 214});
    // The zoom gets the card and not the full-size root, so it grows about the card's own centre,
    // 240 above the lower edge of the screen area.
    banner->animContainer = card->rectTransform();
    Shape(Box("Glow", card, {0, 0}, {1180, 430}), "glow.svg", Hex("#FFD54A55"));
    Shape(Box("Shadow", card, {0, -12}, {944, 214}), "shape:rounded", Hex("#00000066"), 54);
    Shape(Box("Rim", card, {0, 0}, {944, 214}), "shape:rounded", Hex("#FFC83D"), 54);
    Shape(Box("Body", card, {0, 0}, {930, 200}), "shape:rounded", Hex("#1B2A5E"), 48);
    Shape(Box("Sheen", card, {0, 52}, {880, 70}), "shape:rounded", Color::White().WithAlpha(0.05f), 30);

    GameObject* iconRing = Box("IconRing", card, {-356, 0}, {172, 172});
    Shape(iconRing, "shape:circle", Hex("#FFC83D"));
    Shape(Box("IconBack", iconRing, {0, 0}, {156, 156}), "shape:circle", Hex("#324D9C"));
    banner->achievementImage = Picture(Box("Icon", iconRing, {0, 0}, {112, 112}), "");
    GameObject* check = Box("Check", iconRing, {58, -56}, {62, 62});
    Shape(check, "shape:circle", kGreen);
    Picture(Box("Glyph", check, {0, 0}, {36, 36}), "check.svg");

    Label* title = Translated(Box("Title", card, {84, 46}, {620, 64}), LanguageType::complete, kGold, 48, 20);
    // Set to the left to line up with the text below: both boxes are 620 wide around x 84, so both
    // lines start at -226, clear of the icon ring that ends at -270.
    title->SetHorizontalAlign(engine::HorizontalAlign::Left);
    GameObject* text = Box("Infor", card, {84, -30}, {620, 96});
    banner->infor = Text(text, Color::White(), 44, 22, engine::HorizontalAlign::Left, true);

    root->SetActive(false);
    return banner;
}

// ---- Gift wheel ------------------------------------------------------------------------------------

DailyGiftPopup* QuestTemplates::GiftWheel(GameObject* parent, int segments) {
    // Must come before the step and the fill fractions, which divide by the count: zero segments
    // would otherwise be a division by zero.
    if (segments < 2) segments = 2;
    // Warm and cool colours in turn, so neighbours always stand apart.
    static const char* const kSegmentColours[] = {"#E8384F", "#3D7BF2", "#FF8A1F", "#8E5CF5",
                                                  "#2DBE60", "#F25CA8", "#19B3C8", "#5B4BD6"};
    // The angle of one segment. With 8 segments it is 45 degrees, the count used in the examples
    // below.
    const float step = 360.0f / static_cast<float>(segments);

    GameObject* root = GameObject::Create("DailyGiftPopup", parent);
    root->rectTransform()->StretchToParent();
    auto* gift = root->AddComponent<DailyGiftPopup>();
    gift->animType = Popup::AnimType::Zoom;
    gift->animDuration = 0.4f;

    GameObject* backdrop = GameObject::Create("Backdrop", root);
    backdrop->rectTransform()->StretchToParent();
    TemplateHelpers::AddImage(backdrop, "", Hex("#070B26E6"), 0, true);

    GameObject* container = GameObject::Create("Container", root);
    container->rectTransform()->StretchToParent();
    // The backdrop is a sibling of the container and not inside it, so the zoom works on the wheel
    // and its controls while the dark cover keeps filling the screen.
    gift->animContainer = container->rectTransform();

    // Sunburst rays and a warm glow behind the wheel, turning slowly.
    GameObject* light = Box("SpinLight", container, WHEEL_CENTRE, {1400, 1400});
    Shape(Box("Glow", light, {0, 0}, {1300, 1300}), "glow.svg", Hex("#FFC83D66"));
    for (int i = 0; i < 12; ++i) {
        GameObject* ray = Box("Ray" + std::to_string(i), light, {0, 0}, {120, 2600});
        // (A shape, not a plain fill: the renderer blends turned shapes.)
        Shape(ray, "shape:rounded", Color::White().WithAlpha(0.05f), 1);
        // Each ray is a bar through the centre and shows on both sides, so 12 bars turned by 0 to
        // 165 degrees give 24 evenly spaced rays. Steps of 30 degrees would lay the second half
        // over the first.
        ray->rectTransform()->SetLocalRotation(i * 15.0f);
    }
    gift->spinLight = light;

    // Title ribbon.
    GameObject* ribbon = Box("Title", container, {0, 700}, {880, 150});
    Shape(Box("Shadow", ribbon, {0, -10}, {880, 150}), "shape:capsule", Hex("#00000066"));
    Shape(Box("Rim", ribbon, {0, 0}, {880, 150}), "shape:capsule", Hex("#B8233A"));
    Shape(Box("Face", ribbon, {0, 4}, {864, 134}), "shape:capsule", kRed);
    Shape(Box("Shine", ribbon, {30, 36}, {700, 40}), "shape:capsule", Color::White().WithAlpha(0.18f));
    Picture(Box("GiftLeft", ribbon, {-420, 30}, {150, 150}), "gift.svg");
    gift->titleText = Text(Box("Label", ribbon, {30, 0}, {720, 110}), Color::White(), 70, 28);
    // A fallback in English, set before the language component is added so that the title is not
    // blank until a translation is there.
    gift->titleText->SetText("Spin Lucky Wheel");
    // The title follows the language, also when the wheel opens before the language file is read.
    gift->titleText->gameObject()->AddComponent<LanguageText>()->addedText = &LanguageData::spinLuckyWheel;

    // The rim with its lights.
    GameObject* rim = Box("Rim", container, WHEEL_CENTRE, {900, 900});
    Shape(Box("Shadow", rim, {0, -18}, {910, 910}), "shape:circle", Hex("#00000070"));
    Shape(Box("Gold", rim, {0, 0}, {900, 900}), "shape:circle", Hex("#F7B500"));
    Shape(Box("Edge", rim, {0, 0}, {880, 880}), "shape:circle", Hex("#FFD54A"));
    Shape(Box("Inner", rim, {0, 0}, {814, 814}), "shape:circle", Hex("#8A4B00"));
    const int lights = 16;
    // The bulbs are 22.5 degrees apart at radius 424, the middle of the gold band between the
    // inner disc at 407 and the edge at 440. At 32 wide they just fill it.
    for (int i = 0; i < lights; ++i) {
        GameObject* bulb =
            Box("Light" + std::to_string(i), rim, OnCircle(424, i * 360.0f / lights), {32, 32});
        Shape(bulb, "shape:circle", Hex("#9A5A00"));
        GameObject* on = Box("On", bulb, {0, 0}, {32, 32});
        Shape(Box("Glow", on, {0, 0}, {78, 78}), "glow.svg", Hex("#FFF1A8CC"));
        Shape(Box("Core", on, {0, 0}, {32, 32}), "shape:circle", Hex("#FFF8D2"));
        // Only the lit layer is switched; the dark bulb under it stays. Every second bulb starts
        // lit, and the count must be even for this to close: bulb 15 is dark beside bulb 0, which
        // is lit.
        on->SetActive(i % 2 == 0);
        gift->lightsObj.push_back(bulb);
    }

    // The wheel: segments, borders and pegs turn together.
    GameObject* wheel = Box("Wheel", container, WHEEL_CENTRE, {2 * WHEEL_RADIUS, 2 * WHEEL_RADIUS});
    // The white disc is 5 larger in radius than the wedges on it, which shows as a thin white rim.
    Shape(wheel, "shape:circle", Hex("#FFFFFF"));
    // The popup turns this one transform. What must turn with the wheel goes under it; the rim,
    // the hub and the pointer are its siblings and stand still.
    gift->rectCircleSpin = wheel->rectTransform();
    wheel->AddComponent<FixedTextSize>();  // the amounts fill their wedges at any text size
    // Half the width a segment has at the pegs' radius. With 8 segments the tangent of 22.5
    // degrees makes it about 0.414 times PEG_RADIUS.
    const float halfChord = PEG_RADIUS * std::tan(step * 0.5f * kPi / 180);
    for (int k = 0; k < segments; ++k) {
        GameObject* segment =
            Box("Segment" + std::to_string(k), wheel, {0, 0}, {2 * WHEEL_RADIUS, 2 * WHEEL_RADIUS});
        // Negative turns are clockwise, so segment 1 of 8 lies 45 degrees to the right of the top.
        // Everything inside a segment is laid out as if it stood at the top, and this turn carries
        // it to its place.
        segment->rectTransform()->SetLocalRotation(-k * step);
        segment->tag = SpinItem::TAG;
        const Color colour = Hex(kSegmentColours[k % 8]);
        GameObject* wedge = Box("Wedge", segment, {0, 0}, {2 * WHEEL_RADIUS - 10, 2 * WHEEL_RADIUS - 10});
        Image* fan = Shape(wedge, "shape:circle", colour);
        fan->type = engine::ImageType::Filled;
        fan->fillMethod = engine::FillMethod::Radial360;
        fan->fillOrigin = 2;  // from the top, clockwise
        fan->fillClockwise = true;
        fan->SetFillAmount(1.0f / segments);
        // The fill starts at the top and runs clockwise over one step, so it has to be turned back
        // by half a step to be centred on the segment: with 8 segments it then covers 22.5 degrees
        // on either side. The band and the highlight need the same turn, or they would lie half
        // over the next segment.
        wedge->rectTransform()->SetLocalRotation(step * 0.5f);
        // A lighter inner band gives the segment some depth.
        GameObject* band = Box("Band", segment, {0, 0}, {2 * WHEEL_RADIUS - 130, 2 * WHEEL_RADIUS - 130});
        Image* inner = Shape(band, "shape:circle", Color::White().WithAlpha(0.12f));
        inner->type = engine::ImageType::Filled;
        inner->fillMethod = engine::FillMethod::Radial360;
        inner->fillOrigin = 2;
        inner->SetFillAmount(1.0f / segments);
        band->rectTransform()->SetLocalRotation(step * 0.5f);

        auto* item = segment->AddComponent<SpinItem>();
        // Covers the wedge and the band but is created before the icon and the amount, so lighting
        // it up does not wash out the prize. It starts switched off.
        GameObject* glow = Box("Highlight", segment, {0, 0}, {2 * WHEEL_RADIUS - 10, 2 * WHEEL_RADIUS - 10});
        Image* shine = Shape(glow, "shape:circle", Color::White().WithAlpha(0.38f));
        shine->type = engine::ImageType::Filled;
        shine->fillMethod = engine::FillMethod::Radial360;
        shine->fillOrigin = 2;
        shine->SetFillAmount(1.0f / segments);
        glow->rectTransform()->SetLocalRotation(step * 0.5f);
        glow->SetActive(false);
        item->highlight = glow;
        // The upright box is centred 250 out from the hub's centre, with the amount nearer the hub
        // at 158. The amount's box ends at 121, outside the hub's radius of 88.
        item->icon = Picture(Box("Icon", segment, {0, 250}, {112, 112}), "");
        item->reward = Text(Box("Amount", segment, {0, 158}, {170, 74}), Color::White(), 58, 24);
        // The segment's trigger: a box across the segment where the pointer senses, its ends on the
        // segment's borders, so the segment under the pointer is the one it entered last.
        auto* sensor = segment->AddComponent<engine::BoxCollider2D>();
        sensor->SetIsTrigger(true);
        // The box is centred at the pegs' radius straight above the wheel's centre in the
        // segment's own space, so the segment's turn carries it round too. Its corners on that
        // line lie half a step to each side, on the borders. The pointer's sensor is set to the
        // same radius; move one and the other must follow.
        sensor->SetOffset({0, PEG_RADIUS});
        sensor->SetSize({2 * halfChord, 44});
        // Pushed in the order of k, which keeps the list in wheel order, clockwise from the top.
        gift->spinItems.push_back(item);
    }
    // Borders and pegs get loops of their own after the segments. Drawn inside the first loop,
    // each border would be half covered by the wedge that comes next.
    for (int k = 0; k < segments; ++k) {
        // Border k lies half a step clockwise of segment k, between it and segment k + 1. For
        // segment 0 of 8 that is -22.5 degrees.
        const float border = -(k + 0.5f) * step;
        // The pivot is the line's lower end, placed on the wheel's centre, so the turn swings it
        // out like a clock hand.
        GameObject* line = TemplateHelpers::Child("Border" + std::to_string(k), wheel, {0.5f, 0.5f},
                                                  {0.5f, 0}, {0, 0}, {8, WHEEL_RADIUS - 4});
        Shape(line, "shape:rounded", Color::White().WithAlpha(0.85f), 3);
        line->rectTransform()->SetLocalRotation(border);
    }
    for (int k = 0; k < segments; ++k) {
        const float border = -(k + 0.5f) * step;
        // Uses the same angle as border k, so the peg sits on the end of the line between two
        // segments. The tag sets pegs apart from segments among the triggers the pointer meets.
        GameObject* peg = Box("Peg" + std::to_string(k), wheel, OnCircle(PEG_RADIUS, border), {34, 34});
        peg->tag = SpinArrow::PEG_TAG;
        Shape(peg, "shape:circle", Hex("#F7B500"));
        Shape(Box("Cap", peg, {0, 2}, {22, 22}), "shape:circle", Hex("#FFF6CF"));
        auto* pin = peg->AddComponent<engine::CircleCollider2D>();
        pin->SetIsTrigger(true);
        // Slightly less than the drawn radius of 17, so a touch begins just inside the visible
        // peg.
        pin->SetRadius(15);
    }

    // The hub, standing still over the wheel.
    GameObject* hub = Box("Hub", container, WHEEL_CENTRE, {176, 176});
    Shape(Box("Shadow", hub, {0, -8}, {176, 176}), "shape:circle", Hex("#00000055"));
    Shape(Box("Face", hub, {0, 0}, {176, 176}), "shape:circle", Hex("#FFC83D"));
    Shape(Box("Inner", hub, {0, 0}, {140, 140}), "shape:circle", kRed);
    Picture(Box("Star", hub, {0, 0}, {104, 104}), "star_complete.svg");

    // The pointer hangs from the rim at the top and points down into the wheel.
    const Vector2 pivot{WHEEL_CENTRE.x, WHEEL_CENTRE.y + 430};
    GameObject* pointer =
        TemplateHelpers::Child("Pointer", container, {0.5f, 0.5f}, {0.5f, 0.8f}, pivot, {110, 170});
    auto* arrow = pointer->AddComponent<SpinArrow>();
    arrow->smoothRotation = 6;  // out and back over a few frames
    auto* body = pointer->AddComponent<engine::Rigidbody2D>();
    // Physics neither pulls the pointer down nor pushes it away; its turn is left to the arrow
    // component.
    body->SetType(engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);
    // The sensor's offset is measured from the pointer's pivot, 430 above the wheel's centre.
    // Subtracting that height from PEG_RADIUS puts the sensor on the circle where the pegs and the
    // segment boxes pass.
    auto* tip = pointer->AddComponent<engine::CircleCollider2D>();
    tip->SetIsTrigger(true);
    tip->SetRadius(10);
    // Sensing where the pegs pass, close under the pivot, so a kick barely moves it sideways.
    tip->SetOffset({0, PEG_RADIUS - (pivot.y - WHEEL_CENTRE.y)});
    arrow->trigger = tip;
    // Local rect space: the pivot is at (0, 0), the rect spans y -136..34.
    for (int layer = 0; layer < 2; ++layer) {
        // The first pass draws a white diamond 14 larger, the second the red one over it, which
        // leaves an outline.
        const float grow = layer == 0 ? 14.0f : 0.0f;
        GameObject* stretch = TemplateHelpers::Child(layer == 0 ? "Outline" : "Body", pointer, {0.5f, 0.8f},
                                                     {0.5f, 0.5f}, {0, -52}, {10, 10});
        // The stretch sits on a parent of the turned square because the order matters: turned
        // first and scaled after, the square becomes a tall diamond, about 102 by 147. Both on one
        // object would give a tilted rectangle.
        stretch->rectTransform()->SetLocalScale({0.9f, 1.3f});
        GameObject* diamond = Box("Diamond", stretch, {0, 0}, {80 + grow, 80 + grow});
        Shape(diamond, "shape:rounded", layer == 0 ? Color::White() : kRed, 10);
        diamond->rectTransform()->SetLocalRotation(45);
    }
    GameObject* cap = TemplateHelpers::Child("Cap", pointer, {0.5f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {66, 66});
    Shape(cap, "shape:circle", Hex("#FFC83D"));
    Shape(Box("Dot", cap, {0, 0}, {30, 30}), "shape:circle", Hex("#FFF6CF"));
    gift->spinArrow = arrow;

    // SPIN.
    GameObject* spin = Box("SpinButton", container, {0, -590}, {580, 176});
    Shape(Box("Shadow", spin, {0, -14}, {580, 176}), "shape:capsule", Hex("#1A7A3D"));
    TemplateHelpers::AddImage(Box("Face", spin, {0, 0}, {580, 176}), "shape:capsule", Hex("#2DBE60"), 0,
                              true);
    Shape(Box("Shine", spin, {0, 38}, {520, 58}), "shape:capsule", Color::White().WithAlpha(0.2f));
    Translated(Box("Label", spin, {0, 2}, {460, 130}), LanguageType::spin, Color::White(), 92, 36);
    spin->AddComponent<SoundButton>();
    auto* spinButton = spin->AddComponent<engine::Button>();
    // The handler holds a plain pointer to the popup on the root, which therefore has to live as
    // long as the button.
    spinButton->onClick += [gift] { gift->OnSpinWheelClicked(); };
    gift->buttonSpin = spin;

    engine::Button* close = RoundButton("Close", container, {436, 846}, 112, kRed, "close.svg");
    close->onClick += [gift] { gift->Hide(false); };
    gift->buttonClose = close->gameObject();

    // Fireworks: a ring of sparkles from the wheel and confetti thrown up from both sides.
    GameObject* fireworks = Box("FireWork", container, WHEEL_CENTRE, {20, 20});
    // The systems are set up here but not started: they do not loop or play on their own, and
    // their object is switched off at the end.
    auto* burst = fireworks->AddComponent<engine::ParticleSystem>();
    burst->main.duration = 1.2f;
    burst->main.looping = false;
    burst->main.playOnAwake = false;
    burst->main.startLifetime = {0.8f, 1.4f};
    burst->main.startSpeed = {500, 1100};
    burst->main.startSize = {26, 56};
    burst->main.startRotation = {0, 90};
    burst->main.startColor = {Hex("#FFE27A"), Hex("#FFFFFF")};
    // Sparks already in flight keep their own course and do not follow later movement of the
    // emitter.
    burst->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    burst->emission.rateOverTime = 0;
    // With the steady rate at zero, these bursts are the whole supply: 46 sparks at once and 30
    // more after 0.35 seconds. Both lie within the duration of 1.2 seconds, and the last spark is
    // gone by 1.75 seconds at the latest.
    burst->emission.bursts = {{0.0f, 46, 1, 0.01f}, {0.35f, 30, 1, 0.01f}};
    burst->shape.shapeType = engine::ParticleSystem::ShapeType::Circle;
    burst->shape.radius = 120;
    burst->limitVelocityOverLifetime.enabled = true;
    burst->limitVelocityOverLifetime.drag = 2.2f;
    burst->sizeOverLifetime.enabled = true;
    // From full size at birth down to a fifth at the end of life.
    burst->sizeOverLifetime.size = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
    burst->rotationOverLifetime.enabled = true;
    burst->rotationOverLifetime.angularVelocity = {-240, 240};
    burst->colorOverLifetime.enabled = true;
    // The second list is the alpha: full until 60 percent of the life, then fading out, so sparks
    // do not vanish at a stroke.
    burst->colorOverLifetime.color =
        engine::Gradient({{Color::White(), 0}, {Hex("#FFC83D"), 1}}, {{1, 0}, {1, 0.6f}, {0, 1}});
    fireworks->AddComponent<engine::UiParticles>()->sprite = "sparkle.svg";
    // Takes just the values -1 and 1, which mirror position and lean. Both emitters are children
    // of the sparkle object and are switched on and off with it.
    for (int side = -1; side <= 1; side += 2) {
        GameObject* o =
            Box(side < 0 ? "ConfettiLeft" : "ConfettiRight", fireworks, {side * 380.0f, -420}, {20, 20});
        auto* c = o->AddComponent<engine::ParticleSystem>();
        c->main.duration = 1.0f;
        c->main.looping = false;
        c->main.playOnAwake = false;
        c->main.startLifetime = {1.6f, 2.4f};
        c->main.startSpeed = {1100, 1700};
        c->main.startSize = {22, 40};
        c->main.startRotation = {0, 360};
        c->main.startColor = {Hex("#FF5A8A"), Hex("#5AD1FF")};
        c->main.gravityModifier = 0.5f;
        c->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
        c->emission.rateOverTime = 0;
        c->emission.bursts = {{0.0f, 40, 1, 0.01f}, {0.25f, 30, 1, 0.01f}};
        c->shape.shapeType = engine::ParticleSystem::ShapeType::Cone;
        c->shape.angle = 22;
        // The left side gets -18 degrees, a clockwise lean to the right, and the right side 18
        // degrees to the left.
        c->shape.rotation = side * 18.0f;  // leaning in over the wheel
        c->limitVelocityOverLifetime.enabled = true;
        c->limitVelocityOverLifetime.drag = 0.9f;
        c->rotationOverLifetime.enabled = true;
        c->rotationOverLifetime.angularVelocity = {-420, 420};
        c->colorOverLifetime.enabled = true;
        c->colorOverLifetime.color =
            engine::Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {1, 0.75f}, {0, 1}});
        o->AddComponent<engine::UiParticles>()->sprite = "confetti.svg";
    }
    fireworks->SetActive(false);
    gift->eff_fireWork = burst;

    // The popup is handed back hidden, with all its pointers set.
    root->SetActive(false);
    return gift;
}
