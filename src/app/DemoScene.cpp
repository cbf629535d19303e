/*
 * Builds a playable word-search screen from code and runs its play. BuildDemoScene creates the
 * objects, plants the words in a grid of letters and hands the pointers to one DemoBoard, which
 * positions the board, title, hint and word panel itself on its first LateUpdate and again when
 * the canvas size changes. A press, drag and release go through Begin, Extend and Finish, which
 * share the start and end tile of the selection; a match goes on to Found, which marks the word on
 * the board and in the panel. The pointers are used without null checks, so the tiles, the capsule
 * layer and the panel cells must exist before Found or the first LateUpdate runs. Small separate
 * components add the sparkles and the title's shine.
 */
#include "app/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/PointerEvents.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/UiParticles.h"

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Label;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Rows and columns of the square board. The start positions in kWords are written for this size,
// so a smaller value would put some of their letters outside the grid array.
constexpr int kSize = 12;
// Music and one-shot sounds use separate channels, so each can be controlled alone; the header's
// sound button therefore has to mute both.
constexpr int kMusicChannel = 0;
constexpr int kSoundChannel = 1;

// Text that does not parse as a colour becomes white instead of failing.
Color Hex(const char* hex) { return Color::FromHex(hex).value_or(Color::White()); }

void PlaySound(const std::string& clip) {
    engine::Engine::Current()->Audio().Submit({engine::AudioCommand::PlayOneShot, kSoundChannel, clip});
}

// The code points of a UTF-8 word, each as its own string.
std::vector<std::string> Letters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the code point: "Ñ" starts with 0xC3, whose top three
        // bits are 110, so two bytes are taken. GRÜN is thus five bytes but four letters, which is
        // why word lengths are counted through this function and not with size(). The text must be
        // valid UTF-8, since a stray continuation byte would be taken as the start of a four-byte
        // letter.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

GameObject* Make(const std::string& name, GameObject* parent) { return GameObject::Create(name, parent); }

// Anchors are fractions of the parent. With both offsets at zero the object's edges sit exactly on
// them and follow the parent's size without a new layout.
void Stretch(GameObject* o, Vector2 min = {0, 0}, Vector2 max = {1, 1}) {
    RectTransform* rt = o->rectTransform();
    rt->SetAnchors(min, max);
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

// Pins the object to a single anchor point with a fixed size, so unlike Stretch it does not grow
// with its parent. The y axis points up: a negative y below a top anchor moves the object down.
void Place(GameObject* o, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    o->rectTransform()->SetAnchoredRect(anchor, pivot, position, size);
}

// Raycasting is left as the component sets it. Callers switch it off for decoration, so that a tap
// reaches the button, board or background behind it.
Image* AddImage(GameObject* o, const std::string& sprite, Color color, float radius = 0) {
    Image* img = o->AddComponent<Image>();
    img->sprite = sprite;
    img->SetColor(color);
    img->cornerRadius = radius;
    return img;
}

Label* AddLabel(GameObject* o, const std::string& text, float size, Color color,
                engine::FontStyle style = engine::FontStyle::Bold) {
    Label* l = o->AddComponent<Label>();
    l->SetText(text);
    l->SetFontSize(size);
    l->SetColor(color);
    l->SetFontStyle(style);
    // Without wrapping, a letter slightly wider than its small cell stays on one line. Labels also
    // ignore raycasts, so that a press on a tile's letter still lands on the board.
    l->SetWordWrap(false);
    l->raycastTarget = false;
    return l;
}

// ---------------------------------------------------------------------------------------------------
// Effects.

// Removes a finished burst.
class DestroyWhenDone : public engine::Component {
public:
    engine::ParticleSystem* system = nullptr;
    void LateUpdate() override {
        // Without this, each tap would leave a dead object in the effects layer. The check runs in
        // LateUpdate and does nothing while system is null.
        if (system && !system->isAlive()) GameObject::Destroy(gameObject());
    }
};

// A one-shot burst of sparkles at a canvas point, drawn through the interface's particle graphic.
void Burst(GameObject* layer, Vector2 canvasPoint, Color tint, int count) {
    GameObject* o = Make("burst", layer);
    Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, canvasPoint, {10, 10});
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->main.looping = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = {0.55f, 0.95f};
    ps->main.startSpeed = {380.0f, 950.0f};
    ps->main.startSize = {26.0f, 58.0f};
    ps->main.startRotation = {0.0f, 360.0f};
    ps->main.startColor = {tint, Hex("#FFFFFF")};
    ps->main.gravityModifier = 0.45f;
    ps->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    // With no continuous emission, the sparks come only from the burst at time 0. They live at
    // most 0.95 seconds, after which DestroyWhenDone can remove the object.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.0f, count, 1, 0.01f}};
    ps->shape.shapeType = engine::ParticleSystem::ShapeType::Circle;
    ps->shape.radius = 12;
    ps->colorOverLifetime.enabled = true;
    // Opacity holds until 55% of a spark's life and then fades to zero, so sparks vanish softly
    // and do not pop out.
    ps->colorOverLifetime.color = engine::Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {1, 0.55f}, {0, 1}});
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::AnimationCurve::Linear(0, 1, 1, 0.35f);
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.angularVelocity = {-300.0f, 300.0f};
    ps->limitVelocityOverLifetime.enabled = true;
    ps->limitVelocityOverLifetime.drag = 1.6f;
    auto* ui = o->AddComponent<engine::UiParticles>();
    ui->sprite = "sparkle.svg";
    o->AddComponent<DestroyWhenDone>()->system = ps;
}

// Sweeps the title's shine every three seconds, 50 frames a sweep.
class ShineSweep : public engine::Component {
public:
    Image* image = nullptr;
    void Update() override {
        elapsed_ += engine::Time::deltaTime();
        // Time keeps adding up during a sweep and is cleared only at its end, so the three seconds
        // are the pause between two sweeps and not the full period.
        if (elapsed_ < 3.0f) return;
        // The step is per frame and not scaled by time: at 60 frames a second a sweep takes about
        // 0.8 seconds, at 30 about twice that. MoveTowards stops at exactly 1, which makes the
        // test below reliable.
        value_ = engine::Mathf::MoveTowards(value_, 1.0f, 0.02f);
        if (value_ < 1.0f) {
            image->SetMaterialFloat("_ShineLocation", value_);
        } else {
            value_ = 0;
            elapsed_ = 0;
            image->SetMaterialFloat("_ShineLocation", 0);
        }
    }

private:
    float elapsed_ = 0;
    float value_ = 0;
};

// Taps on the background burst sparkles.
class TapBurst : public engine::Component, public engine::IPointerClickHandler {
public:
    GameObject* layer = nullptr;
    void OnPointerClick(engine::PointerEventData& e) override {
        PlaySound("Button");
        Burst(layer, e.position, Hex("#FFD54F"), 14);
    }
};

// ---------------------------------------------------------------------------------------------------
// The board and the word panel.

struct Word {
    std::string text;
    int x, y, dx, dy;  // first letter's row and column, row and column steps
    // Finish skips found words, so a word is not marked twice and gets no second capsule.
    bool found = false;
    Color color;
    // Null until Found creates it; Layout uses that to skip words not yet found.
    GameObject* capsule = nullptr;
    GameObject* entry = nullptr;
    // One label per code point, blank until the word is found. Layout reaches the cell's image
    // through the label's parent, so each label must stay a direct child of its cell.
    std::vector<Label*> cells;
};

// Must sit on the same object as the board's image, which is what receives the pointer; the tiles,
// letters and capsules over it ignore raycasts.
class DemoBoard : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IInitializePotentialDragHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler,
                  public engine::IPointerUpHandler {
public:
    GameObject* root = nullptr;       // whole demo, stretched over the canvas
    GameObject* board = nullptr;
    GameObject* capsules = nullptr;
    GameObject* panel = nullptr;
    GameObject* hint = nullptr;
    GameObject* title = nullptr;
    GameObject* effects = nullptr;
    GameObject* tiles[kSize][kSize] = {};
    Label* letters[kSize][kSize] = {};
    // Strings and not chars, because letters such as "Ñ" take two bytes in UTF-8.
    std::string grid[kSize][kSize];
    std::vector<Word> words;

    void LateUpdate() override {
        Vector2 canvas = scene()->canvasSize();
        // laidOutFor_ starts at a size no canvas has, so the first frame lays everything out;
        // later frames return here until the canvas is resized.
        if (canvas == laidOutFor_) return;
        laidOutFor_ = canvas;
        Layout(canvas);
    }

    // The selection starts on the press and not on the start of the drag, so its first tile is the
    // one really touched, even if the pointer has moved on before a drag is recognised.
    void OnPointerDown(engine::PointerEventData& e) override { Begin(e.position); }
    void OnInitializePotentialDrag(engine::PointerEventData&) override {}
    void OnBeginDrag(engine::PointerEventData& e) override { Extend(e.position); }
    void OnDrag(engine::PointerEventData& e) override { Extend(e.position); }
    // A release after a drag can arrive both here and as OnPointerUp. Whichever comes first clears
    // selecting_, and the other call returns at once.
    void OnEndDrag(engine::PointerEventData&) override { Finish(); }
    void OnPointerUp(engine::PointerEventData&) override { Finish(); }

private:
    Vector2 laidOutFor_{-1, -1};
    // Distance between neighbouring tile centres. The starting value serves only until the first
    // Layout: the words marked while the scene is built get capsules of this pitch, which Layout
    // then lays again.
    float pitch_ = 80;
    bool selecting_ = false;
    int startRow_ = 0, startCol_ = 0, endRow_ = 0, endCol_ = 0;
    int lastLength_ = 0;
    GameObject* selection_ = nullptr;
    // Starts at 2 because BuildDemoScene gives the first two palette colours to the words that
    // start found.
    int colorIndex_ = 2;

    // The colours are translucent, since capsules lie over the letters and must leave them
    // readable. Found makes them opaque for the panel cells.
    static const std::vector<Color>& Palette() {
        static const std::vector<Color> p = {Hex("#FF7043A0"), Hex("#29B6F6A0"), Hex("#66BB6AA0"), Hex("#FFCA28B0"),
                                             Hex("#AB47BCA0"), Hex("#EC407AA0"), Hex("#26A69AA0"), Hex("#7E57C2A0")};
        return p;
    }

    // A tile's centre relative to the board's centre (where tiles and capsules are anchored).
    Vector2 TileCentre(int row, int col) const {
        // With a pitch of 80, half is 480, so tile (0, 0) is centred at (-440, 440) and tile (11,
        // 11) at (440, -440). Rows count downwards while y points up, hence the subtraction for y.
        float half = pitch_ * kSize * 0.5f;
        return {-half + (col + 0.5f) * pitch_, half - (row + 0.5f) * pitch_};
    }

    // Lays a capsule over the tiles from (r0, c0) to (r1, c1), in the board's local space.
    void SetCapsule(GameObject* capsule, int r0, int c0, int r1, int c1) const {
        Vector2 a = TileCentre(r0, c0), b = TileCentre(r1, c1);
        Vector2 d = b - a;
        float thickness = pitch_ * 0.84f;
        RectTransform* rt = capsule->rectTransform();
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition((a + b) * 0.5f);
        // The centre distance alone would end the capsule in the middle of the outer tiles, so one
        // thickness is added. PUZZLE spans five steps: at pitch 80 that is 400 + 67.2 = 467.2
        // wide. A single tile gives a circle of 67.2.
        rt->SetSizeDelta({d.Magnitude() + thickness, thickness});
        // JARDÍN runs down and to the right, so d is (400, -400) at pitch 80 and the angle is -45
        // degrees.
        rt->SetLocalRotation(std::atan2(d.y, d.x) * engine::kRad2Deg);
    }

    void Layout(Vector2 canvas) {
        float top = canvas.y * 0.5f;
        // The board is limited by width or height, whichever is tighter. On a 1080 x 1920 canvas
        // that is min(1040, 1036.8) = 1036.8, a pitch of 86.4.
        float side = std::min(canvas.x - 40.0f, canvas.y * 0.54f);
        pitch_ = side / kSize;
        Place(title, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, -235}, {std::min(canvas.x - 80.0f, 760.0f), 118});
        Place(board, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -330}, {side, side});
        float tile = pitch_ * 0.9f;
        for (int r = 0; r < kSize; ++r)
            for (int c = 0; c < kSize; ++c) {
                Place(tiles[r][c], {0.5f, 0.5f}, {0.5f, 0.5f}, TileCentre(r, c), {tile, tile});
                tiles[r][c]->GetComponent<Image>()->cornerRadius = tile * 0.24f;
                letters[r][c]->SetFontSize(tile * 0.56f);
            }
        // Capsules are placed in absolute units and would be left behind by a new pitch, so those
        // of found words are laid again.
        for (Word& w : words)
            if (w.capsule) SetCapsule(w.capsule, w.x, w.y, w.x + w.dx * (int(Letters(w.text).size()) - 1),
                                      w.y + w.dy * (int(Letters(w.text).size()) - 1));
        // Measured from the canvas centre, where the top edge is at canvas.y / 2. At 1080 x 1920
        // it is 960 - 330 - 1036.8 = -406.8; the hint is anchored to the top edge, so top is
        // subtracted again for its position.
        float boardBottom = top - 330 - side;
        Place(hint, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, boardBottom - top - 48}, {canvas.x - 60, 60});
        float panelTop = boardBottom - 96;
        float panelBottom = -top + 36;
        float panelHeight = std::max(120.0f, panelTop - panelBottom);
        float panelWidth = std::min(canvas.x - 48, 1040.0f);
        Place(panel, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 36}, {panelWidth, panelHeight});
        // Two columns of four words; cells as large as the row allows.
        float rowH = (panelHeight - 40) / 4;
        float colW = (panelWidth - 40) / 2;
        // A cell advances by 1.08 of its size, so the seven letters of CORAÇÃO need 7.56 cells.
        // Dividing by 8.2 leaves a margin between the two columns; a word of eight letters would
        // already be wider than its column.
        float cell = std::min(rowH * 0.78f, colW / 8.2f);
        for (size_t i = 0; i < words.size(); ++i) {
            Word& w = words[i];
            int col = static_cast<int>(i % 2), row = static_cast<int>(i / 2);
            float cx = -panelWidth * 0.5f + 20 + colW * (col + 0.5f);
            float cy = panelHeight * 0.5f - 20 - rowH * (row + 0.5f);
            int n = static_cast<int>(w.cells.size());
            Place(w.entry, {0.5f, 0.5f}, {0.5f, 0.5f}, {cx, cy}, {n * cell * 1.08f, cell});
            for (int k = 0; k < n; ++k) {
                GameObject* c = w.cells[k]->gameObject()->parent();
                Place(c, {0.0f, 0.5f}, {0.0f, 0.5f}, {k * cell * 1.08f, 0}, {cell, cell});
                c->GetComponent<Image>()->cornerRadius = cell * 0.22f;
                w.cells[k]->SetFontSize(cell * 0.62f);
            }
        }
    }

    bool CellAt(Vector2 canvasPoint, int& row, int& col, bool clamp) const {
        RectTransform* rt = board->rectTransform();
        Rect r = rt->rect();
        // The board's pivot is at its top edge, while tiles are measured from its centre, so the
        // rectangle's centre is subtracted first.
        Vector2 p = rt->InverseTransformPoint(canvasPoint) - r.center();
        float half = pitch_ * kSize * 0.5f;
        // Rounding down matters left of and above the board: half a tile outside gives -1 and is
        // rejected, whereas a plain cast to int would turn -0.5 into column 0.
        float c = std::floor((p.x + half) / pitch_), rr = std::floor((half - p.y) / pitch_);
        // With clamp off, a point outside returns false and leaves row and col untouched. With
        // clamp on, the result is the nearest edge tile and always true, so a drag may leave the
        // board.
        if (!clamp && (c < 0 || rr < 0 || c >= kSize || rr >= kSize)) return false;
        col = std::clamp(static_cast<int>(c), 0, kSize - 1);
        row = std::clamp(static_cast<int>(rr), 0, kSize - 1);
        return true;
    }

    void Begin(Vector2 p) {
        if (!CellAt(p, startRow_, startCol_, false)) return;
        selecting_ = true;
        endRow_ = startRow_;
        endCol_ = startCol_;
        lastLength_ = 1;
        // One capsule is created on the first press and then reused, hidden between selections.
        if (!selection_) {
            selection_ = Make("selection", capsules);
            AddImage(selection_, "shape:capsule", Palette()[0])->raycastTarget = false;
        }
        selection_->GetComponent<Image>()->SetColor(Palette()[colorIndex_ % Palette().size()]);
        selection_->SetActive(true);
        SetCapsule(selection_, startRow_, startCol_, endRow_, endCol_);
        PlaySound("word_selected");
    }

    void Extend(Vector2 p) {
        if (!selecting_) return;
        int row, col;
        CellAt(p, row, col, true);
        int dr = row - startRow_, dc = col - startCol_;
        if (dr != 0 && dc != 0 && std::abs(dr) != std::abs(dc)) {
            // Snap to the nearest of the eight directions.
            float angle = std::atan2(static_cast<float>(dr), static_cast<float>(dc));
            // Rounds the angle to the nearest eighth of a turn, counted from "right" towards
            // "down". The mask wraps negative results: up and to the right gives -1, which becomes
            // 7. A drag of one row down and three columns right has an angle of about 18 degrees
            // and snaps to 0, straight right.
            int octant = static_cast<int>(std::lround(angle / (engine::kPi / 4))) & 7;
            static const int kDr[8] = {0, 1, 1, 1, 0, -1, -1, -1}, kDc[8] = {1, 1, 0, -1, -1, -1, 0, 1};
            int len = std::max(std::abs(dr), std::abs(dc));
            // A snapped diagonal can run off the board, so it is shortened until its end fits.
            // From (10, 0) to a pointer at (11, 2) the direction is diagonal with length 2, which
            // would end in row 12; length 1 ends at (11, 1). The loop stops at 0 at the latest, on
            // the start tile.
            while (len > 0 && (startRow_ + kDr[octant] * len < 0 || startRow_ + kDr[octant] * len >= kSize ||
                               startCol_ + kDc[octant] * len < 0 || startCol_ + kDc[octant] * len >= kSize))
                --len;
            row = startRow_ + kDr[octant] * len;
            col = startCol_ + kDc[octant] * len;
        }
        endRow_ = row;
        endCol_ = col;
        int length = std::max(std::abs(endRow_ - startRow_), std::abs(endCol_ - startCol_)) + 1;
        // Sounds follow changes of length only: turning the selection at the same length stays
        // silent.
        if (length != lastLength_) PlaySound(length > lastLength_ ? "word_selected" : "word_deselected");
        lastLength_ = length;
        SetCapsule(selection_, startRow_, startCol_, endRow_, endCol_);
    }

    void Finish() {
        if (!selecting_) return;
        selecting_ = false;
        int n = std::max(std::abs(endRow_ - startRow_), std::abs(endCol_ - startCol_)) + 1;
        // Each difference of two comparisons yields -1, 0 or 1, the step per tile. Extend allows
        // only straight or diagonal lines, so n steps of it end exactly on the end tile.
        int dr = (endRow_ > startRow_) - (endRow_ < startRow_), dc = (endCol_ > startCol_) - (endCol_ < startCol_);
        std::string text;
        for (int k = 0; k < n; ++k) text += grid[startRow_ + dr * k][startCol_ + dc * k];
        for (Word& w : words) {
            if (w.found) continue;
            int len = static_cast<int>(Letters(w.text).size());
            bool forward = w.x == startRow_ && w.y == startCol_ && w.dx == dr && w.dy == dc && len == n;
            // Accepts a word dragged from its last letter to its first, where the text reads
            // reversed. FIND lies in column 8 from row 2 to 5: dragging from row 5 to row 2 reads
            // "DNIF" with dr = -1, and start, direction and length still match.
            bool backward = w.x == endRow_ && w.y == endCol_ && w.dx == -dr && w.dy == -dc && len == n;
            if (text == w.text || forward || backward) {
                Found(w, Palette()[colorIndex_ % Palette().size()]);
                ++colorIndex_;
                selection_->SetActive(false);
                PlaySound("word_correct");
                RectTransform* rt = board->rectTransform();
                Vector2 mid = (TileCentre(startRow_, startCol_) + TileCentre(endRow_, endCol_)) * 0.5f;
                // Tile centres are relative to the board's centre, so the rectangle's centre is
                // added back before converting to canvas space; the reverse of CellAt.
                Burst(effects, rt->TransformPoint(mid + rt->rect().center()), Hex("#FFD54F"), 18);
                return;
            }
        }
        // A plain tap selects one tile and is not treated as a wrong guess.
        if (n > 1) PlaySound("word_wrong");
        selection_->SetActive(false);
    }

public:
    // Public because BuildDemoScene marks words directly. It neither checks whether the word is
    // already found nor advances colorIndex_; both are left to the caller. The word needs one cell
    // per letter by now.
    void Found(Word& w, Color color) {
        w.found = true;
        w.color = color;
        std::vector<std::string> ls = Letters(w.text);
        int n = static_cast<int>(ls.size());
        w.capsule = Make("capsule_" + w.text, capsules);
        AddImage(w.capsule, "shape:capsule", color)->raycastTarget = false;
        SetCapsule(w.capsule, w.x, w.y, w.x + w.dx * (n - 1), w.y + w.dy * (n - 1));
        for (int k = 0; k < n; ++k) {
            w.cells[k]->SetText(ls[k]);
            w.cells[k]->gameObject()->parent()->GetComponent<Image>()->SetColor(color.WithAlpha(1));
        }
    }
};

// The child must keep the name "icon": the sound button looks it up by that name to swap its
// picture.
GameObject* HeaderButton(GameObject* header, const std::string& name, const std::string& icon, Vector2 anchor,
                         Vector2 position, Color color) {
    GameObject* b = Make(name, header);
    Place(b, anchor, {0.5f, 0.5f}, position, {112, 112});
    AddImage(b, "shape:rounded", color, 30);
    b->AddComponent<engine::Button>();
    GameObject* i = Make("icon", b);
    Place(i, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    AddImage(i, icon, Color::White())->raycastTarget = false;
    return b;
}

}  // namespace

void BuildDemoScene(engine::Engine& engine) {
    GameObject* root = Make("Demo", nullptr);
    Stretch(root);

    // Background: a deep blue with a lighter glow towards the top.
    GameObject* background = Make("background", root);
    Stretch(background);
    AddImage(background, "", Hex("#283A6E"));
    GameObject* glow = Make("glow", background);
    Stretch(glow, {-0.3f, 0.35f}, {1.3f, 1.25f});
    AddImage(glow, "glow.svg", Hex("#5C7BD955"))->raycastTarget = false;

    // Created early because the background's tap handler, the gold button and the board each keep
    // this pointer.
    GameObject* effects = Make("effects", nullptr);  // created now, moved to the top below
    Stretch(effects);
    background->AddComponent<TapBurst>()->layer = effects;

    // Header: back on the left; settings, sound and gold on the right.
    GameObject* header = Make("header", root);
    Stretch(header, {0, 1}, {1, 1});
    // Both anchors lie on the top edge, which alone gives a height of zero; lowering the bottom
    // offset makes the header 150 high.
    header->rectTransform()->SetOffsetMin({0, -150});
    // The three buttons are anchored to the left edge with centres 128 apart: 112 for the button
    // and 16 for the gap.
    GameObject* back = HeaderButton(header, "button_back", "back.svg", {0, 0.5f}, {86, 0}, Hex("#4C6FFF"));
    back->GetComponent<engine::Button>()->onClick += [] { engine::Engine::Current()->Quit(); };
    GameObject* settings = HeaderButton(header, "button_settings", "settings.svg", {0, 0.5f}, {214, 0}, Hex("#4C6FFF"));
    (void)settings;
    GameObject* sound = HeaderButton(header, "button_sound", "sound_on.svg", {0, 0.5f}, {342, 0}, Hex("#4C6FFF"));
    Image* soundIcon = sound->Find("icon")->GetComponent<Image>();
    sound->GetComponent<engine::Button>()->onClick += [soundIcon] {
        // The icon's sprite is the only record of whether sound is muted. Its file name appears
        // here, in the next line and where the button is made, and must stay the same in all
        // three.
        bool mute = soundIcon->sprite == "sound_on.svg";
        soundIcon->sprite = mute ? "sound_off.svg" : "sound_on.svg";
        auto& audio = engine::Engine::Current()->Audio();
        audio.Submit({engine::AudioCommand::SetMute, kSoundChannel, "", 1, false, mute});
        audio.Submit({engine::AudioCommand::SetMute, kMusicChannel, "", 1, false, mute});
    };
    GameObject* gold = Make("gold", header);
    Place(gold, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {330, 92});
    AddImage(gold, "shape:capsule", Hex("#1B264DCC"));
    GameObject* coin = Make("coin", gold);
    Place(coin, {0, 0.5f}, {0.5f, 0.5f}, {44, 0}, {86, 86});
    AddImage(coin, "coin.svg", Color::White())->raycastTarget = false;
    GameObject* amount = Make("amount", gold);
    Stretch(amount, {0, 0}, {1, 1});
    // Keeps the number clear of its neighbours: the coin reaches 87 from the left edge and the
    // plus button 80 from the right.
    amount->rectTransform()->SetOffsetMin({92, 0});
    amount->rectTransform()->SetOffsetMax({-84, 0});
    AddLabel(amount, "1,250", 48, Color::White());
    GameObject* plus = Make("button_gold_plus", gold);
    Place(plus, {1, 0.5f}, {0.5f, 0.5f}, {-44, 0}, {72, 72});
    AddImage(plus, "shape:circle", Hex("#43C463"));
    plus->AddComponent<engine::Button>()->onClick += [effects, plus] {
        PlaySound("gold_earn");
        RectTransform* rt = plus->rectTransform();
        Burst(effects, rt->TransformPoint(rt->rect().center()), Hex("#FFD54F"), 12);
    };
    GameObject* plusIcon = Make("icon", plus);
    Place(plusIcon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    AddImage(plusIcon, "plus.svg", Color::White())->raycastTarget = false;

    // Title banner with its shine.
    GameObject* title = Make("title", root);
    Image* banner = AddImage(title, "shape:rounded", Hex("#FFB531"), 40);
    banner->raycastTarget = false;
    title->AddComponent<ShineSweep>()->image = banner;
    GameObject* titleText = Make("text", title);
    Stretch(titleText);
    AddLabel(titleText, "WORD SEARCH", 72, Color::White());

    // The board.
    GameObject* boardObj = Make("board", root);
    AddImage(boardObj, "shape:rounded", Hex("#F6F1E7"), 36);
    DemoBoard* board = boardObj->AddComponent<DemoBoard>();
    board->root = root;
    board->board = boardObj;
    board->title = title;
    board->effects = effects;
    // Text, row, column, row step, column step. The numbers are strings because the table holds
    // only text, so they are parsed below. A word must stay inside the grid, and two may cross
    // only on the same letter: JARDÍN runs from (3, 1) to (8, 6). The panel layout has room for
    // eight words, and the hint text names that number too.
    static const char* kWords[][5] = {
        {"PUZZLE", "1", "2", "0", "1"}, {"SEARCH", "2", "10", "1", "0"}, {"JARDÍN", "3", "1", "1", "1"},
        {"GRÜN", "10", "1", "0", "1"},  {"ÉTÉ", "5", "0", "1", "0"},     {"CORAÇÃO", "11", "4", "0", "1"},
        {"WORD", "9", "7", "0", "1"},   {"FIND", "2", "8", "1", "0"},
    };
    for (auto& w : kWords) {
        Word word;
        word.text = w[0];
        word.x = std::stoi(w[1]);
        word.y = std::stoi(w[2]);
        word.dx = std::stoi(w[3]);
        word.dy = std::stoi(w[4]);
        board->words.push_back(word);
    }
    static const char* kFill[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "K", "L", "M", "N",
                                  "O", "P", "R", "S", "T", "U", "V", "W", "Y", "Ñ", "Ö", "É"};
    // Random letters go in first and the words are written over them; the other way round would
    // destroy the words. The 25 is the number of entries in kFill, so change both together.
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) board->grid[r][c] = kFill[engine::Random::Range(0, 25)];
    for (Word& w : board->words) {
        std::vector<std::string> ls = Letters(w.text);
        for (size_t k = 0; k < ls.size(); ++k) board->grid[w.x + w.dx * int(k)][w.y + w.dy * int(k)] = ls[k];
    }
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            GameObject* t = Make("tile_" + std::to_string(r) + "_" + std::to_string(c), boardObj);
            AddImage(t, "shape:rounded", Color::White(), 20)->raycastTarget = false;
            GameObject* l = Make("letter", t);
            Stretch(l);
            board->letters[r][c] = AddLabel(l, board->grid[r][c], 40, Hex("#2E3440"));
            board->tiles[r][c] = t;
        }
    // Created after the tiles, so that the capsules are drawn over them.
    board->capsules = Make("capsules", boardObj);
    Stretch(board->capsules);

    GameObject* hint = Make("hint", root);
    Label* hintLabel = AddLabel(hint, "Drag across the letters to find <color=#FFD54FFF>8 words</color>", 40,
                                Hex("#DCE3FF"), engine::FontStyle::Normal);
    (void)hintLabel;
    board->hint = hint;

    // The word panel: each word is a row of letter cells.
    GameObject* panel = Make("words", root);
    AddImage(panel, "shape:rounded", Hex("#FFFFFF1F"), 36)->raycastTarget = false;
    board->panel = panel;
    for (Word& w : board->words) {
        w.entry = Make("word_" + w.text, panel);
        std::vector<std::string> ls = Letters(w.text);
        for (size_t k = 0; k < ls.size(); ++k) {
            GameObject* cell = Make("cell_" + std::to_string(k), w.entry);
            AddImage(cell, "shape:rounded", Hex("#E3E8F8"), 12)->raycastTarget = false;
            GameObject* letter = Make("letter", cell);
            Stretch(letter);
            w.cells.push_back(AddLabel(letter, "", 40, Color::White()));
        }
    }
    // Two words start found, to show capsules straight and turned.
    board->Found(board->words[0], Hex("#FF7043A0"));
    board->Found(board->words[2], Hex("#29B6F6A0"));

    effects->SetParent(nullptr);  // last child of the root: drawn above everything
    engine.Audio().Submit({engine::AudioCommand::Play, kMusicChannel, "music", 0.45f, true});
    engine.Audio().Submit({engine::AudioCommand::PlayOneShot, kSoundChannel, "startlevel"});
}

}  // namespace app
