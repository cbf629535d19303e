/*
 * Builds the menu screen and its popup windows in code. Each Create method makes a root object,
 * adds the screen or popup component to it, draws the parts with MenuWidgets, and binds the
 * buttons to handlers. Parts that change later are stored in the component's fields, which is how
 * its methods reach them. Creation order matters within a parent: a lip, plate or faint place is
 * made before what lies over it. The two Row methods make single list entries, which the popups
 * receive as factories.
 */
#include "menu/MenuTemplates.h"

#include <string>
#include <vector>

#include "ads/ButtonWatchAds.h"
#include "board/BoardTemplates.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Utf8.h"
#include "game/GameManager.h"
#include "localization/LanguageData.h"
#include "localization/LanguageItem.h"
#include "localization/LanguagePopup.h"
#include "localization/LanguageText.h"
#include "menu/EditorFontPopup.h"
#include "menu/ExtraWordItem.h"
#include "menu/ExtraWordPopup.h"
#include "menu/HeaderHidingPopup.h"
#include "menu/IconLabelRow.h"
#include "menu/MenuScreenObj.h"
#include "menu/MenuWidgets.h"
#include "menu/ReviewPopup.h"
#include "menu/SettingPopup.h"
#include "ui/FixedTextSize.h"
#include "menu/TextInputField.h"
#include "menu/TipsPages.h"
#include "ui/ButtonScale.h"
#include "ui/SoundButton.h"

using engine::Color;
using engine::FontStyle;
using engine::GameObject;
using engine::Label;
using engine::Vector2;
using W = MenuWidgets;

namespace {

const Color kMenuCard = Color::FromBytes(255, 255, 255, 240);
const Color kMenuCardLip = Color::FromBytes(150, 166, 206);
const Color kMenuInk = Color::FromBytes(38, 50, 86);
const Color kPlate = Color::FromBytes(24, 34, 70, 150);

// The settings window, which the language list shares: four switch rows above four buttons.
constexpr Vector2 kSettingsCardSize{860, 1340};
constexpr float kSettingsCardY = -20;
// The rows land at 500, 368, 236 and 104. Each is 120 high, so the pitch of 132 leaves 12 between
// them.
constexpr float kSwitchRowTop = 500;
constexpr float kSwitchRowPitch = 132;
// The buttons land at -64, -206, -348 and -490, also 120 high. The first one's top is at -4, 48
// below the bottom of the last switch row; move either block and this gap changes.
constexpr float kActionTop = -64;
constexpr float kActionPitch = 142;

// The highlight colours of the board, for the logo and the level icon.
const std::vector<Color>& Bright() {
    // Built on the first call, not at program load, so it does not depend on the order in which
    // other files' statics are initialised.
    static const std::vector<Color> colours = BoardTemplates::HighLightColors();
    return colours;
}

// The game's name spelled in board tiles: a picture, the same in every language.
void Logo(GameObject* screen) {
    GameObject* logo = W::Box("Logo", screen, {0, 520}, {1000, 420});
    W::Picture(W::Box("Plate", logo, {0, 0}, {980, 400}), "shape:rounded", kPlate, 60);
    struct Row {
        const char* word;
        float y;
        float tile;
        float pitch;
    };
    // Each pitch is the tile size plus 18. WORD is 3 * 168 + 150 = 654 wide and SEARCH 5 * 146 +
    // 128 = 858, both inside the 980 plate; a longer word would need smaller tiles.
    const Row rows[] = {{"WORD", 90, 150, 168}, {"SEARCH", -95, 128, 146}};
    int colour = 0;
    for (const Row& row : rows) {
        std::vector<std::string> letters = engine::Utf8::Split(row.word);
        const float n = static_cast<float>(letters.size());
        for (size_t i = 0; i < letters.size(); ++i) {
            // Centres the row on zero whatever its length: four letters at pitch 168 give -252,
            // -84, 84 and 252.
            const float x = (static_cast<float>(i) - (n - 1) / 2) * row.pitch;
            GameObject* tile =
                W::Box(std::string("Tile_") + letters[i], logo, {x, row.y}, {row.tile, row.tile});
            // A fixed pattern that looks random but is the same at each start: the sign alternates
            // and the size is 2 to 4, giving -2, 4, -3, 2, -4, 3 for six letters.
            const float tilt = (i % 2 == 0 ? -1.0f : 1.0f) * (2.0f + static_cast<float>((i * 5) % 3));
            tile->rectTransform()->SetLocalRotation(tilt);
            // Lip, face, shine and letter are children of the tile, so they all turn with its
            // tilt.
            W::Picture(W::Box("Lip", tile, {0, -9}, {row.tile, row.tile}), "shape:rounded",
                       Color::FromBytes(10, 16, 40, 150), 26);
            // The counter runs on across both words, so S of SEARCH takes colour 4, and C and H
            // start again at 0 and 1. The palette must hold at least eight colours.
            const Color c = Bright()[static_cast<size_t>(colour++ % 8)];
            W::Picture(W::Fill("Face", tile), "shape:rounded", c, 26);
            W::Picture(W::Box("Shine", tile, {0, row.tile * 0.3f}, {row.tile * 0.7f, row.tile * 0.16f}),
                       "shape:capsule", Color(1, 1, 1, 0.22f));
            W::Text(W::Fill("Letter", tile, 12), Color::White(), row.tile * 0.7f, FontStyle::Bold, false,
                    letters[i]);
        }
    }
}

// One of the four cards of the bottom row: a white card with an icon and a translated name.
GameObject* MenuCard(GameObject* screen, const std::string& name, float x, LanguageType text,
                     std::function<void()> action) {
    // The callers place the cards 260 apart, from -390 to 390. At 232 wide that leaves 28 between
    // neighbours, so a wider card needs a new pitch in CreateMenuScreen.
    GameObject* card = W::Box(name, screen, {x, -600}, {232, 262});
    W::Pressable(card, std::move(action));
    // The same shape as the face, 10 lower: only its bottom edge shows, as the thickness of the
    // card.
    W::Picture(W::Box("Lip", card, {0, -10}, {232, 262}), "shape:rounded", kMenuCardLip, 44);
    W::Picture(W::Box("Face", card, {0, 0}, {232, 262}), "shape:rounded", kMenuCard, 44);
    W::Translated(W::Text(W::Box("Name", card, {0, -84}, {210, 56}), kMenuInk, 36), text);
    card->AddComponent<ButtonScale>();
    return card;
}

// The levels icon: a small board of coloured tiles.
void LevelsIcon(GameObject* card) {
    GameObject* icon = W::Box("Icon", card, {0, 34}, {140, 140});
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Colours the corners and the centre, cells 0, 2, 4, 6 and 8; the modulo sends cell 8
            // back to colour 0. The four others are pale.
            const Color colour = (r + c) % 2 == 0 ? Bright()[static_cast<size_t>((r * 3 + c) % 8)]
                                                  : Color::FromBytes(214, 222, 240);
            // A step of 46 with cells of 40 leaves gaps of 6, and the block of 132 fits the 140
            // box. (1 - r) puts row 0 at the top.
            W::Picture(W::Box("Cell", icon, {(c - 1) * 46.0f, (1 - r) * 46.0f}, {40, 40}), "shape:rounded",
                       colour, 9);
        }
}

void Icon(GameObject* card, const std::string& sprite) {
    // The picture's lower edge is at 34 - 75 = -41, which clears the top of the card's name at
    // -56.
    W::Picture(W::Box("Icon", card, {0, 34}, {150, 150}), sprite);
}

}  // namespace

MenuScreenObj* MenuTemplates::CreateMenuScreen(GameObject* parent) {
    GameObject* root = GameObject::Create("MenuScreen", parent);
    root->rectTransform()->StretchToParent();
    auto* menu = root->AddComponent<MenuScreenObj>();
    // The id by which the screen handlers ask for this screen; a different spelling here would
    // leave Show("menu") without its target.
    menu->id = "menu";
    // Showing and hiding get the same fade, so one loop fills both and they cannot drift apart.
    for (TransitionInfo* t : {&menu->showTransition, &menu->hideTransition}) {
        t->animate = true;
        t->animationType = TransitionInfo::Type::Fade;
        t->animationDuration = 0.25f;
        t->animationStyle = UIAnimation::Style::EaseOut;
    }

    Logo(root);

    // Play: a big green capsule in a ring of the theme colour, with the level it continues.
    GameObject* play = W::Box("button_play", root, {0, 70}, {720, 250});
    W::Pressable(play, [menu] { menu->OnEventPlay(); });
    // White is only the starting colour: TintPlayOutline replaces it with the theme's. The picture
    // is larger than the face, so 30 shows at each side and 27 above and below as the ring.
    menu->outLinePlay =
        W::Picture(W::Box("Outline", play, {0, 0}, {720, 250}), "shape:capsule", Color::White());
    W::Picture(W::Box("Lip", play, {0, -12}, {660, 196}), "shape:capsule", W::kGreenLip);
    GameObject* face = W::Box("Face", play, {0, 0}, {660, 196});
    W::Picture(face, "shape:capsule", W::kGreen);
    W::Picture(W::Box("Shine", face, {0, 52}, {520, 40}), "shape:capsule", Color(1, 1, 1, 0.16f));
    GameObject* arrow = W::Box("Arrow", face, {-230, 0}, {96, 96});
    W::Picture(arrow, "play.svg");
    Label* playText = W::Translated(W::Text(W::Box("Text", face, {30, 20}, {420, 110}), Color::White(), 100),
                                    LanguageType::play);
    menu->playLevelText = W::Text(W::Box("Level", face, {30, -52}, {420, 50}), Color(1, 1, 1, 0.85f), 40);
    // The arrow keeps a clear gap before the word, however long the word is.
    auto* playRow = face->AddComponent<IconLabelRow>();
    // The row moves the arrow and the word sideways, so the x values given to their boxes above
    // are only starting places; the y values stay.
    playRow->icon = arrow->rectTransform();
    playRow->label = playText;
    playRow->gap = 30;
    // The widest the group may be on the 660 face; the label gets 540 - 96 - 30 = 414. A word 200
    // wide makes a group of 326 from -163 to 163, with the arrow centred at -115 and the word at
    // 63.
    playRow->span = 540;
    // The level line is centred under the word rather than under the whole group, and moves with
    // it.
    playRow->followers = {menu->playLevelText->rectTransform()};
    play->AddComponent<ButtonScale>();

    // The daily puzzle.
    W::CapsuleButton daily = W::MakeCapsuleButton(
        "DailyPuzzle", root, {0, -180}, {600, 132}, W::kPurple, W::kPurpleLip,
        [menu] { menu->OnEventDailyPuzzle(); }, 52);
    W::Translated(daily.label, LanguageType::titleDailyPuzzle);
    GameObject* dailyIcon = W::Box("Icon", daily.face, {-226, 2}, {84, 84});
    W::Picture(dailyIcon, "calendar.svg");
    auto* dailyRow = daily.face->AddComponent<IconLabelRow>();
    dailyRow->icon = dailyIcon->rectTransform();
    dailyRow->label = daily.label;
    dailyRow->gap = 22;
    // Leaves the label 500 - 84 - 22 = 394; a longer title gets that width and must shrink to fit.
    dailyRow->span = 500;
    menu->btnDailyPuzzle = daily.root;
    // Hidden until ShowDailyPuzzle finds the introduction done, so a new player does not see the
    // button flash up.
    menu->btnDailyPuzzle->SetActive(false);

    // The bottom row.
    GameObject* levels =
        MenuCard(root, "Levels", -390, LanguageType::titleLevel, [menu] { menu->OnEventLevels(); });
    LevelsIcon(levels);
    GameObject* themes =
        MenuCard(root, "Themes", -130, LanguageType::theme, [menu] { menu->OnEventThemes(); });
    Icon(themes, "themes.svg");
    GameObject* calendar =
        MenuCard(root, "Calendar", 130, LanguageType::calendar, [menu] { menu->OnEventCalendar(); });
    Icon(calendar, "calendar.svg");
    // The mark is fixed text, so only the badge object is kept; ShowCalendarNotifi switches it on
    // and off.
    W::Badge(calendar, {-18, -18}, "!", &menu->notifCalendarObj);
    GameObject* quests =
        MenuCard(root, "Quests", 390, LanguageType::questTitle, [menu] { menu->OnEventQuests(); });
    Icon(quests, "quests.svg");
    // Here the label is kept as well as the object, because ShowAchievementNotifi writes the count
    // into it.
    menu->inforAchievement = W::Badge(quests, {-18, -18}, "", &menu->notifAchievementObj);
    menu->notifAchievementObj->SetActive(false);
    return menu;
}

SettingPopup* MenuTemplates::CreateSettingPopup(GameObject* parent, const std::string& rateLink) {
    W::Window w = W::MakeWindow("SettingPopup", parent, kSettingsCardSize, kSettingsCardY);
    auto* popup = w.root->AddComponent<SettingPopup>();
    W::ZoomIn(popup, w);
    W::Translated(w.title, LanguageType::settingTitle);
    W::CloseButton(w.card, [popup] { popup->Hide(false); });
    popup->rateLink = rateLink;
    // Sprite names for the two states. They must be set before the rows are built, since each row
    // draws its first glyph from popup->on.
    popup->on = "check.svg";
    popup->off = "close.svg";
    popup->onColor = W::kGreen;
    popup->offColor = W::kGrey;

    // The switches: music, sound, the colour-blind-safe capsules and the larger texts. A name may
    // take two lines (long in some languages); the switch shows its state by its glyph as well as
    // by its colour.
    enum class Kind { Music, Sound, ColourSafe, LargeText };
    struct SwitchRow {
        const char* name;
        Kind kind;
        LanguageType text;
    };
    const SwitchRow rows[] = {{"Music", Kind::Music, LanguageType::music},
                              {"Sound", Kind::Sound, LanguageType::sound},
                              {"ColourSafe", Kind::ColourSafe, LanguageType::colorBlindMode},
                              {"LargeText", Kind::LargeText, LanguageType::largerText}};
    float y = kSwitchRowTop;
    for (const SwitchRow& row : rows) {
        GameObject* line = W::Box(row.name, w.face, {0, y}, {740, 120});
        y -= kSwitchRowPitch;
        W::Picture(line, "shape:rounded", W::kInset, 34);
        GameObject* disc = W::Box("IconDisc", line, {-302, 0}, {96, 96});
        W::Picture(disc, "shape:circle", W::kBlue);
        switch (row.kind) {
            case Kind::Music: W::Picture(W::Box("Icon", line, {-302, 0}, {60, 60}), "music_on.svg"); break;
            case Kind::Sound: W::Picture(W::Box("Icon", line, {-302, 0}, {60, 60}), "sound_on.svg"); break;
            case Kind::ColourSafe: {
                // Three capsules of the safe colours, fanned out.
                const std::vector<Color> safe = BoardTemplates::ColourSafeHighLightColors();
                // Offsets of -20, 0 and 20 with one shared tilt. The safe palette must hold at
                // least three colours.
                for (int i = 0; i < 3; ++i) {
                    GameObject* capsule = W::Box("Icon", disc, {(i - 1) * 20.0f, 0}, {22, 60});
                    W::Picture(capsule, "shape:capsule", safe[static_cast<size_t>(i)]);
                    capsule->rectTransform()->SetLocalRotation(-20);
                }
                break;
            }
            case Kind::LargeText:
                W::Text(W::Box("Icon", disc, {0, 0}, {80, 70}), Color::White(), 44, FontStyle::Bold, false,
                        "Aa");
                break;
        }
        // The name spans -240 to 160, between the disc, which ends at -254, and the switch, which
        // starts at 200. A wider box would run under the switch.
        Label* name =
            W::Text(W::Box("Name", line, {-40, 0}, {400, 96}), Color::White(), 52, FontStyle::Bold, true);
        name->SetHorizontalAlign(engine::HorizontalAlign::Left);
        W::Translated(name, row.text);
        GameObject* toggle = W::Box("Switch", line, {275, 0}, {150, 88});
        // Drawn in the on state; the popup receives the backing and the glyph below and can
        // repaint both from the saved setting.
        engine::Image* backing = W::Picture(toggle, "shape:capsule", W::kGreen);
        engine::Image* glyph = W::Picture(W::Box("State", toggle, {0, 0}, {56, 56}), popup->on);
        // Copied out of the row because the press handler outlives this loop and the local table.
        const Kind kind = row.kind;
        W::Pressable(toggle, [popup, kind] {
            switch (kind) {
                case Kind::Music: popup->OnEventMusic(); break;
                case Kind::Sound: popup->OnEventSound(); break;
                case Kind::ColourSafe: popup->OnEventColourSafeCapsules(); break;
                case Kind::LargeText: popup->OnEventLargeText(); break;
            }
        });
        // The comma joins two assignments in one case: the glyph and its backing belong together.
        // A new Kind needs a case here, in the press handler and in the icon switch above.
        switch (kind) {
            case Kind::Music: popup->musicIcon = glyph, popup->musicSwitch = backing; break;
            case Kind::Sound: popup->soundIcon = glyph, popup->soundSwitch = backing; break;
            case Kind::ColourSafe: popup->colourSafeIcon = glyph, popup->colourSafeSwitch = backing; break;
            case Kind::LargeText: popup->largeTextIcon = glyph, popup->largeTextSwitch = backing; break;
        }
    }

    // The four actions.
    struct Action {
        const char* name;
        Color face, lip;
        LanguageType text;
        // A pointer to a member function lets one loop bind four different handlers.
        void (SettingPopup::*handler)();
    };
    const Action actions[] = {
        {"Chapter", W::kBlue, W::kBlueLip, LanguageType::chapter, &SettingPopup::OnEventChapter},
        {"HowToPlay", W::kPurple, W::kPurpleLip, LanguageType::howToPlay, &SettingPopup::OnEventHowToPlay},
        {"Language", W::kOrange, W::kOrangeLip, LanguageType::language, &SettingPopup::OnEventLanguage},
        {"Rate", W::kGreen, W::kGreenLip, LanguageType::rate, &SettingPopup::OnEventRate},
    };
    y = kActionTop;
    for (const Action& a : actions) {
        // Copied, so that the press handler does not hold a reference into the table, which is
        // gone when this method returns.
        auto handler = a.handler;
        W::CapsuleButton b = W::MakeCapsuleButton(
            a.name, w.face, {0, y}, {640, 120}, a.face, a.lip, [popup, handler] { (popup->*handler)(); }, 54);
        y -= kActionPitch;
        W::Translated(b.label, a.text);
    }

    // The letter-size tool, in test mode only.
    GameObject* font = W::Box("EditorFont", w.face, {60, 60}, {96, 96}, {0, 0});
    W::Pressable(font, [popup] { popup->OnEventEditorFont(); });
    W::Picture(font, "shape:circle", W::kInset);
    W::Text(W::Fill("Text", font, 14), W::kSoftText, 40, FontStyle::Bold, false, "Aa");
    popup->editorFontButton = font;
    // Starts hidden; the field set just above lets the popup bring it out.
    font->SetActive(false);
    return popup;
}

HeaderHidingPopup* MenuTemplates::CreateRateUsPopup(GameObject* parent, const std::string& storeLink) {
    W::Window w = W::MakeWindow("RateUsPopup", parent, {860, 860}, 0);
    // The base popup is enough here: the window has no state of its own, and both answers go to
    // the GameManager.
    auto* popup = w.root->AddComponent<HeaderHidingPopup>();
    W::ZoomIn(popup, w);
    W::Translated(w.title, LanguageType::rateUsTitle);

    GameObject* stars = W::Box("Stars", w.face, {0, 210}, {640, 130});
    for (int i = 0; i < 5; ++i) {
        // The stars form an arch: lifts of 0, 10, 22, 10 and 0, with the middle star 130 wide
        // instead of 110. At a pitch of 124 the middle one still clears its neighbours by 4.
        const float lift = i == 2 ? 22.0f : (i == 1 || i == 3 ? 10.0f : 0.0f);
        const float size = i == 2 ? 130.0f : 110.0f;
        W::Picture(W::Box("Star", stars, {(i - 2) * 124.0f, lift}, {size, size}), "star_complete.svg");
    }
    W::Translated(
        W::Text(W::Box("Infor", w.face, {0, -20}, {700, 250}), Color::White(), 50, FontStyle::Bold, true),
        LanguageType::rateUsInfor);
    // Captures nothing and looks the manager up at the press, so both buttons can hold their own
    // copy however long the window lives.
    auto answer = [](bool rate) {
        if (GameManager* gm = GameManager::Instance()) gm->OnEventShowRateUs(rate);
    };
    W::CapsuleButton sure = W::MakeCapsuleButton(
        "RateSure", w.face, {-208, -290}, {404, 124}, W::kGreen, W::kGreenLip,
        [answer, storeLink] {
            // The link was captured by value, since the parameter is only a reference and may be
            // gone by the time of the press. The store is opened before the answer is reported.
            if (engine::Engine* e = engine::Engine::Current()) e->OpenURL(storeLink);
            answer(true);
        },
        54);
    W::Translated(sure.label, LanguageType::sure);
    W::CapsuleButton later = W::MakeCapsuleButton(
        "RateClose", w.face, {208, -290}, {404, 124}, W::kGrey, W::kGreyLip, [answer] { answer(false); }, 54);
    W::Translated(later.label, LanguageType::close);
    return popup;
}

ReviewPopup* MenuTemplates::CreateReviewPopup(GameObject* parent) {
    W::Window w = W::MakeWindow("ReviewPopup", parent, {920, 1320}, 0, false);
    auto* popup = w.root->AddComponent<ReviewPopup>();
    W::ZoomIn(popup, w);
    // The whole content comes from TipsPages, which is handed the popup itself and the card face
    // to build on.
    TipsPages::Build(*popup, w.face);
    return popup;
}

GameObject* MenuTemplates::ExtraWordRow(GameObject* parent) {
    GameObject* row = GameObject::Create("ExtraWord", parent);
    // The same 240 by 78 as the grid cell and the faint places in CreateExtraWordPopup; change all
    // three together.
    row->rectTransform()->SetSizeDelta({240, 78});
    auto* item = row->AddComponent<ExtraWordItem>();
    W::Picture(W::Fill("Chip", row), "shape:capsule", Color::FromBytes(246, 248, 255));
    // Created without text; the item keeps the label so that a pooled row can be given another
    // word later.
    item->extraText = W::Text(W::Fill("Word", row, 12), kMenuInk, 38);
    return row;
}

ExtraWordPopup* MenuTemplates::CreateExtraWordPopup(GameObject* parent) {
    W::Window w = W::MakeWindow("ExtraWordPopup", parent, {920, 1340}, -20);
    auto* popup = w.root->AddComponent<ExtraWordPopup>();
    W::ZoomIn(popup, w);
    W::Translated(w.title, LanguageType::extraWordTitle);
    W::CloseButton(w.card, [popup] { popup->Hide(false); });

    W::Translated(W::Text(W::Box("Help", w.face, {0, 470}, {780, 70}), W::kSoftText, 44),
                  LanguageType::extraWordsHelp);

    // Progress towards the next batch.
    GameObject* bar = W::Box("Progress", w.face, {0, 375}, {720, 76});
    W::Picture(bar, "shape:capsule", W::kInset);
    engine::Image* fill = W::Picture(W::Fill("Fill", bar, 6), "shape:capsule", W::kOrange);
    // A filled image is cut off at a fraction instead of being scaled, so the capsule's round end
    // keeps its shape. 7 words of 10 is a fill of 0.7.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    popup->progressSlider = fill;
    popup->progressText = W::Text(W::Fill("Text", bar, 8), Color::White(), 48);
    W::Picture(W::Box("Coin", bar, {-10, 0}, {96, 96}, {1, 0.5f}), "coin.svg");

    // The words found so far.
    GameObject* panel = W::Box("Words", w.face, {0, -35}, {800, 680});
    // Takes touches over the whole panel, so a drag that starts between two words still reaches
    // the scroll rect.
    W::Picture(panel, "shape:rounded", W::kInset, 36)->raycastTarget = true;
    auto* scroll = panel->AddComponent<engine::ScrollRect>();
    // Faint places for the words to come, under the list.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            W::Picture(W::Box("Place", panel, {(c - 1) * 254.0f, 274 - r * 94.0f}, {240, 78}),
                       "shape:capsule", Color(1, 1, 1, 0.06f));
    GameObject* viewport = W::Fill("Viewport", panel, 12);
    viewport->AddComponent<engine::RectMask2D>();
    GameObject* content = GameObject::Create("Content", viewport);
    engine::RectTransform* rt = content->rectTransform();
    // Stretched across the viewport and hung from its top edge, so the list grows downwards as
    // words are added.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 660});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    // Laid from the left like the places under them, each word on its place however few there are.
    grid->cellSize = {240, 78};
    // With the cells this gives steps of 254 and 94, the same as the faint places. Across, 14 + 3
    // * 240 + 2 * 14 + 14 = 776 is exactly the panel's 800 less the viewport's inset of 12 on each
    // side.
    grid->spacing = {14, 16};
    grid->padding.left = 14;
    grid->padding.right = 14;
    grid->padding.top = 14;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAnchor::UpperLeft;
    // Keeps the content as tall as its rows, which sets how far the list scrolls. Seven rows take
    // 14 + 7 * 78 + 6 * 16 = 656, the full viewport, so the 22nd word is the first that needs
    // scrolling.
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = rt;
    scroll->viewport = viewport->rectTransform();
    scroll->horizontal = false;
    popup->extraListContainer = rt;
    // Handed over as a factory, not as a finished object: the popup's pool can make as many rows
    // as it needs.
    popup->extraWordItemPrefab = [](GameObject* p) { return MenuTemplates::ExtraWordRow(p); };

    // The claim: at once, or doubled after a video. The word and the amount stay on one line, the
    // text getting smaller rather than breaking.
    GameObject* claim = W::Box("Claim", w.face, {0, -490}, {860, 140});
    // Two large buttons side by side, each a word and an amount on one line: already large, and with
    // no room to grow, they keep their size when the player asks for larger text.
    claim->AddComponent<FixedTextSize>();
    // The parent of both buttons, so one switch shows or hides the whole claim.
    popup->buttonClaimObj = claim;
    W::CapsuleButton once = W::MakeCapsuleButton(
        "ClaimOnce", claim, {-218, 0}, {420, 132}, W::kGreen, W::kGreenLip,
        [popup] { popup->OnEventRewardExtraWord(false); }, 50);
    once.label->SetWordWrap(false);
    popup->extraWordBonusText = once.label;
    W::CapsuleButton twice = W::MakeCapsuleButton(
        "ClaimDouble", claim, {218, 0}, {420, 132}, W::kOrange, W::kOrangeLip,
        [popup] { popup->OnEventRewardExtraWord(true); }, 50);
    twice.label->SetWordWrap(false);
    popup->extraWordDoubleBonusText = twice.label;
    // The x is a starting place; the row below sets the icon beside the text.
    GameObject* video = W::Box("Video", twice.face, {-140, 0}, {70, 70});
    W::Picture(video, "shape:rounded", Color(1, 1, 1, 0.3f), 16);
    W::Picture(W::Box("VideoArrow", video, {2, 0}, {40, 40}), "play.svg");
    auto* doubleRow = twice.face->AddComponent<IconLabelRow>();
    doubleRow->icon = video->rectTransform();
    doubleRow->label = twice.label;
    doubleRow->gap = 16;
    // The button's width less the text inset at both ends, the inset being a share of the height
    // of 132. The numbers repeat the size given to MakeCapsuleButton, so change them together. The
    // label gets this less 70 for the icon and 16 for the gap.
    doubleRow->span = 420 - 2 * 132 * W::CAPSULE_TEXT_INSET;
    // Only the doubled claim carries this, as the single one needs no video.
    twice.root->AddComponent<ButtonWatchAds>();
    return popup;
}

EditorFontPopup* MenuTemplates::CreateEditorFontPopup(GameObject* parent) {
    W::Window w = W::MakeWindow("EditorFontPopup", parent, {860, 1040}, 0, false);
    auto* popup = w.root->AddComponent<EditorFontPopup>();
    W::ZoomIn(popup, w);
    W::CloseButton(w.card, [popup] { popup->Hide(false); });
    W::Text(W::Box("Title", w.face, {0, 420}, {600, 90}), Color::White(), 60, FontStyle::Bold, false, "Aa");

    struct Row {
        const char* name;
        float y;
        int step;
        // Pointers to members: the first names the popup field that receives the input, the second
        // the handler to call when it changes. One loop can so build three rows.
        TextInputField* EditorFontPopup::*field;
        void (EditorFontPopup::*changed)();
    };
    const Row rows[] = {
        {"FONT_SIZE", 270, 10, &EditorFontPopup::fontSize, &EditorFontPopup::OnEventFontSizeChange},
        {"MAX_FONT_SIZE", 110, 5, &EditorFontPopup::maxFontSize, &EditorFontPopup::OnEventMaxFontSizeChange},
        {"MIN_FONT_SIZE", -50, 5, &EditorFontPopup::minFontSize, &EditorFontPopup::OnEventMinFontSizeChange},
    };
    for (const Row& row : rows) {
        GameObject* line = W::Box(row.name, w.face, {0, row.y}, {760, 140});
        W::Picture(line, "shape:rounded", W::kInset, 32);
        Label* name = W::Text(W::Box("Name", line, {-200, 0}, {330, 60}), W::kSoftText, 36);
        // The row's name doubles as its caption and is not translated.
        name->SetText(row.name);
        GameObject* value = W::Box("Value", line, {170, 0}, {170, 96});
        W::Picture(value, "shape:rounded", Color::White(), 20);
        auto* field = value->AddComponent<TextInputField>();
        field->textComponent = W::Text(W::Fill("Text", value, 10), kMenuInk, 50);
        // Stored in the field the table names, so the popup can read the value: the change
        // handlers take no argument.
        popup->*row.field = field;
        auto changed = row.changed;
        // The text passed by the event is dropped. `changed` is a copy, because the table is gone
        // when the event fires.
        field->onEndEdit += [popup, changed](const std::string&) { (popup->*changed)(); };
        const int step = row.step;
        // Places the buttons at 20 and 320, each 17 clear of the value box, which spans 85 to 255.
        for (int sign : {-1, 1}) {
            GameObject* b = W::Box(sign < 0 ? "Less" : "More", line, {170 + sign * 150.0f, 0}, {96, 96});
            W::Picture(b, "shape:circle", sign < 0 ? W::kGrey : W::kBlue);
            W::Picture(W::Box("Glyph", b, {0, 0}, {52, 52}), sign < 0 ? "shape:rounded" : "plus.svg")
                ->SetColor(Color::White());
            // Flattens the rounded square into a bar, which serves as the minus sign.
            if (sign < 0) b->Find("Glyph")->rectTransform()->SetSizeDelta({48, 12});
            // The sign gives the direction: for FONT_SIZE the two buttons step by -10 and 10, for
            // the other two rows by -5 and 5.
            W::Pressable(b, [field, sign, step] { field->Step(sign * step); });
        }
    }
    popup->widthText = W::Text(W::Box("Width", w.face, {0, -200}, {760, 70}), Color::White(), 44);
    popup->caculatorText = W::Text(W::Box("Sum", w.face, {0, -300}, {760, 70}), W::kGold, 44);
    return popup;
}

GameObject* MenuTemplates::LanguageRow(GameObject* parent) {
    GameObject* row = GameObject::Create("LanguageRow", parent);
    row->rectTransform()->SetSizeDelta({740, 150});
    // Invisible, but it takes touches, so the whole 740 by 150 row can be pressed, including the
    // margin around the drawn back.
    W::Picture(row, "", W::kClear)->raycastTarget = true;
    row->AddComponent<engine::Button>();
    row->AddComponent<SoundButton>();
    auto* item = row->AddComponent<LanguageItem>();
    W::Picture(W::Box("Back", row, {0, 0}, {720, 128}), "shape:rounded", W::kInset, 34);
    // Lies exactly over the back and covers it when active. The check is its child, so the two
    // appear and vanish together.
    item->highLightObj = W::Box("Mark", row, {0, 0}, {720, 128});
    W::Picture(item->highLightObj, "shape:rounded", W::kGreen, 34);
    item->icon = W::Picture(W::Box("Flag", row, {-260, 0}, {126, 84}), "");
    // Flags differ in proportion; each is fitted into the 126 by 84 box instead of being stretched
    // to it.
    item->icon->preserveAspect = true;
    item->languageNameText = W::Text(W::Box("Name", row, {40, 0}, {440, 80}), Color::White(), 52);
    item->languageNameText->SetHorizontalAlign(engine::HorizontalAlign::Left);
    W::Picture(W::Box("Check", item->highLightObj, {290, 0}, {64, 64}), "check.svg");
    return row;
}

LanguagePopup* MenuTemplates::CreateLanguagePopup(GameObject* parent) {
    // It opens over the settings: the same window in the same place, so that it covers the settings
    // whole instead of sitting askew on them.
    W::Window w = W::MakeWindow("LanguagePopup", parent, kSettingsCardSize, kSettingsCardY);
    auto* popup = w.root->AddComponent<LanguagePopup>();
    W::ZoomIn(popup, w);
    W::Translated(w.title, LanguageType::language);
    W::CloseButton(w.card, [popup] { popup->Hide(false); });
    // The list in the middle of the card below the ribbon, and under it the note that each language
    // plays levels of its own.
    constexpr float kNoteHeight = 100;
    // With a height of 1340 half is 670, so the list runs from 510 down to -670 + 110 + 100 =
    // -460: 970 high, centred at 25. The note takes the 100 kept free below it, starting 5 lower,
    // at -465.
    const float half = kSettingsCardSize.y / 2;
    const float listTop = half - 160, listBottom = -half + 110 + kNoteHeight;
    GameObject* scroll = W::Box("List", w.face, {0, (listTop + listBottom) / 2}, {780, listTop - listBottom});
    engine::Label* note =
        W::Text(W::Box("LevelsNote", w.face, {0, listBottom - kNoteHeight / 2 - 5}, {740, kNoteHeight}),
                W::kSoftText, 40, engine::FontStyle::Bold, true);
    // Points to a member of LanguageData instead of holding a string, so the note can be taken
    // from whichever language is current.
    note->gameObject()->AddComponent<LanguageText>()->addedText = &LanguageData::languageLevelsNote;
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    // Clear but touchable, so the list can also be dragged by the space between its rows.
    W::Picture(scroll, "", W::kClear)->raycastTarget = true;
    GameObject* viewport = W::Fill("Viewport", scroll);
    viewport->AddComponent<engine::RectMask2D>();
    GameObject* content = GameObject::Create("Content", viewport);
    engine::RectTransform* rt = content->rectTransform();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    // Starts with no height of its own, hanging from the viewport's top; unlike the extra-word
    // list it gets no layout group or fitter here.
    rt->SetSizeDelta({0, 0});
    scrollRect->content = rt;
    scrollRect->viewport = viewport->rectTransform();
    popup->languageListContainer = rt;
    popup->languageScrollRect = scrollRect;
    // A factory again, so the popup can make one row for each language it lists.
    popup->languageItemPrefab = [](GameObject* p) { return MenuTemplates::LanguageRow(p); };
    return popup;
}
