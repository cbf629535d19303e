/*
 * Builds in code the object trees of the word list: rows, entries, letter cells, quotation labels,
 * the hint sparkle, the panel, the selected-word display and the quote popup. No level data enters
 * here; a builder sets sizes, colours and the starting state, and the behaviour components fill in
 * words later. Where a tree has such a component, it is added after the children, because its
 * fields are then pointed at the labels, images and rects just made. Parts that appear during play
 * start hidden in one of three ways: inactive, at scale 0 or at alpha 0. The small helpers at the
 * top are shared by the builders.
 */
#include "wordlist/WordListTemplates.h"

#include <string>

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutElement.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/UiParticles.h"
#include "engine/VerticalLayoutGroup.h"
#include "ui/DestroyByTime.h"
#include "ui/TemplateHelpers.h"
#include "wordlist/QuotePopUp.h"
#include "wordlist/ShowWordSelected.h"
#include "wordlist/WordHintContainer.h"
#include "wordlist/WordHintTile.h"
#include "wordlist/WordHintTileManager.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Label;
using engine::Vector2;

// Must stay equal to WordHintTileManager::kDefaultSizeWordHint: cells are drawn at this size and
// then scaled, so a different value here would make every scaled cell come out wrong.
constexpr float kCell = 40.0f;  // the reference cell size

GameObject* Make(const char* name, GameObject* parent) {
    return GameObject::Create(name, parent);
}

// Sets a fixed font size. Callers whose text may be too long follow up with SetAutoSize, whose
// upper bound repeats this size, so the text can shrink but not grow; change both numbers
// together.
Label* AddLabel(GameObject* o, float size, Color color, engine::FontStyle style) {
    Label* label = TemplateHelpers::AddLabel(o, color, style);
    label->SetFontSize(size);
    return label;
}

// A shake of `path` (a child whose resting x is 0) left and right, settling in 0.35 s.
engine::AnimationClip ShakeClip(const std::string& path, float amplitude) {
    // Both users of this clip name it again as their defaultClip, so renaming it means changing
    // those strings too.
    engine::AnimationClip clip("shake");
    engine::AnimationCurve curve;
    // Each pair is a time in seconds and a fraction of the amplitude. With amplitude 9 the child
    // goes to -9, 9, -6.75, 6.75, -3.6, 3.6 and back to 0. The last key has to be 0, or the child
    // would be left off its resting place.
    const float keys[][2] = {{0, 0},        {0.05f, -1},    {0.1f, 1},    {0.15f, -0.75f},
                             {0.2f, 0.75f}, {0.25f, -0.4f}, {0.3f, 0.4f}, {0.35f, 0}};
    for (const auto& k : keys) curve.AddKey(k[0], k[1] * amplitude);
    // The curve writes the position itself, not an offset from it, which is why the shaken child
    // has to rest at x 0.
    clip.SetCurve(path, engine::AnimatedProperty::PositionX, curve);
    return clip;
}

// A one-shot burst of sparkles drawn in the interface.
engine::ParticleSystem* AddBurst(GameObject* o, int count, Vector2 speed, Vector2 size, float lifetime,
                                 bool playOnAwake) {
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->main.duration = lifetime;
    ps->main.looping = false;
    // Particles live between 60% and 100% of the given time, so they don't vanish all at once: 0.7
    // gives 0.42 to 0.7 s.
    ps->main.startLifetime = {lifetime * 0.6f, lifetime};
    ps->main.startSpeed = {speed.x, speed.y};
    ps->main.startSize = {size.x, size.y};
    ps->main.startRotation = {0, 360};
    ps->main.startColor = {Color(1.0f, 0.86f, 0.35f), Color::White()};
    ps->main.playOnAwake = playOnAwake;
    // Leaves room for four bursts at a time, so a replay that overlaps the last one isn't cut
    // short: a count of 16 allows 64 particles.
    ps->main.maxParticles = count * 4;
    // With no steady rate, the burst on the next line is the sole source of particles.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {engine::ParticleSystem::Burst{0, count, 1, 0.01f}};
    ps->shape.shapeType = engine::ParticleSystem::ShapeType::Circle;
    ps->shape.radius = 12;
    ps->colorOverLifetime.enabled = true;
    // The colour keys stay white, which leaves the start colour as it is; the alpha keys hold full
    // opacity for the first 60% of a particle's life and then fade it to 0.
    ps->colorOverLifetime.color =
        engine::Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {1, 0.6f}, {0, 1}});
    ps->sizeOverLifetime.enabled = true;
    // Each particle shrinks evenly to 30% of its starting size.
    ps->sizeOverLifetime.size = engine::AnimationCurve::Linear(0, 1, 1, 0.3f);
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.angularVelocity = {-180, 180};
    auto* ui = o->AddComponent<engine::UiParticles>();
    ui->sprite = "sparkle.svg";
    return ps;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Templates.

GameObject* WordListTemplates::RowContainerPrefab(GameObject* parent) {
    GameObject* row = Make("RowContainer", parent);
    row->rectTransform()->SetSizeDelta({100, kCell});
    auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
    group->childAlignment = engine::TextAnchor::MiddleCenter;
    // The group leaves widths and heights alone, so children must bring their own size: entries
    // through their rect, quotation labels through their size fitter.
    group->childControlWidth = false;
    group->childControlHeight = false;
    // Off at first so that entries sit close together while the manager measures and fits the
    // rows; word-search rows are spread only afterwards.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    // Counts a child's scale in the space it takes: an entry 200 wide at scale 0.5 uses 100.
    // Without it scaled entries would leave gaps or overlap.
    group->childScaleWidth = true;
    group->childScaleHeight = true;
    // Gives the row a place to state its height to the panel's vertical group, which controls the
    // heights of its children.
    row->AddComponent<engine::LayoutElement>();
    return row;
}

GameObject* WordListTemplates::WordHintContainerPrefab(GameObject* parent) {
    GameObject* root = Make("WordHintContainer", parent);
    root->rectTransform()->SetSizeDelta({5 * kCell, kCell});
    auto* element = root->AddComponent<engine::LayoutElement>();
    auto* shake = root->AddComponent<engine::Animation>();
    // The path has to match the name of the child made next. That inner child is shaken rather
    // than the root, because the row's layout group places the root and its x is rarely 0.
    shake->AddClip(ShakeClip("Shake", 9));
    shake->defaultClip = "shake";

    GameObject* content = Make("Shake", root);
    TemplateHelpers::Stretch(content);

    // Cells and the found overlay both hang under the shaken child, so they move as one; the burst
    // hangs under the root and stays still.
    GameObject* cells = Make("Cells", content);
    TemplateHelpers::Stretch(cells);
    auto* horizontal = cells->AddComponent<engine::HorizontalLayoutGroup>();
    horizontal->childAlignment = engine::TextAnchor::MiddleLeft;

    // The found overlay carries its own background, so it shows whole when it reaches scale 1.
    GameObject* found = Make("Found", content);
    TemplateHelpers::Stretch(found);
    Image* capsule = TemplateHelpers::AddImage(found, "shape:capsule", kCapsuleColor);
    // Hidden by scale rather than switched off, so the overlay is revealed by scaling it up to 1.
    found->rectTransform()->SetLocalScale(0.0f);
    GameObject* word = Make("Word", found);
    TemplateHelpers::Stretch(word, {10, 3}, {10, 3});
    Label* wordFull = AddLabel(word, 28, Color::White(), engine::FontStyle::Bold);
    wordFull->SetAutoSize(true, 10, 28);

    GameObject* effect = Make("Effect", root);
    TemplateHelpers::Stretch(effect);
    engine::ParticleSystem* burst = AddBurst(effect, 16, {90, 220}, {12, 22}, 0.7f, false);
    // Replaces the circle set by AddBurst with a box over the whole entry, 200 by 40 for the
    // five-cell starting size, and scatters the directions. An entry of another length needs a box
    // of its own width.
    burst->shape.shapeType = engine::ParticleSystem::ShapeType::Box;
    burst->shape.boxSize = {5 * kCell, kCell};
    burst->shape.randomDirectionAmount = 1;
    effect->SetActive(false);

    auto* entry = root->AddComponent<WordHintContainer>();
    entry->wordFull = wordFull;
    entry->eff_complete = burst;
    entry->wordShowContainer = found->rectTransform();
    entry->wordShowBKG = capsule;
    entry->rectTContainer = cells->rectTransform();
    entry->rectT = root->rectTransform();
    entry->spacingNormalMode = 4;
    entry->colorNomal = kQuoteTextColor;
    entry->colorHint = kHintColor;
    entry->colorFound = kFoundColor;
    entry->horizontal = horizontal;
    entry->layoutElement = element;
    entry->shake = shake;
    // The entry makes its cells through this function pointer, so another cell look can be put in
    // without touching the entry.
    entry->wordHintTilePrefab = &WordListTemplates::WordHintTilePrefab;
    return root;
}

GameObject* WordListTemplates::WordHintTilePrefab(GameObject* parent) {
    GameObject* root = Make("WordHintTile", parent);
    root->rectTransform()->SetSizeDelta({kCell, kCell});
    auto* element = root->AddComponent<engine::LayoutElement>();

    GameObject* bkg = Make("Bkg", root);
    TemplateHelpers::Stretch(bkg);
    TemplateHelpers::AddImage(bkg, "shape:rounded", kCellColor, 8);

    GameObject* line = Make("Line", root);
    line->rectTransform()->SetAnchors({0, 0}, {1, 0});
    line->rectTransform()->SetPivot({0.5f, 0});
    // A solid blank: the lines of a word's cells meet across the cell spacing.
    line->rectTransform()->SetOffsetMin({-1, 5});
    line->rectTransform()->SetOffsetMax({1, 10});
    TemplateHelpers::AddImage(line, "", kUnderlineColor);
    line->SetActive(false);

    GameObject* letter = Make("Letter", root);
    TemplateHelpers::Stretch(letter);
    GameObject* wordTextObject = Make("WordText", letter);
    TemplateHelpers::Stretch(wordTextObject, {2, 2}, {2, 2});
    Label* wordText = AddLabel(wordTextObject, 28, kLetterColor, engine::FontStyle::Bold);
    wordText->SetAutoSize(true, 10, 28);
    // A cell carries two letter labels, this one for word-search levels and the quote letter
    // below; this one starts switched off.
    wordTextObject->SetActive(false);

    // The quote letter, at the quotation's size: its rect is as wide as the letter.
    GameObject* character = Make("CharacterText", letter);
    TemplateHelpers::Place(character, {0.5f, 0.5f}, {0, 0}, {kCell, WordListTemplates::kQuoteLineHeight});
    Label* characterText = AddLabel(character, kQuoteFontSize, kHintColor, engine::FontStyle::Normal);
    auto* fitter = character->AddComponent<engine::ContentSizeFitter>();
    // The fitted width is what rectSizeText exposes below, so a quote cell can be made as wide as
    // its letter, an i narrower than an m.
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* characterGroup = character->AddComponent<engine::CanvasGroup>();
    // Alpha 0 instead of an inactive object: the letter can't be seen, yet it still takes part in
    // layout and its width can be measured.
    characterGroup->alpha = 0;
    characterGroup->blocksRaycasts = false;

    // A marker without size at the cell's centre; it draws nothing.
    GameObject* point = Make("PointTextMove", root);
    TemplateHelpers::Place(point, {0.5f, 0.5f}, {0, 0}, {0, 0});

    GameObject* gold = Make("Gold", root);
    TemplateHelpers::Place(gold, {0.5f, 0.5f}, {0, 0}, {24, 24});
    TemplateHelpers::AddImage(gold, "coin.svg", Color::White());
    gold->SetActive(false);

    GameObject* hint = Make("Hint", root);
    TemplateHelpers::Place(hint, {1, 1}, {-2, 2}, {34, 34});
    TemplateHelpers::AddImage(hint, "shape:circle", kHintColor);
    GameObject* num = Make("Num", hint);
    TemplateHelpers::Stretch(num, 3);
    Label* numText = AddLabel(num, 22, Color::White(), engine::FontStyle::Bold);
    numText->SetAutoSize(true, 12, 22);
    hint->SetActive(false);

    auto* cell = root->AddComponent<WordHintTile>();
    cell->wordText = wordText;
    cell->numText = numText;
    cell->pointTextMove = point->rectTransform();
    cell->rectText = letter->rectTransform();
    cell->goldObj = gold;
    cell->lineObj = line;
    cell->hintObj = hint;
    cell->bkgObj = bkg;
    cell->layoutElement = element;
    cell->rectSizeText = character->rectTransform();
    cell->characterSizeText = characterText;
    cell->characterCanvasGroup = characterGroup;
    cell->rectT = root->rectTransform();
    return root;
}

GameObject* WordListTemplates::TextGameModeLinePrefab(GameObject* parent) {
    GameObject* root = Make("TextGameModeLine", parent);
    root->rectTransform()->SetSizeDelta({100, kQuoteLineHeight});
    Label* label = AddLabel(root, kQuoteFontSize, kQuoteTextColor, engine::FontStyle::Normal);
    label->SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    auto* fitter = root->AddComponent<engine::ContentSizeFitter>();
    // The row does not control widths, so the label has to size itself. The fitter replaces the
    // 100 set above; the height stays kQuoteLineHeight.
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return root;
}

GameObject* WordListTemplates::EffectHintPrefab(GameObject* parent) {
    GameObject* root = Make("EffectHint", parent);
    root->rectTransform()->SetSizeDelta({80, 80});
    AddBurst(root, 12, {60, 150}, {14, 26}, 0.6f, true);
    auto* hide = root->AddComponent<DestroyByTime>();
    hide->hideObject = true;
    // Longer than the 0.6 s a particle can live, so the object is hidden only once the sparkles
    // are gone.
    hide->destroyTime = 0.8f;
    return root;
}

// ---------------------------------------------------------------------------------------------------
// Scene objects.

WordHintTileManager* WordListTemplates::CreatePanel(GameObject* parent, Vector2 size) {
    GameObject* root = Make("WordList", parent);
    TemplateHelpers::Place(root, {0.5f, 0.5f}, {0, 0}, size);
    auto* layout = root->AddComponent<engine::VerticalLayoutGroup>();
    layout->padding = {10, 10, 10, 10};
    layout->spacing = 14;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // Rows are stretched to the panel's width, so their entries are centred within the row by its
    // own alignment and paddings.
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    layout->childForceExpandWidth = true;
    layout->childForceExpandHeight = false;

    GameObject* background = Make("Background", root);
    // Without this the vertical group would stack the background as if it were a row. It is also
    // made before any row, so rows come after it among the children.
    background->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    TemplateHelpers::Stretch(background);
    Image* card = TemplateHelpers::AddImage(background, "shape:rounded", Color::White(), 28);
    auto* group = background->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;

    auto* manager = root->AddComponent<WordHintTileManager>();
    manager->bkgCanvasGroup = group;
    manager->imagesColor = {card};
    // Overrides the field's default in the header, so a change there alone has no effect on a
    // panel built here.
    manager->sizeRowModeNormal = {36, 64};
    manager->colorBKGNormalMode = Color::White();
    manager->colorBKGQuoteMode = kQuoteCardColor;
    manager->layoutTileManager = layout;
    manager->rectT = root->rectTransform();
    return manager;
}

ShowWordSelected* WordListTemplates::CreateShowWordSelected(GameObject* parent, Vector2 position) {
    GameObject* root = Make("ShowWordSelected", parent);
    TemplateHelpers::Place(root, {0.5f, 0.5f}, position, {640, 96});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* shake = root->AddComponent<engine::Animation>();
    // Shakes Content, not the root: the root stands at the caller's position, and the clip would
    // pull its x to 0.
    shake->AddClip(ShakeClip("Content", 14));
    shake->defaultClip = "shake";

    GameObject* content = Make("Content", root);
    TemplateHelpers::Place(content, {0.5f, 0.5f}, {0, 0}, {200, 84});
    Image* bkg = TemplateHelpers::AddImage(content, "shape:capsule", kCapsuleColor);
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->padding = {40, 40, 0, 0};
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childControlWidth = true;
    row->childControlHeight = true;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    // The capsule follows its text: a word 150 wide with 40 of padding on both sides gives 230.
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

    // Made before the word, so it stands to its left. While inactive it takes no room; switched
    // on, it widens the capsule by its 56 units and any spacing.
    GameObject* cross = Make("WrongMark", content);
    auto* crossElement = cross->AddComponent<engine::LayoutElement>();
    crossElement->SetPreferredWidth(56);
    crossElement->SetPreferredHeight(40);
    GameObject* crossIcon = Make("Icon", cross);
    // In the 56-unit slot the icon's centre lies at 28 - 12 = 16, so it spans -2 to 34 and leaves
    // 22 units before the word.
    TemplateHelpers::Place(crossIcon, {0.5f, 0.5f}, {-12, 0}, {36, 36});
    TemplateHelpers::AddImage(crossIcon, "close.svg", Color(1.0f, 0.45f, 0.45f));
    cross->SetActive(false);
    GameObject* word = Make("Word", content);
    Label* label = AddLabel(word, 46, Color::White(), engine::FontStyle::Bold);

    auto* display = root->AddComponent<ShowWordSelected>();
    display->canvasGroup = group;
    display->selectedWord = label;
    display->bkg = bkg;
    display->colorWrong = kWrongColor;
    display->shake = shake;
    display->wrongMark = cross;
    return display;
}

QuotePopUp* WordListTemplates::CreateQuotePopUp(GameObject* parent) {
    GameObject* root = Make("QuotePopUp", parent);
    TemplateHelpers::Stretch(root);
    // The dimmed backdrop takes touches over the whole parent, so they don't reach the game
    // beneath the popup.
    TemplateHelpers::AddImage(root, "", Color(0, 0, 0, 0.55f))->raycastTarget = true;

    GameObject* panel = Make("Panel", root);
    TemplateHelpers::Place(panel, {0.5f, 0.5f}, {0, 0}, {920, 760});
    TemplateHelpers::AddImage(panel, "shape:rounded", Color::White(), 36)->raycastTarget = true;

    GameObject* title = Make("Title", panel);
    title->rectTransform()->SetAnchors({0, 1}, {1, 1});
    title->rectTransform()->SetPivot({0.5f, 1});
    // The title runs from 60 to 150 below the panel's top edge, with 90 free at either side.
    title->rectTransform()->SetOffsetMin({90, -150});
    title->rectTransform()->SetOffsetMax({-90, -60});
    Label* titleText = AddLabel(title, 52, kLetterColor, engine::FontStyle::Bold);
    titleText->SetAutoSize(true, 24, 52);

    GameObject* quote = Make("Quote", panel);
    // Both vertical insets exceed the 150 units that title and author reach in from their edges,
    // so the three texts stay apart; 760 - 190 - 180 leaves 390 for the quotation.
    TemplateHelpers::Stretch(quote, {70, 190}, {70, 180});
    Label* quoteText = AddLabel(quote, 46, kQuoteTextColor, engine::FontStyle::Normal);
    quoteText->SetWordWrap(true);
    quoteText->SetAutoSize(true, 22, 46);
    quoteText->SetLineSpacing(1.15f);

    GameObject* author = Make("Author", panel);
    author->rectTransform()->SetAnchors({0, 0}, {1, 0});
    author->rectTransform()->SetPivot({0.5f, 0});
    author->rectTransform()->SetOffsetMin({70, 80});
    author->rectTransform()->SetOffsetMax({-70, 150});
    Label* authorText = AddLabel(author, 40, kUnderlineColor, engine::FontStyle::Bold);
    authorText->SetAutoSize(true, 20, 40);

    GameObject* close = Make("Close", panel);
    TemplateHelpers::Place(close, {1, 1}, {-60, -60}, {72, 72});
    TemplateHelpers::AddImage(close, "close.svg", kUnderlineColor)->raycastTarget = true;
    auto* button = close->AddComponent<engine::Button>();

    auto* popup = root->AddComponent<QuotePopUp>();
    popup->authorText = authorText;
    popup->titleText = titleText;
    popup->quoteText = quoteText;
    popup->animType = Popup::AnimType::Zoom;
    // The panel is the animated part, not the root, which also carries the backdrop.
    popup->animContainer = panel->rectTransform();
    // The raw pointer is captured without a check: the button sits in the popup's own tree, so the
    // component has to stay on this root as long as the button can be clicked.
    button->onClick.AddListener([popup] { popup->Hide(true); });
    root->SetActive(false);
    return popup;
}
