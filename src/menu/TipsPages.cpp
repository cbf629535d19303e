/*
 * Draws the tips window's pages from shapes, icons and labels placed at fixed coordinates. Build
 * walks the topics, makes a picture page and a text page for each, and appends their CanvasGroups
 * to the popup's showObject in that order, so a group's index tells its topic. The picture
 * functions compose their scenes from shared helpers, and the three booster pictures also hand a
 * stock label back to the popup. MiniBoard first collects capsules, marks and falling letters and
 * turns them into objects in Draw, so Draw has to come last. Layering rests on sibling order: what
 * is added later lies on top.
 */
#include "menu/TipsPages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardTemplates.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/Utf8.h"
#include "localization/LanguageType.h"
#include "menu/MenuWidgets.h"
#include "menu/ReviewPopup.h"

using engine::Color;
using engine::FontStyle;
using engine::GameObject;
using engine::Image;
using engine::Label;
using engine::Vector2;
using W = MenuWidgets;

namespace {

// Turns the radians of atan2 into the degrees SetLocalRotation takes.
constexpr float kPi = 3.14159265f;

// The board as the game draws it.
const Color kBoard = BoardTemplates::kBoardColor;
const Color kTile = BoardTemplates::kTileColor;
const Color kLetter = BoardTemplates::kLetterColor;
const Color kRed = Color::FromBytes(0xE6, 0x39, 0x46);
const Color kOrange = Color::FromBytes(0xF7, 0x7F, 0x00);
const Color kTeal = Color::FromBytes(0x2A, 0x9D, 0x8F);
const Color kSky = Color::FromBytes(0x3A, 0x86, 0xFF);
const Color kViolet = Color::FromBytes(0x83, 0x38, 0xEC);
const Color kMagenta = Color::FromBytes(0xFF, 0x00, 0x6E);
const Color kCell = Color::FromBytes(243, 245, 250);
const Color kCellInk = Color::FromBytes(38, 50, 86);
// The booster buttons as the game screen draws them.
const Color kDisc = Color::FromBytes(246, 248, 255);
const Color kDiscRing = Color::FromBytes(255, 200, 60);
const Color kDiscShadow = Color::FromBytes(18, 28, 58, 170);

GameObject* Box(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    return W::Box(name, parent, position, size);
}

// A small board of `rows` (one letter a cell, ' ' a cell whose letter was thrown off).
class MiniBoard {
  public:
    // Both end cells belong to the capsule: {0, 0, 0, 2} covers three cells of the top row.
    struct Capsule {
        int r0, c0, r1, c1;
        Color colour;
    };

    // The width comes from the longest row, counted in characters and not in bytes, so accented
    // letters take one cell each. The back is 0.3 of a pitch larger than the grid: five rows of
    // five at pitch 100 give a board of 530 x 530.
    MiniBoard(GameObject* parent, Vector2 centre, float pitch, std::vector<std::string> rows)
        : pitch_(pitch), rows_(std::move(rows)) {
        n_ = static_cast<int>(rows_.size());
        for (const std::string& row : rows_) m_ = std::max(m_, static_cast<int>(engine::Utf8::Length(row)));
        const Vector2 size{pitch_ * static_cast<float>(m_) + pitch_ * 0.3f,
                           pitch_ * static_cast<float>(n_) + pitch_ * 0.3f};
        root_ = Box("Board", parent, centre, size);
        W::Picture(Box("Shadow", root_, {0, -10}, size), "shape:rounded", W::kShadow, pitch_ * 0.4f);
        W::Picture(W::Fill("Back", root_), "shape:rounded", kBoard, pitch_ * 0.4f);
        // Three full-size layers, added in this order so that a capsule covers the tiles and the
        // letters stay readable above the capsule. Draw can then create its objects cell by cell
        // without minding what covers what.
        tiles_ = W::Fill("Tiles", root_);
        capsules_ = W::Fill("Capsules", root_);
        letters_ = W::Fill("Letters", root_);
    }

    GameObject* root() const { return root_; }
    // The centre of a cell relative to the board's centre. Row 0 is at the top while y grows
    // upwards, hence the opposite order of the two subtractions. On a 5 x 5 board of pitch 100,
    // At(4, 1) is (-100, -200).
    Vector2 At(int r, int c) const {
        const float halfRows = (static_cast<float>(n_) - 1) / 2;
        const float halfColumns = (static_cast<float>(m_) - 1) / 2;
        return {(static_cast<float>(c) - halfColumns) * pitch_, (halfRows - static_cast<float>(r)) * pitch_};
    }
    // The centre of a cell in the frame of the board's parent.
    Vector2 InParent(int r, int c) const { return root_->rectTransform()->anchoredPosition() + At(r, c); }

    // Only recorded here; a capsule added after Draw would not appear.
    void AddCapsule(const Capsule& capsule) { capsulesList_.push_back(capsule); }
    // A magnifier mark: a ring of `colour` round the tile.
    void AddMark(int r, int c, Color colour) { marks_.push_back({{r, c}, colour}); }
    // The tile is drawn falling: moved down, turned and fading.
    void AddFalling(int r, int c, float drop, float turn, float alpha) {
        // Draw reads the three floats by position: 0 is the drop in canvas units, 1 the turn in
        // degrees, 2 the alpha.
        falling_.push_back({{r, c}, {drop, turn, alpha}});
    }

    // Creates the objects for what has been collected so far. It removes nothing, so a second call
    // would lay a second set over the first.
    void Draw() {
        for (int r = 0; r < n_; ++r) {
            // A row shorter than the widest one simply ends early; the cells it lacks get neither
            // tile nor letter.
            std::vector<std::string> letters = engine::Utf8::Split(rows_[static_cast<size_t>(r)]);
            for (int c = 0; c < m_ && c < static_cast<int>(letters.size()); ++c) {
                const std::string& letter = letters[static_cast<size_t>(c)];
                // A blank cell shows the bare back of the board.
                if (letter == " ") continue;
                Vector2 p = At(r, c);
                float turn = 0, alpha = 1;
                // There is no break on a match: a cell added twice would drop by the sum of both
                // drops and keep the last turn and alpha.
                for (const auto& f : falling_) {
                    if (f.first.first == r && f.first.second == c) {
                        p.y -= f.second[0];
                        turn = f.second[1];
                        alpha = f.second[2];
                    }
                }
                // A cell under a capsule gets no tile picture, as the capsule stands in for it and
                // the letter turns white. The tile object is still made, because marks hang on it
                // as children.
                const bool onCapsule = OnCapsule(r, c);
                GameObject* tile = Box("Tile", tiles_, p, {pitch_ * 0.88f, pitch_ * 0.88f});
                tile->rectTransform()->SetLocalRotation(turn);
                if (!onCapsule) W::Picture(tile, "shape:rounded", kTile.WithAlpha(alpha), pitch_ * 0.16f);
                // The ring is a full circle with a smaller one in the tile's colour on top.
                // Diameters of 0.8 and 0.64 of a pitch leave a band 0.08 wide, 8 units at pitch
                // 100.
                for (const auto& m : marks_) {
                    if (m.first.first != r || m.first.second != c) continue;
                    W::Picture(Box("Mark", tile, {0, 0}, {pitch_ * 0.8f, pitch_ * 0.8f}), "shape:circle",
                               m.second);
                    W::Picture(Box("Inner", tile, {0, 0}, {pitch_ * 0.64f, pitch_ * 0.64f}), "shape:circle",
                               kTile);
                }
                // The letter lives in another layer than its tile, so it does not follow the tile
                // by itself; it needs the same position, turn and alpha to fall along with it.
                GameObject* text = Box("Letter", letters_, p, {pitch_ * 0.8f, pitch_ * 0.8f});
                text->rectTransform()->SetLocalRotation(turn);
                Color ink = onCapsule ? Color::White() : kLetter;
                W::Text(text, ink.WithAlpha(alpha), pitch_ * 0.56f, FontStyle::Bold, false, letter);
            }
        }
        // A capsule is centred between its end cells and is longer than their distance by its own
        // thickness, so the round ends wrap the outer letters. Five cells at pitch 104 are 416
        // apart from first to last and give a length of 416 + 87.36 = 503.36.
        for (const Capsule& k : capsulesList_) {
            const Vector2 a = At(k.r0, k.c0), b = At(k.r1, k.c1);
            const Vector2 d = b - a;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            GameObject* capsule =
                Box("Capsule", capsules_, (a + b) * 0.5f, {length + pitch_ * 0.84f, pitch_ * 0.84f});
            // The angle follows from the two ends: 0 for a word read left to right, -45 for one
            // running down to the right, since y grows upwards.
            capsule->rectTransform()->SetLocalRotation(std::atan2(d.y, d.x) * 180 / kPi);
            W::Picture(capsule, "shape:capsule", k.colour);
        }
    }

  private:
    // Walks from one end of each capsule to the other, a cell at a time, with the sign of the row
    // and column difference as the step. {0, 1, 0, 4} gives 3 steps with dr 0 and dc 1 and so
    // visits columns 1 to 4. This needs capsules that are horizontal, vertical or on an exact
    // diagonal; a one-cell capsule has 0 steps and matches just its cell.
    bool OnCapsule(int r, int c) const {
        for (const Capsule& k : capsulesList_) {
            const int steps = std::max(std::abs(k.r1 - k.r0), std::abs(k.c1 - k.c0));
            const int dr = (k.r1 > k.r0) - (k.r1 < k.r0), dc = (k.c1 > k.c0) - (k.c1 < k.c0);
            for (int i = 0; i <= steps; ++i)
                if (k.r0 + i * dr == r && k.c0 + i * dc == c) return true;
        }
        return false;
    }

    // Distance between the centres of neighbouring cells; the sizes of tiles, letters, marks and
    // capsules are fractions of it, so a board scales with this one number.
    float pitch_;
    int n_ = 0;  // rows
    int m_ = 0;  // columns
    std::vector<std::string> rows_;
    // Plain pointers into the object tree. A MiniBoard is a local of the picture function that
    // uses it, and its end leaves these objects untouched.
    GameObject* root_ = nullptr;
    GameObject* tiles_ = nullptr;
    GameObject* capsules_ = nullptr;
    GameObject* letters_ = nullptr;
    std::vector<Capsule> capsulesList_;
    // Row and column of the marked cell, then the ring's colour.
    std::vector<std::pair<std::pair<int, int>, Color>> marks_;
    std::vector<std::pair<std::pair<int, int>, std::vector<float>>> falling_;
};

// One word of the word list: its cells, found (on a capsule of `colour`), partly revealed or hidden.
// Returns the centres of its cells in `parent`'s frame.
std::vector<Vector2> WordEntry(GameObject* parent, Vector2 left, const std::string& word, bool found,
                               int revealed, Color colour, bool coins = false, float pitch = 62) {
    // `left` is the left edge of the first cell's slot, not the centre of the entry. PANDA at x =
    // -350 with pitch 62 is 310 wide, so the entry's centre is -195 and the cell centres run from
    // -319 to -71 in steps of 62.
    std::vector<std::string> letters = engine::Utf8::Split(word);
    std::vector<Vector2> centres;
    const float n = static_cast<float>(letters.size());
    GameObject* entry =
        Box("Entry_" + word, parent, {left.x + (n * pitch) / 2, left.y}, {n * pitch + 10, pitch + 10});
    if (found) W::Picture(W::Fill("Capsule", entry), "shape:capsule", colour);
    for (size_t i = 0; i < letters.size(); ++i) {
        // Offset from the entry's middle. For an even number of letters no cell sits on the
        // middle: four letters give -1.5, -0.5, 0.5 and 1.5 pitches.
        const Vector2 local{(static_cast<float>(i) - (n - 1) / 2) * pitch, 0};
        centres.push_back(entry->rectTransform()->anchoredPosition() + local);
        GameObject* cell = Box("Cell", entry, local, {pitch - 6, pitch - 6});
        if (!found) W::Picture(cell, "shape:rounded", kCell, 10);
        // `revealed` counts letters from the start of the word and matters only while the word is
        // not found; a found word shows its letters whatever the count.
        const bool shown = found || static_cast<int>(i) < revealed;
        if (shown)
            W::Text(W::Fill("Letter", cell, 4), found ? Color::White() : kCellInk, pitch * 0.6f,
                    FontStyle::Bold, false, letters[i]);
        // Added after the letter, so the coin lies over the upper right corner of the cell.
        if (coins)
            W::Picture(Box("Coin", cell, {pitch * 0.3f, pitch * 0.32f}, {pitch * 0.5f, pitch * 0.5f}),
                       "coin.svg");
    }
    return centres;
}

// The booster button as the game screen shows it, with its stock badge (the label is returned).
Label* BoosterPicture(GameObject* parent, Vector2 position, float size, const std::string& sprite) {
    // The rim is what the disc leaves uncovered of the ring: at size 220 the disc is 202.4 wide,
    // so 8.8 shows on each side. The other parts are fractions of `size` too, which keeps the
    // button's proportions at the different sizes the pictures use.
    GameObject* root = Box("Booster", parent, position, {size, size});
    W::Picture(Box("Shadow", root, {0, -size * 0.05f}, {size, size}), "shape:circle", kDiscShadow);
    W::Picture(Box("Ring", root, {0, 0}, {size, size}), "shape:circle", kDiscRing);
    W::Picture(Box("Disc", root, {0, 0}, {size * 0.92f, size * 0.92f}), "shape:circle", kDisc);
    W::Picture(Box("Icon", root, {0, size * 0.03f}, {size * 0.62f, size * 0.62f}), sprite);
    GameObject* owned = Box("Owned", root, {size * 0.36f, size * 0.36f}, {size * 0.36f, size * 0.36f});
    W::Picture(owned, "shape:circle", W::kBadge);
    // The "0" is a starting text; the callers store the label in the popup, through which the
    // count can be changed later.
    return W::Text(W::Fill("Count", owned, size * 0.05f), Color::White(), size * 0.22f, FontStyle::Bold,
                   false, "0");
}

// A dotted trail from a to b, bending sideways by `bend`.
void Trail(GameObject* parent, Vector2 a, Vector2 b, float bend, Color colour, int dots = 9,
           float size = 16) {
    // The dots follow a quadratic Bezier curve whose control point is the middle of a-b pushed
    // sideways by `bend`. The curve itself passes at half that distance from the middle, so a bend
    // of 70 bulges by 35.
    const Vector2 mid = (a + b) * 0.5f;
    const Vector2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The direction from a to b turned a quarter to the left, so a positive bend goes left of the
    // way travelled and a negative one right. When a and b coincide there is no direction, and the
    // zero vector avoids a division by zero.
    const Vector2 normal = length > 0 ? Vector2{-d.y / length, d.x / length} : Vector2{0, 0};
    const Vector2 control = mid + normal * bend;
    // Both ends are left out, so `dots` of 9 draws 8 of them and neither end is covered. They grow
    // more opaque towards b, from about 0.47 to 0.93 here, which shows the direction.
    for (int i = 1; i < dots; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(dots);
        const Vector2 p = a * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + b * (t * t);
        W::Picture(Box("Dot", parent, p, {size, size}), "shape:circle", colour.WithAlpha(0.4f + 0.6f * t));
    }
}

void Sparkle(GameObject* parent, Vector2 position, float size, Color colour = W::kGold) {
    W::Picture(Box("Sparkle", parent, position, {size, size}), "sparkle.svg", colour);
}

// The picture area: a panel lighter than the card.
GameObject* PicturePanel(GameObject* page) {
    GameObject* panel = W::Fill("Panel", page);
    W::Picture(panel, "shape:rounded", W::kInset, 44);
    return panel;
}

// The white card of the word list.
GameObject* WordListCard(GameObject* parent, Vector2 position, Vector2 size) {
    // Shadow and Back must stay the first two children: the pictures slip their glow in right
    // behind them by sibling index.
    GameObject* card = Box("WordList", parent, position, size);
    W::Picture(Box("Shadow", card, {0, -8}, size), "shape:rounded", W::kShadow, 30);
    W::Picture(W::Fill("Back", card), "shape:rounded", Color::White(), 30);
    return card;
}

// ---- The seven pictures (their panel is 840 x 680, centred).

void HintPicture(GameObject* panel, Label*& stock) {
    // Entries are placed relative to the card's centre, while the button and the trail are in the
    // panel's frame.
    GameObject* list = WordListCard(panel, {0, 150}, {780, 210});
    WordEntry(list, {-350, 44}, "PANDA", true, 0, kTeal);
    // Animal names written the same in the five languages.
    WordEntry(list, {40, 44}, "PUMA", true, 0, kViolet);
    std::vector<Vector2> koala = WordEntry(list, {-350, -46}, "KOALA", false, 1, kTeal);
    WordEntry(list, {40, -46}, "TAPIR", false, 0, kTeal);
    // Moves the centre of the first K from the card's frame to the panel's by adding the card's
    // position: (-319, -46) + (0, 150) = (-319, 104).
    const Vector2 revealed = list->rectTransform()->anchoredPosition() + koala[0];
    // A glow behind the letter the hint revealed (over the card, under the cells).
    GameObject* glow = Box("Glow", list, koala[0], {170, 170});
    W::Picture(glow, "glow.svg", W::kGold.WithAlpha(0.95f));
    // The glow is created after the entries and would cover them. Index 2 puts it behind the
    // card's Shadow and Back, which hold 0 and 1, and ahead of the first entry.
    glow->SetSiblingIndex(2);
    Sparkle(list, koala[0] + Vector2{42, 40}, 50);
    Sparkle(list, koala[0] + Vector2{-38, -40}, 32);
    const Vector2 button{180, -170};
    stock = BoosterPicture(panel, button, 220, "hint.svg");
    // Travelling up and to the left, a negative bend bulges upwards.
    Trail(panel, button + Vector2{-110, 30}, revealed + Vector2{20, -52}, -110, W::kGold, 11, 18);
}

void MagnifierPicture(GameObject* panel, Label*& stock) {
    // ZOO in the top row is shown as found; the marked cell (4, 1) is the G that starts GOLF in
    // the bottom row. A change to the rows must keep both in step.
    MiniBoard board(panel, {-120, 45}, 100, {"ZOOKP", "RTAXI", "OAPLZ", "BQIAN", "OGOLF"});
    board.AddCapsule({0, 0, 0, 2, kRed});
    board.AddMark(4, 1, kSky);
    board.Draw();
    // The mark shows where a word starts; the button that made it.
    const Vector2 mark = board.InParent(4, 1);
    stock = BoosterPicture(panel, {310, -150}, 210, "magnifier.svg");
    // The mark's centre is (-220, -155) in the panel, so the trail ends 75 below it, at (-220,
    // -230). The bend pushes the dots downwards, past the lower edge of the board at -220.
    Trail(panel, {195, -200}, mark + Vector2{0, -75}, 70, W::kGold, 14, 18);
    Sparkle(panel, mark + Vector2{-44, 44}, 40);
    Sparkle(panel, mark + Vector2{46, -40}, 30, Color::White());
}

void MagicWandPicture(GameObject* panel, Label*& stock) {
    // PIANO fills row 1 and GOLF the first four cells of row 3; the capsules below repeat those
    // positions.
    MiniBoard board(panel, {-110, 50}, 104, {"XQPKV", "PIANO", "JZRWM", "GOLFU", "HYBTD"});
    board.AddCapsule({1, 0, 1, 4, kMagenta});
    board.AddCapsule({3, 0, 3, 3, kSky});
    // The letters that belong to no word fly off.
    const int falling[][2] = {{0, 1}, {0, 3}, {2, 0}, {2, 2}, {2, 4}, {4, 1}, {4, 3}, {0, 4}, {3, 4}};
    // The remainders make the fall look irregular yet the same each time: drops cycle through 20,
    // 34 and 48, turns through 14, 20, 26 and 32 degrees with alternating sign. The fifth letter
    // (i = 4) drops 34 and turns by -14. The listed cells must stay clear of the capsules, or a
    // letter of a found word would fall away from its capsule.
    for (size_t i = 0; i < std::size(falling); ++i)
        board.AddFalling(falling[i][0], falling[i][1], 20.0f + 14.0f * static_cast<float>(i % 3),
                         (i % 2 ? 1.0f : -1.0f) * (14.0f + 6.0f * static_cast<float>(i % 4)), 0.45f);
    board.Draw();
    stock = BoosterPicture(panel, {305, -160}, 200, "magic_wand.svg");
    for (const Vector2 p : {Vector2{250, 140}, Vector2{300, 40}, Vector2{200, 230}, Vector2{330, 200}})
        Sparkle(panel, p, p.y > 150 ? 44.0f : 60.0f);
    Trail(panel, {240, -80}, {140, 170}, 50, W::kGold, 8, 16);
}

// Takes no stock label, as no booster button is shown on this page.
void ExtraWordsPicture(GameObject* panel) {
    MiniBoard board(panel, {-150, 20}, 94, {"PIZZA", "KROBO", "GOLFT", "MENUS", "TAZOO"});
    board.AddCapsule({0, 0, 0, 4, kOrange});  // a word of the level
    board.AddCapsule({4, 2, 4, 4, kViolet});  // ZOO: a real word, but not one of the level's
    board.Draw();
    // The counter it fills, up to the right.
    const Vector2 counter{300, 210};
    GameObject* dial = Box("Counter", panel, counter, {180, 180});
    W::Picture(dial, "shape:circle", Color::White());
    W::Picture(Box("Track", dial, {0, 0}, {158, 158}), "shape:circle", Color::FromBytes(214, 222, 240));
    // The violet circle is cut to a sector of 0.3 of a turn, and the white Inner circle then hides
    // its middle, which leaves an arc (158 - 118) / 2 = 20 wide.
    Image* fill = W::Picture(Box("Fill", dial, {0, 0}, {158, 158}), "shape:circle", kViolet);
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Radial360;
    fill->fillOrigin = 2;
    fill->SetFillAmount(0.3f);
    W::Picture(Box("Inner", dial, {0, 0}, {118, 118}), "shape:circle", Color::White());
    W::Text(Box("Count", dial, {0, 0}, {90, 70}), kCellInk, 60, FontStyle::Bold, false, "3");
    // Its letters fly there, the first one ahead.
    const Vector2 from = board.InParent(4, 4) + Vector2{70, 0};
    Trail(panel, from, counter + Vector2{-30, -100}, 90, Color::White(), 12, 12);
    // Listed from the last letter to the first, in step with `places`, so that Z is the one
    // nearest to the counter. The tiles shrink on the way (70, 66, 62) and turn from -8 to 8
    // degrees.
    const char* letters[] = {"O", "O", "Z"};
    const Vector2 places[] = {{150, -120}, {215, -20}, {262, 80}};
    for (int i = 0; i < 3; ++i) {
        GameObject* fly = Box("Flying", panel, places[i], {70 - 4.0f * i, 70 - 4.0f * i});
        fly->rectTransform()->SetLocalRotation(-8.0f + 8.0f * i);
        W::Picture(fly, "shape:rounded", kViolet, 14);
        W::Text(W::Fill("Letter", fly, 4), Color::White(), 42, FontStyle::Bold, false, letters[i]);
    }
    Sparkle(panel, counter + Vector2{88, 88}, 54);
    Sparkle(panel, counter + Vector2{-96, 60}, 34, Color::White());
}

void DailyPuzzlePicture(GameObject* panel) {
    GameObject* sheet = Box("Month", panel, {-70, -10}, {600, 560});
    W::Picture(Box("Shadow", sheet, {0, -10}, {600, 560}), "shape:rounded", W::kShadow, 36);
    W::Picture(W::Fill("Back", sheet), "shape:rounded", Color::White(), 36);
    GameObject* band = Box("Band", sheet, {0, 225}, {600, 110});
    W::Picture(band, "shape:rounded", W::kBlue, 36);
    // Covers the rounded lower corners of the band, so that only its top is round, like the
    // sheet's.
    W::Picture(Box("Square", band, {0, -30}, {600, 50}), "", W::kBlue);
    W::Picture(Box("Icon", band, {0, 0}, {84, 84}), "calendar.svg");
    // A month: the first day on a Wednesday, 30 days, today the 17th, the days before it played.
    const float pitch = 80;
    for (int day = 1; day <= 30; ++day) {
        // The slot counts from 0 with the week starting on Monday: day 1 gets slot 2, the third
        // column. Day 17 gets slot 18, row 2 and column 4; day 30 gets slot 31, row 4, so five
        // rows are enough.
        const int slot = day + 1;
        const int row = slot / 7, col = slot % 7;
        const Vector2 p{(static_cast<float>(col) - 3) * pitch,
                        130 - static_cast<float>(row) * (pitch - 6) - 10};
        GameObject* cell = Box("Day", sheet, p, {pitch - 8, pitch - 12});
        const bool today = day == 17;
        // Past days get a star, except 2, 6, 10 and 14, which leave a remainder of 2 and keep
        // their number like the days to come.
        const bool done = day < 17 && day % 4 != 2;
        W::Picture(cell, "shape:rounded", today ? W::kOrange : Color::FromBytes(236, 240, 250), 14);
        if (done)
            W::Picture(W::Fill("Star", cell, 6), "star_complete.svg");
        else
            W::Text(W::Fill("Number", cell, 8), today ? Color::White() : kCellInk, 34, FontStyle::Bold, false,
                    std::to_string(day));
    }
    W::Picture(Box("Glow", panel, {300, 150}, {260, 260}), "glow.svg", W::kGold.WithAlpha(0.8f));
    W::Picture(Box("Trophy", panel, {300, 150}, {190, 190}), "trophy.svg");
    W::Picture(Box("Gift", panel, {310, -150}, {160, 160}), "gift.svg");
    Sparkle(panel, {380, 240}, 48);
}

void SpecialGoldPicture(GameObject* panel) {
    // The word with the coins has just been found: its coins fly to the gold counter.
    GameObject* list = WordListCard(panel, {-50, 180}, {680, 210});
    WordEntry(list, {-310, 44}, "PIANO", true, 0, kSky);
    std::vector<Vector2> gold = WordEntry(list, {30, 44}, "GOLF", true, 0, kOrange, true);
    WordEntry(list, {-310, -48}, "TAXI", false, 0, kSky);
    WordEntry(list, {30, -48}, "ZOO", false, 1, kSky);
    // Centred between the first and the last cell of GOLF; index 3 relies on the word having four
    // letters.
    GameObject* glow = Box("Glow", list, (gold[0] + gold[3]) * 0.5f, {380, 180});
    // Lets the round glow stretch to 380 x 180, so that it surrounds the whole word.
    W::Picture(glow, "glow.svg", W::kGold.WithAlpha(0.85f))->preserveAspect = false;
    glow->SetSiblingIndex(2);

    // The same word on the board, in the same orange as its entry in the list, ties the two
    // together.
    MiniBoard board(panel, {-170, -180}, 84, {"TGOLF", "AXQRZ", "XIVMK"});
    board.AddCapsule({0, 1, 0, 4, kOrange});
    board.Draw();

    const Vector2 counter{285, -60};
    GameObject* purse = Box("Gold", panel, counter, {230, 96});
    W::Picture(purse, "shape:capsule", Color::FromBytes(18, 26, 58, 230));
    W::Picture(Box("Coin", purse, {-78, 0}, {84, 84}), "coin.svg");
    W::Text(Box("Amount", purse, {30, 0}, {130, 70}), W::kGold, 48, FontStyle::Bold, false, "+20");
    // From the list's frame to the panel's: (-50, 180) + (247, 44) + (30, -10) = (227, 214), just
    // right of the word's last letter. The three coins lead from there down towards the counter
    // and get smaller.
    const Vector2 from = list->rectTransform()->anchoredPosition() + gold[3] + Vector2{30, -10};
    const Vector2 places[] = {from + Vector2{50, -20}, from + Vector2{85, -75}, from + Vector2{95, -135}};
    for (int i = 0; i < 3; ++i)
        W::Picture(Box("FlyingCoin", panel, places[i], {62 - 4.0f * i, 62 - 4.0f * i}), "coin.svg");
    Sparkle(panel, counter + Vector2{110, 50}, 46);
}

void QuestsPicture(GameObject* panel) {
    GameObject* sheet = Box("Quests", panel, {0, -10}, {760, 620});
    W::Picture(Box("Shadow", sheet, {0, -10}, {760, 620}), "shape:rounded", W::kShadow, 36);
    W::Picture(W::Fill("Back", sheet), "shape:rounded", Color::White(), 36);
    W::Picture(Box("Icon", sheet, {0, 240}, {112, 112}), "quests.svg");
    Sparkle(sheet, {-90, 260}, 40);
    Sparkle(sheet, {92, 226}, 30);
    struct Quest {
        const char* icon;
        int done, total, reward;
    };
    // One finished quest and two under way, so both looks of the reward button are seen. `total`
    // is a divisor below and must not be 0.
    const Quest quests[] = {{"hint.svg", 5, 5, 50}, {"magnifier.svg", 2, 5, 40}, {"play.svg", 7, 10, 60}};
    for (int i = 0; i < 3; ++i) {
        const Quest& q = quests[i];
        const float y = 105 - 150.0f * static_cast<float>(i);
        GameObject* row = Box("Quest", sheet, {0, y}, {700, 136});
        W::Picture(row, "shape:rounded", Color::FromBytes(236, 240, 250), 28);
        GameObject* badge = Box("Badge", row, {-280, 0}, {110, 110});
        // Only play.svg begins with 'p'; it gets a blue badge, the booster icons the light disc of
        // their buttons.
        W::Picture(badge, "shape:circle", q.icon[0] == 'p' ? W::kBlue : kDisc);
        W::Picture(Box("Icon", badge, {0, 0}, {70, 70}), q.icon);
        GameObject* bar = Box("Bar", row, {-20, -20}, {330, 44});
        W::Picture(bar, "shape:capsule", Color::FromBytes(200, 208, 228));
        Image* fill =
            W::Picture(W::Fill("Fill", bar, 5), "shape:capsule", q.done == q.total ? W::kGreen : W::kBlue);
        fill->type = engine::ImageType::Filled;
        // The share done: 5/5 fills the bar, 2/5 gives 0.4 and 7/10 gives 0.7.
        fill->SetFillAmount(static_cast<float>(q.done) / static_cast<float>(q.total));
        W::Text(Box("Count", row, {-20, 34}, {330, 50}), kCellInk, 38, FontStyle::Bold, false,
                std::to_string(q.done) + "/" + std::to_string(q.total));
        const bool ready = q.done == q.total;
        GameObject* claim = Box("Reward", row, {240, 0}, {190, 100});
        W::Picture(claim, "shape:capsule", ready ? W::kGreen : Color::FromBytes(190, 198, 220));
        W::Picture(Box("Coin", claim, {-52, 0}, {64, 64}), "coin.svg");
        W::Text(Box("Amount", claim, {28, 0}, {100, 60}), Color::White(), 44, FontStyle::Bold, false,
                std::to_string(q.reward));
        if (ready) Sparkle(row, {330, 50}, 46);
    }
}

}  // namespace

// The list is emptied first, because the pages are found by index: 2k has to be the picture of
// topic k even when the popup held entries before.
void TipsPages::Build(ReviewPopup& popup, GameObject* face) {
    popup.showObject.clear();
    struct Topic {
        const char* name;
        LanguageType text;
    };
    // The position in this table is the topic's number. It must agree with the cases of the switch
    // below and with the number the button passes to OnEventClosePopup.
    const Topic topics[TOPIC_COUNT] = {
        {"Hint", LanguageType::window_tips_booster_hint},
        {"Magnifier", LanguageType::window_tips_booster_magnifier},
        {"MagicWand", LanguageType::window_tips_booster_magic_wand},
        {"ExtraWords", LanguageType::window_tips_extra_word},
        {"DailyPuzzle", LanguageType::window_tips_calendar},
        {"SpecialGold", LanguageType::window_tips_bonus_gold},
        {"Quests", LanguageType::window_tips_quest},
    };
    // The button's callback runs long after this function has returned, so it keeps copies of this
    // pointer and of the topic number; the popup has to live as long as its buttons.
    ReviewPopup* p = &popup;
    for (int topic = 0; topic < TOPIC_COUNT; ++topic) {
        // Page objects are named by page number and topic, such as Page0_Hint and Page1_Hint, up
        // to Page12_Quests and Page13_Quests.
        const std::string name = topics[topic].name;
        // The picture.
        GameObject* picture =
            Box("Page" + std::to_string(2 * topic) + "_" + name, face, {0, 250}, {840, 680});
        // The picture's group goes in before the text's; swapping the two pushes would break the
        // pairing of the pages.
        popup.showObject.push_back(picture->AddComponent<engine::CanvasGroup>());
        GameObject* panel = PicturePanel(picture);
        // The booster cases pass the popup's own label pointers by reference, so the picture
        // functions fill them in directly.
        switch (topic) {
            case 0: HintPicture(panel, popup.textBoosterHint); break;
            case 1: MagnifierPicture(panel, popup.textBoosterMagnifier); break;
            case 2: MagicWandPicture(panel, popup.textBoosterMagicWand); break;
            case 3: ExtraWordsPicture(panel); break;
            case 4: DailyPuzzlePicture(panel); break;
            case 5: SpecialGoldPicture(panel); break;
            default: QuestsPicture(panel); break;
        }
        // The text and the button that closes the window with this topic.
        GameObject* words =
            Box("Page" + std::to_string(2 * topic + 1) + "_" + name, face, {0, -390}, {840, 520});
        popup.showObject.push_back(words->AddComponent<engine::CanvasGroup>());
        Label* text =
            W::Text(Box("Text", words, {0, 90}, {800, 270}), Color::White(), 60, FontStyle::Bold, true);
        text->SetLineSpacing(1.05f);
        W::Translated(text, topics[topic].text);
        W::CapsuleButton ok = W::MakeCapsuleButton(
            "Continue", words, {0, -170}, {520, 132}, W::kGreen, W::kGreenLip,
            [p, topic] { p->OnEventClosePopup(topic); }, 56);
        W::Translated(ok.label, LanguageType::continue_);
    }
}
