// Layout groups, layout elements, fitters and the layout step: exact child rects for known cases,
// worked out by hand from the min / preferred / flexible rules.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutRebuilder.h"
#include "engine/LayoutUtility.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A child's drawn rect relative to its parent's top-left corner, y growing downwards.
struct Box {
    // y counts from the parent's top edge, the reverse of the engine's own y, which grows upwards;
    // BoxOf does the flip.
    float x, y, w, h;
};

// Works in the parent's local space, where both rects are measured from their own pivots. Take a
// 400 x 100 parent with a centred pivot, so its left edge is at -200 and its top at 50. A 100 x 30
// child centred at (-140, 30) has its left edge at -190 and its top at 45, which gives the box
// {10, 5, 100, 30}. The child must have a parent, as parentRect() is used unchecked.
Box BoxOf(const RectTransform* child) {
    Rect pr = child->parentRect()->rect();
    Vector2 lp = child->localPosition();
    Rect r = child->rect();
    // The child's own scale enters both the offset from its pivot and the size, so the box is what
    // is drawn and not what was assigned. Rotation is not taken into account.
    Vector2 s = child->localScale();
    float left = lp.x + r.x * s.x;
    float top = lp.y + (r.y + r.height) * s.y;
    return {left - pr.x, (pr.y + pr.height) - top, r.width * s.x, r.height * s.y};
}

void ExpectBox(const RectTransform* child, Box e, const std::string& what) {
    Box b = BoxOf(child);
    // Names the child in each failure message below. The checks are EXPECT and not ASSERT, so one
    // run shows all four wrong numbers at once.
    SCOPED_TRACE(what);
    EXPECT_NEAR(b.x, e.x, 1e-3);
    EXPECT_NEAR(b.y, e.y, 1e-3);
    EXPECT_NEAR(b.w, e.w, 1e-3);
    EXPECT_NEAR(b.h, e.h, 1e-3);
}

// A null parent makes a root object. The size delta equals the size only while the two anchors
// coincide; tests that stretch a rect set its anchors themselves.
GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->rectTransform()->SetSizeDelta(size);
    return go;
}

// Passing -1 for a size leaves that hint unset, as the scroll content test does for its row
// widths. Min and flexible keep their defaults.
LayoutElement* AddElement(GameObject* go, float prefW, float prefH) {
    auto* le = go->AddComponent<LayoutElement>();
    le->SetPreferredWidth(prefW);
    le->SetPreferredHeight(prefH);
    return le;
}

// A layout element of a configurable priority (as graphics are, with priority 0).
class FakeElement : public Component, public ILayoutElement {
  public:
    float minW = -1, prefW = -1, flexW = -1;
    int priority = 0;
    float minWidth() const override { return minW; }
    float preferredWidth() const override { return prefW; }
    float flexibleWidth() const override { return flexW; }
    int layoutPriority() const override { return priority; }
};

// Text-like: ten units per line, lines of at most 400 units, so its preferred height depends on the
// width it is given (the layout pass must set widths before it asks for heights).
class WrapText : public Component, public ILayoutElement {
  public:
    // Reads the width the rect has at the moment of the call: 200 gives ceil(2) * 10 = 20, while
    // 100 gives 40. A zero width gives height 0 and avoids the division.
    void CalculateLayoutInputVertical() override {
        float w = rectTransform()->size().x;
        height_ = w > 0 ? std::ceil(400.0f / w) * 10.0f : 0;
    }
    // Fixed at 50, so a final width other than 50 shows that the group widened the rect and did
    // not just take this hint.
    float preferredWidth() const override { return 50; }
    float preferredHeight() const override { return height_; }

  private:
    // Holds the result of the last vertical calculation; a later change of width does not show
    // here until that method runs again.
    float height_ = 0;
};

// ---------------------------------------------------------------------------------------------------
// Horizontal and vertical groups: one table of cases.

struct ChildSpec {
    // A negative value means the hint is not set, which differs from 0, a real value.
    float minW = -1, minH = -1, prefW = -1, prefH = -1, flexW = -1, flexH = -1;
    Vector2 size{100, 100};  // the size delta it starts with (kept when the group does not control it)
    Vector2 scale{1, 1};
    Vector2 pivot{0.5f, 0.5f};
};

// The defaults leave an inner area of 370 x 80: 400 - 10 - 20 wide and 100 - 5 - 15 high, the
// padding being left, right, top, bottom. Force-expand is off here although the groups themselves
// start with it on, so a case has to ask for it.
struct LineCase {
    const char* name;
    bool vertical = false;
    Vector2 groupSize{400, 100};
    RectOffset padding{10, 20, 5, 15};
    float spacing = 10;
    TextAnchor align = TextAnchor::UpperLeft;
    bool controlW = true, controlH = true, expandW = false, expandH = false;
    bool scaleW = false, reverse = false;
    // Children and expected boxes pair up by index, in creation order, even when the group places
    // them in reverse.
    std::vector<ChildSpec> children;
    std::vector<Box> expected;
};

// With the default spacing, A and B need 100 + 10 + 50 = 160 of the inner 370, which leaves the
// 210 surplus that the first cases share out.
const ChildSpec kA{.prefW = 100, .prefH = 30};
const ChildSpec kB{.prefW = 50, .prefH = 40};

std::vector<LineCase> LineCases() {
    std::vector<LineCase> cases;
    // Preferred sizes fit: padding first, spacing between, placed by the alignment.
    cases.push_back({.name = "PreferredFitsUpperLeft",
                     .children = {kA, kB},
                     .expected = {{10, 5, 100, 30}, {120, 5, 50, 40}}});
    // Along the line the 160 block moves as one: 10 + 210 / 2 = 115, then 115 + 100 + 10 = 225.
    // Across it each child is centred by itself: 5 + (80 - 30) / 2 = 30 for A and 5 + (80 - 40) /
    // 2 = 25 for B.
    cases.push_back({.name = "MiddleCenter",
                     .align = TextAnchor::MiddleCenter,
                     .children = {kA, kB},
                     .expected = {{115, 30, 100, 30}, {225, 25, 50, 40}}});
    // The whole surplus goes in front of the block: 10 + 210 = 220. Both bottoms meet the inner
    // bottom edge at 85, so the tops are 85 - 30 = 55 and 85 - 40 = 45.
    cases.push_back({.name = "LowerRight",
                     .align = TextAnchor::LowerRight,
                     .children = {kA, kB},
                     .expected = {{220, 55, 100, 30}, {330, 45, 50, 40}}});
    // Force-expand: the 210 surplus is split evenly, the cross axis fills the inner 80.
    cases.push_back({.name = "ForceExpandBoth",
                     .align = TextAnchor::MiddleCenter,
                     .expandW = true,
                     .expandH = true,
                     .children = {kA, kB},
                     .expected = {{10, 5, 205, 80}, {225, 5, 155, 80}}});
    // Flexible 1 : 3 shares the surplus 52.5 : 157.5; a flexible height fills the inner height.
    {
        // Copies, so the shared constants stay as they are for the later cases. A becomes 100 +
        // 52.5 = 152.5 wide, B starts at 10 + 152.5 + 10 = 172.5 and is 50 + 157.5 = 207.5 wide,
        // ending exactly at the inner right edge, 380.
        ChildSpec a = kA, b = kB;
        a.flexW = 1;
        b.flexW = 3;
        b.flexH = 1;
        cases.push_back({.name = "FlexibleShares",
                         .children = {a, b},
                         .expected = {{10, 5, 152.5f, 30}, {172.5f, 5, 207.5f, 80}}});
    }
    // Min 90, preferred 210 in 150: every child halfway from min to preferred; flexible plays no part.
    {
        ChildSpec a{.minW = 40, .prefW = 100, .prefH = 30, .flexW = 1};
        ChildSpec b{.minW = 20, .prefW = 80, .prefH = 30};
        // The totals include padding and spacing: (150 - 90) / (210 - 90) = 0.5. A gets 40 + 0.5 *
        // 60 = 70 and B gets 20 + 0.5 * 60 = 50, so B starts at 10 + 70 + 10 = 90.
        cases.push_back({.name = "SqueezeHalfway",
                         .groupSize = {150, 100},
                         .padding = {10, 10, 0, 0},
                         .children = {a, b},
                         .expected = {{10, 0, 70, 30}, {90, 0, 50, 30}}});
        // 60 is less than the 90 needed at minimum, and children are not shrunk below their min. B
        // runs from 60 to 80, past the group's right edge.
        cases.push_back({.name = "BelowMinOverflows",
                         .groupSize = {60, 100},
                         .padding = {10, 10, 0, 0},
                         .children = {a, b},
                         .expected = {{10, 0, 40, 30}, {60, 0, 20, 30}}});
    }
    // Sizes not controlled: the children keep their own sizes, their hints are not read.
    {
        // Serves both cases below. In the second, the block of 60 + 5 + 30 = 95 leaves 305, so
        // each cell grows by 152.5. A sits at (212.5 - 60) / 2 = 76.25 and B at 212.5 + 5 + (182.5
        // - 30) / 2 = 293.75.
        ChildSpec a{.prefW = 200, .prefH = 200, .size = {60, 20}};
        ChildSpec b{.size = {30, 50}};
        // The 95 wide block is centred in 400: (400 - 95) / 2 = 152.5, and B follows at 152.5 + 60
        // + 5 = 217.5. Had A's preferred 200 been read, both positions would differ.
        cases.push_back({.name = "ControlOffKeepsSizes",
                         .padding = {},
                         .spacing = 5,
                         .align = TextAnchor::MiddleCenter,
                         .controlW = false,
                         .controlH = false,
                         .children = {a, b},
                         .expected = {{152.5f, 40, 60, 20}, {217.5f, 25, 30, 50}}});
        // Force-expand without control widens the cells (212.5 and 182.5), the children sit centred in them.
        cases.push_back({.name = "ExpandWithoutControlSpreadsCells",
                         .padding = {},
                         .spacing = 5,
                         .align = TextAnchor::MiddleCenter,
                         .controlW = false,
                         .controlH = false,
                         .expandW = true,
                         .expandH = true,
                         .children = {a, b},
                         .expected = {{76.25f, 40, 60, 20}, {293.75f, 25, 30, 50}}});
    }
    // B now comes first at the left padding and ends at 60, so A starts at 70. The expected boxes
    // still list A first.
    cases.push_back({.name = "ReverseArrangement",
                     .reverse = true,
                     .children = {kA, kB},
                     .expected = {{70, 5, 100, 30}, {10, 5, 50, 40}}});
    // Scale taken into account on the width only: A takes 50 of the line; its height is placed unscaled
    // (pivot centre 15 below the top, drawn 15 high). B's pivot at its corner changes nothing.
    {
        ChildSpec a = kA, b = kB;
        a.scale = {0.5f, 0.5f};
        b.pivot = {0, 0};
        // Only the child's width is scaled, not the spacing: B starts at 50 + 10 = 60. With scaleW
        // off, A would take its full 100 of the line.
        cases.push_back({.name = "ChildScaleWidth",
                         .padding = {},
                         .scaleW = true,
                         .children = {a, b},
                         .expected = {{0, 7.5f, 50, 15}, {60, 0, 50, 40}}});
    }
    {
        ChildSpec a{.prefW = 30, .prefH = 100};
        ChildSpec b{.prefW = 40, .prefH = 50};
        // B starts at 10 + 100 + 10 = 120. Neither child is widened to the inner 90, since
        // force-expand is off and no flexible width is set.
        cases.push_back({.name = "VerticalStacksTopDown",
                         .vertical = true,
                         .groupSize = {100, 400},
                         .padding = {5, 5, 10, 0},
                         .children = {a, b},
                         .expected = {{5, 10, 30, 100}, {5, 120, 40, 50}}});
        // The block is 160 high in an inner height of 390, so it starts at 10 + 230 = 240 and ends
        // at the group's bottom edge, 400. Across, each child is centred in 90: 5 + (90 - 30) / 2
        // = 35 and 5 + (90 - 40) / 2 = 30.
        cases.push_back({.name = "VerticalLowerCenter",
                         .vertical = true,
                         .groupSize = {100, 400},
                         .padding = {5, 5, 10, 0},
                         .align = TextAnchor::LowerCenter,
                         .children = {a, b},
                         .expected = {{35, 240, 30, 100}, {30, 350, 40, 50}}});
    }
    return cases;
}

// GoogleTest finds this overload through the namespace of the argument type, so it must stay
// beside the struct. Without it a failing case would print its parameter as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class LineLayoutTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineLayoutTest, ChildRects) {
    const LineCase& c = GetParam();
    // GameObject::Create is given no engine, so the Engine is declared ahead of the first object.
    Engine engine;
    GameObject* group = MakeRect("group", nullptr, c.groupSize);
    // Both group kinds share their settings through this base. The two branches have unrelated
    // pointer types, so one is cast to the base and the other converts to match.
    HorizontalOrVerticalLayoutGroup* g =
        c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(group->AddComponent<VerticalLayoutGroup>())
                   : group->AddComponent<HorizontalLayoutGroup>();
    // These are plain fields; written before the first tick, they are in place when the first
    // layout pass reads them.
    g->padding = c.padding;
    g->spacing = c.spacing;
    g->childAlignment = c.align;
    g->childControlWidth = c.controlW;
    g->childControlHeight = c.controlH;
    g->childForceExpandWidth = c.expandW;
    g->childForceExpandHeight = c.expandH;
    g->childScaleWidth = c.scaleW;
    g->reverseArrangement = c.reverse;
    std::vector<RectTransform*> rects;
    for (size_t i = 0; i < c.children.size(); ++i) {
        const ChildSpec& s = c.children[i];
        GameObject* child = MakeRect("child" + std::to_string(i), group, s.size);
        // Scale and pivot are set before the pass, so the group has to allow for them when it
        // positions the child.
        child->rectTransform()->SetLocalScale(s.scale);
        child->rectTransform()->SetPivot(s.pivot);
        // Each child gets the element even when all its hints are -1, which must act the same as
        // having no hints.
        auto* le = child->AddComponent<LayoutElement>();
        le->SetMinWidth(s.minW);
        le->SetMinHeight(s.minH);
        le->SetPreferredWidth(s.prefW);
        le->SetPreferredHeight(s.prefH);
        le->SetFlexibleWidth(s.flexW);
        le->SetFlexibleHeight(s.flexH);
        rects.push_back(child->rectTransform());
    }
    engine.Tick(1 / 60.f);
    EXPECT_FALSE(engine.scene().HasLayoutDirty());
    // ASSERT stops the test here, as the loop below would otherwise index past the end of the
    // shorter list.
    ASSERT_EQ(rects.size(), c.expected.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        ExpectBox(rects[i], c.expected[i], "child " + std::to_string(i));
        // The group pins both anchors of each child to the parent's top-left corner, whatever the
        // alignment and even when it does not control the size. Children left out of the layout
        // keep their anchors, as a later test checks.
        EXPECT_EQ(rects[i]->anchorMin(), (Vector2{0, 1}));
        EXPECT_EQ(rects[i]->anchorMax(), (Vector2{0, 1}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineLayoutTest, ::testing::ValuesIn(LineCases()),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                             // GoogleTest needs these names to be unique and made of letters and
                             // digits, so a new case name must not contain spaces or punctuation.
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------------------

class LayoutTest : public ::testing::Test {
  protected:
    // Runs one whole frame, layout step included; tests call it to let queued changes take effect.
    void Tick() { engine.Tick(1 / 60.f); }
    Engine engine;
};

TEST_F(LayoutTest, GroupReportsItsOwnSizes) {
    GameObject* group = MakeRect("group", nullptr, {400, 100});
    auto* g = group->AddComponent<HorizontalLayoutGroup>();
    g->padding = {10, 20, 5, 15};
    g->spacing = 10;
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = false;
    auto* a = AddElement(MakeRect("a", group, {1, 1}), 100, 30);
    a->SetMinWidth(60);
    AddElement(MakeRect("b", group, {1, 1}), 50, 40);
    Tick();
    RectTransform* rt = group->rectTransform();
    // Padding 30, A's min 60, nothing for B, which has no min, and one spacing of 10.
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinWidth(rt), 30 + 60 + 10);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 190);
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(rt), 0);
    // No child has a min height, so only the padding 5 + 15 is left. The preferred height adds the
    // tallest child and not the sum: 20 + 40 = 60.
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinHeight(rt), 20);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rt), 60);

    g->childForceExpandWidth = true;
    g->childForceExpandHeight = true;
    // Needed because the two flags above are plain fields; the reported sizes are those of the
    // last pass.
    g->SetDirty();
    Tick();
    // Force-expand makes each child count as at least 1 flexible, although neither sets a flexible
    // size.
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(rt), 2);   // summed along the line
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleHeight(rt), 1);  // largest across it

    // The two axes are fitted independently: the width takes the group's min, 100, and the height
    // its preferred, 60. The fit modes are set before the tick, so the pass that follows sees
    // them.
    auto* fitter = group->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::MinSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Tick();
    EXPECT_EQ(rt->size(), (Vector2{100, 60}));
}

// A refused value leaves the previous one in place: 40 for the height set before, and -1, still
// unset, for the min width. Each refusal logs one error.
TEST_F(LayoutTest, NonFiniteHintsAreRefused) {
    LogCapture log;
    auto* le = MakeRect("o", nullptr, {1, 1})->AddComponent<LayoutElement>();
    le->SetPreferredHeight(40);
    le->SetPreferredHeight(std::nanf(""));
    le->SetMinWidth(INFINITY);
    EXPECT_FLOAT_EQ(le->preferredHeight(), 40);
    EXPECT_FLOAT_EQ(le->minWidth(), -1);
    EXPECT_TRUE(log.Contains("LayoutElement preferredHeight must be a finite number; the value is ignored"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// A vertical panel of horizontal rows whose sizes come from their cells, fitted to its content.
class NestedLayoutTest : public LayoutTest {
  protected:
    // The engine is a member of the base fixture, so it is already constructed when this body
    // creates the first object.
    NestedLayoutTest() {
        panel = MakeRect("panel", nullptr, {300, 500});
        panel->rectTransform()->SetPivot({0.5f, 1});
        auto* v = panel->AddComponent<VerticalLayoutGroup>();
        v->padding = {10, 10, 10, 10};
        v->spacing = 5;
        v->childForceExpandWidth = false;
        v->childForceExpandHeight = false;
        // Only the height is fitted; the panel's width stays at the 300 it was given.
        panel->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        row1 = MakeRow("row1");
        row2 = MakeRow("row2");
        // The rects start at 1 x 1, so the sizes expected later can only come from the hints.
        for (int i = 0; i < 3; ++i) cells1.push_back(AddElement(MakeRect("c", row1, {1, 1}), 40, 30));
        d1 = AddElement(MakeRect("d1", row2, {1, 1}), 50, 20);
        d2 = AddElement(MakeRect("d2", row2, {1, 1}), 60, 35);
    }
    // A row carries no LayoutElement: its own group reports the sizes the panel uses. Row 1
    // prefers 2 + 3 * 40 + 2 * 4 + 2 = 132 by 1 + 30 + 1 = 32, and row 2 prefers 2 + 50 + 4 + 60 +
    // 2 = 118 by 1 + 35 + 1 = 37.
    GameObject* MakeRow(const std::string& name) {
        GameObject* row = MakeRect(name, panel, {1, 1});
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->padding = {2, 2, 1, 1};
        h->spacing = 4;
        h->childForceExpandWidth = false;
        h->childForceExpandHeight = false;
        return row;
    }
    GameObject *panel, *row1, *row2;
    std::vector<LayoutElement*> cells1;
    LayoutElement *d1, *d2;
};

TEST_F(NestedLayoutTest, RowsTakeTheirCellsSizes) {
    Tick();
    // Height is 10 + 32 + 5 + 37 + 10 = 94.
    EXPECT_EQ(panel->rectTransform()->size(), (Vector2{300, 94}));
    // The widest row plus the padding, 132 + 20. It is only a hint here, as nothing fits the
    // width.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(panel->rectTransform()), 152);
    ExpectBox(row1->rectTransform(), {10, 10, 132, 32}, "row1");
    // Starts below row 1 and the spacing: 10 + 32 + 5 = 47.
    ExpectBox(row2->rectTransform(), {10, 47, 118, 37}, "row2");
    ExpectBox(cells1[0]->rectTransform(), {2, 1, 40, 30}, "c0");
    ExpectBox(cells1[1]->rectTransform(), {46, 1, 40, 30}, "c1");
    ExpectBox(cells1[2]->rectTransform(), {90, 1, 40, 30}, "c2");
    ExpectBox(d1->rectTransform(), {2, 1, 50, 20}, "d1");
    ExpectBox(d2->rectTransform(), {56, 1, 60, 35}, "d2");
}

TEST_F(NestedLayoutTest, ALeafChangeRelaysTheOutermostGroupOnTheNextTick) {
    Tick();
    // The setter queues the layout by itself, unlike a write to a group's plain fields. The change
    // has to climb two levels: row 2 becomes 55 + 2 = 57 high and the panel 20 + 32 + 5 + 57 =
    // 114.
    d2->SetPreferredHeight(55);
    EXPECT_TRUE(engine.scene().HasLayoutDirty());
    ExpectBox(row2->rectTransform(), {10, 47, 118, 37}, "row2 before the tick");
    Tick();
    EXPECT_FALSE(engine.scene().HasLayoutDirty());
    ExpectBox(row2->rectTransform(), {10, 47, 118, 57}, "row2");
    ExpectBox(d1->rectTransform(), {2, 1, 50, 20}, "d1");
    ExpectBox(d2->rectTransform(), {56, 1, 60, 55}, "d2");
    EXPECT_EQ(panel->rectTransform()->size(), (Vector2{300, 114}));
    // The panel grew downwards from its top edge (pivot at the top).
    EXPECT_FLOAT_EQ(panel->rectTransform()->CanvasBounds().yMax(), 0);
}

TEST_F(LayoutTest, DirtyMarkingRelaysOnTheNextTickOnly) {
    GameObject* group = MakeRect("group", nullptr, {400, 100});
    auto* g = group->AddComponent<HorizontalLayoutGroup>();
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = false;
    AddElement(MakeRect("a", group, {1, 1}), 100, 30);
    LayoutElement* b = AddElement(MakeRect("b", group, {1, 1}), 50, 40);
    Tick();
    EXPECT_FALSE(engine.scene().HasLayoutDirty());
    // Padding and spacing are left unset and count as 0, so b starts right where a ends.
    ExpectBox(b->rectTransform(), {100, 0, 50, 40}, "b laid out");

    b->SetPreferredHeight(60);
    ExpectBox(b->rectTransform(), {100, 0, 50, 40}, "b before the tick");
    Tick();
    ExpectBox(b->rectTransform(), {100, 0, 50, 60}, "b after the tick");
    // The pass set rects without queueing itself again.
    EXPECT_FALSE(engine.scene().HasLayoutDirty());
    // A further tick with no change must also end with nothing queued; a pass that marked itself
    // dirty would lay out on every frame.
    Tick();
    EXPECT_FALSE(engine.scene().HasLayoutDirty());

    // Public fields take effect through SetDirty.
    g->spacing = 20;
    Tick();
    ExpectBox(b->rectTransform(), {100, 0, 50, 60}, "spacing not applied without SetDirty");
    // Now the pass reads the new spacing and b moves to 100 + 20 = 120.
    g->SetDirty();
    Tick();
    ExpectBox(b->rectTransform(), {120, 0, 50, 60}, "spacing applied");
}

TEST_F(LayoutTest, InactiveIgnoredAndDestroyedChildrenTakeNoPlace) {
    GameObject* group = MakeRect("group", nullptr, {400, 100});
    auto* g = group->AddComponent<HorizontalLayoutGroup>();
    g->padding = {10, 20, 5, 15};
    g->spacing = 10;
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = false;
    AddElement(MakeRect("a", group, {1, 1}), 100, 30);
    GameObject* b = MakeRect("b", group, {1, 1});
    AddElement(b, 20, 20);
    // b is created between a and d, so its place must close while it is inactive: d sits at 10 +
    // 100 + 10 = 120, with no second spacing.
    b->SetActive(false);
    GameObject* c = MakeRect("c", group, {77, 33});
    // Gives c a position, size and anchors that differ from what the group would assign, so that
    // any touch by the pass would show.
    c->rectTransform()->SetAnchoredPosition({5, 6});
    LayoutElement* cle = c->AddComponent<LayoutElement>();
    cle->SetIgnoreLayout(true);
    LayoutElement* d = AddElement(MakeRect("d", group, {1, 1}), 50, 40);
    Tick();
    ExpectBox(d->rectTransform(), {120, 5, 50, 40}, "d next to a");
    // The ignored child is left exactly as it was.
    RectTransform* crt = c->rectTransform();
    EXPECT_EQ(crt->anchorMin(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(crt->anchoredPosition(), (Vector2{5, 6}));
    EXPECT_EQ(crt->sizeDelta(), (Vector2{77, 33}));
    EXPECT_EQ(b->rectTransform()->anchorMin(), (Vector2{0.5f, 0.5f}));
    // Only a and d are counted; b is inactive and c ignores layout.
    EXPECT_EQ(g->rectChildren().size(), 2u);

    // Activation queues the layout without a call to SetDirty. b returns to its sibling place and
    // not to the end, so d moves to 120 + 20 + 10 = 150.
    b->SetActive(true);
    Tick();
    ExpectBox(b->rectTransform(), {120, 5, 20, 20}, "b back");
    ExpectBox(d->rectTransform(), {150, 5, 50, 40}, "d after b");

    // A zero wide child still takes its spacing: c sits at 150 and d goes on to 150 + 0 + 10 =
    // 160. Its 77 x 33 is lost, because the group controls the size and finds no hint.
    cle->SetIgnoreLayout(false);  // c has no hints: zero wide
    Tick();
    ExpectBox(crt, {150, 5, 0, 0}, "c counted");
    ExpectBox(d->rectTransform(), {160, 5, 50, 40}, "d after c");

    GameObject::Destroy(b);  // gone at the end of the frame; an immediate rebuild already skips it
    LayoutRebuilder::ForceRebuildLayoutImmediate(group->rectTransform());
    ExpectBox(crt, {120, 5, 0, 0}, "c after b was destroyed");
    Tick();
    ExpectBox(d->rectTransform(), {130, 5, 50, 40}, "d after b was destroyed");
}

// ---------------------------------------------------------------------------------------------------
// Grid.

struct GridCase {
    // The members after the name default to filling rows from the upper left, so a case lists only
    // what it changes.
    const char* name;
    GridLayoutGroup::Corner corner = GridLayoutGroup::Corner::UpperLeft;
    GridLayoutGroup::Axis axis = GridLayoutGroup::Axis::Horizontal;
    TextAnchor align = TextAnchor::UpperCenter;
    std::vector<Vector2> expected;  // top-left of each of the 5 cells
};

void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class GridLayoutTest : public ::testing::TestWithParam<GridCase> {};

// 400 x 200 with padding 5, cells 100 x 50, spacing 10 x 5, three columns, five children: the block is
// 320 x 105; an incomplete last row starts at the block's left edge, not centred on its own.
TEST_P(GridLayoutTest, FixedColumnCount) {
    // The block is 3 * 100 + 2 * 10 = 320 by 2 * 50 + 5 = 105. Centred in the inner width of 390
    // it starts at 5 + (390 - 320) / 2 = 40, and the next columns follow 110 apart.
    const GridCase& c = GetParam();
    Engine engine;
    GameObject* group = MakeRect("grid", nullptr, {400, 200});
    auto* g = group->AddComponent<GridLayoutGroup>();
    g->padding = {5, 5, 5, 5};
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    g->startCorner = c.corner;
    g->startAxis = c.axis;
    g->childAlignment = c.align;
    std::vector<RectTransform*> cells;
    // The 7 x 7 start size must be replaced by the cell size; a grid does not use its children's
    // own sizes.
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("cell", group, {7, 7})->rectTransform());
    engine.Tick(1 / 60.f);
    for (size_t i = 0; i < cells.size(); ++i)
        ExpectBox(cells[i], {c.expected[i].x, c.expected[i].y, 100, 50}, "cell " + std::to_string(i));
    // The block plus the padding on both sides: 320 + 10 wide and 105 + 10 high.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(group->rectTransform()), 330);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(group->rectTransform()), 115);
    EXPECT_FALSE(engine.scene().HasLayoutDirty());
}

// The start corner decides where cell 0 goes and the alignment where the block goes. From the
// lower right with middle alignment the rows lie at 5 + (190 - 105) / 2 = 47.5 and 47.5 + 55 =
// 102.5, and cell 0 takes the last column of the lower one. Filling columns first, five cells in
// three columns make two rows, so cell 1 lands below cell 0 and the last column holds one cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayoutTest,
    ::testing::Values(
        GridCase{.name = "UpperCenterRowsFirst",
                 .expected = {{40, 5}, {150, 5}, {260, 5}, {40, 60}, {150, 60}}},
        GridCase{.name = "FromLowerRightMiddleCenter",
                 .corner = GridLayoutGroup::Corner::LowerRight,
                 .align = TextAnchor::MiddleCenter,
                 .expected = {{260, 102.5f}, {150, 102.5f}, {40, 102.5f}, {260, 47.5f}, {150, 47.5f}}},
        GridCase{.name = "ColumnsFirstUpperLeft",
                 .axis = GridLayoutGroup::Axis::Vertical,
                 .align = TextAnchor::UpperLeft,
                 .expected = {{5, 5}, {5, 60}, {115, 5}, {115, 60}, {225, 5}}}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, GridWithAConstraintCountBelowOneLogsAndUsesOne) {
    LogCapture log;
    GameObject* group = MakeRect("grid", nullptr, {400, 200});
    auto* g = group->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 0;
    RectTransform* a = MakeRect("a", group, {7, 7})->rectTransform();
    RectTransform* b = MakeRect("b", group, {7, 7})->rectTransform();
    Tick();
    ExpectBox(a, {0, 0, 100, 50}, "a");
    // One column only, so b goes under a at 50 although 400 units of width would hold both side by
    // side.
    ExpectBox(b, {0, 50, 100, 50}, "b");
    // Forces a second pass over the same bad count: the error must be logged once and not on each
    // pass.
    g->SetDirty();
    Tick();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("GridLayoutGroup on grid: constraintCount 0 is below 1; using 1"));
}

// ---------------------------------------------------------------------------------------------------
// Fitters, stretched groups, pass order.

TEST_F(LayoutTest, ContentSizeFitterGrowsScrollContentWithItsRows) {
    GameObject* viewport = MakeRect("viewport", nullptr, {300, 400});
    GameObject* content = GameObject::Create("content", viewport);
    RectTransform* crt = content->rectTransform();
    // Stretched across the viewport's top edge: with a size delta of 0 the width follows the
    // viewport's 300. The vertical anchors coincide, so the height is the fitter's to set.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 0});
    auto* v = content->AddComponent<VerticalLayoutGroup>();
    v->padding = {0, 0, 5, 5};
    v->spacing = 10;
    // Force-expand stays on for the width, which is why rows without a preferred width still fill
    // the 300.
    v->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(MakeRect("row", content, {1, 1}));
        AddElement(rows.back(), -1, 50);
    }
    Tick();
    // 5 + 3 * 50 + 2 * 10 + 5 = 180, and the third row starts at 5 + 2 * 60 = 125.
    EXPECT_EQ(crt->size(), (Vector2{300, 180}));
    ExpectBox(rows[2]->rectTransform(), {0, 125, 300, 50}, "third row");

    // Adding a child queues the layout, but the size stays at 180 until the tick; then one more
    // row and one more spacing make it 240.
    rows.push_back(MakeRect("row", content, {1, 1}));
    AddElement(rows.back(), -1, 50);
    EXPECT_EQ(crt->size(), (Vector2{300, 180}));
    Tick();
    EXPECT_EQ(crt->size(), (Vector2{300, 240}));
    ExpectBox(rows[3]->rectTransform(), {0, 185, 300, 50}, "fourth row");

    // An inactive row gives up its height and its spacing, so the content shrinks back to 180 and
    // the next row takes its place at the top padding.
    rows[0]->SetActive(false);
    Tick();
    EXPECT_EQ(crt->size(), (Vector2{300, 180}));
    ExpectBox(rows[1]->rectTransform(), {0, 5, 300, 50}, "second row moved up");
}

TEST_F(LayoutTest, StretchedGroupFollowsItsParentsSize) {
    GameObject* panel = MakeRect("panel", nullptr, {400, 100});
    GameObject* line = GameObject::Create("line", panel);
    // The line has no size of its own; it takes the panel's, so its layout must react to a change
    // made on the panel.
    line->rectTransform()->StretchToParent();
    line->AddComponent<HorizontalLayoutGroup>();  // control and force-expand on
    RectTransform* a = MakeRect("a", line, {1, 1})->rectTransform();
    RectTransform* b = MakeRect("b", line, {1, 1})->rectTransform();
    Tick();
    // Neither child has hints, so force-expand splits the full 400 evenly and stretches both to
    // the height of 100.
    ExpectBox(b, {200, 0, 200, 100}, "b");
    // The panel is not a layout group and nobody calls SetDirty: the changed size of the line
    // alone must cause the new layout, and one tick must settle it.
    panel->rectTransform()->SetSizeDelta({600, 100});
    Tick();
    ExpectBox(a, {0, 0, 300, 100}, "a after the resize");
    ExpectBox(b, {300, 0, 300, 100}, "b after the resize");
    EXPECT_FALSE(engine.scene().HasLayoutDirty());
}

TEST_F(LayoutTest, HeightsAreAskedForAfterWidthsAreSet) {
    // The height of 10 is a wrong start value that the fitter must replace with the text's height.
    GameObject* group = MakeRect("group", nullptr, {200, 10});
    auto* v = group->AddComponent<VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    group->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    GameObject* text = MakeRect("text", group, {100, 10});  // 100 wide it would wrap to 4 lines
    text->AddComponent<WrapText>();
    Tick();
    // The group widens the text to 200 first, which gives ceil(400 / 200) = 2 lines. Asking for
    // the height before setting the width would have given 40.
    ExpectBox(text->rectTransform(), {0, 0, 200, 20}, "two lines at the width given");
    EXPECT_EQ(group->rectTransform()->size(), (Vector2{200, 20}));
}

TEST_F(LayoutTest, ForceRebuildLaysOutAtOnce) {
    GameObject* group = MakeRect("group", nullptr, {400, 100});
    group->AddComponent<HorizontalLayoutGroup>();
    RectTransform* a = MakeRect("a", group, {1, 1})->rectTransform();
    RectTransform* b = MakeRect("b", group, {1, 1})->rectTransform();
    // No tick comes before the checks: the call itself must calculate and place everything.
    LayoutRebuilder::ForceRebuildLayoutImmediate(group->rectTransform());
    ExpectBox(a, {0, 0, 200, 100}, "a");
    ExpectBox(b, {200, 0, 200, 100}, "b");

    LogCapture log;
    // A null root logs an error and returns, so the caller does not crash.
    LayoutRebuilder::ForceRebuildLayoutImmediate(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(LayoutTest, LayoutRootIsTheOutermostGroup) {
    // Has no layout group, so the search for a root must stop below it and return outer.
    GameObject* plain = MakeRect("plain", nullptr, {400, 400});
    GameObject* outer = MakeRect("outer", plain, {400, 400});
    outer->AddComponent<VerticalLayoutGroup>();
    GameObject* inner = MakeRect("inner", outer, {1, 1});
    inner->AddComponent<HorizontalLayoutGroup>();
    GameObject* leaf = MakeRect("leaf", inner, {1, 1});
    GameObject* loose = MakeRect("loose", plain, {1, 1});
    // The search passes over inner, the nearest group, because a change there can alter the sizes
    // that outer hands out.
    EXPECT_EQ(LayoutRebuilder::FindLayoutRoot(leaf->rectTransform()), outer->rectTransform());
    EXPECT_EQ(LayoutRebuilder::FindLayoutRoot(inner->rectTransform()), outer->rectTransform());
    EXPECT_EQ(LayoutRebuilder::FindLayoutRoot(outer->rectTransform()), outer->rectTransform());
    // No group at or above the rect means there is nothing to lay out, and the result is null.
    EXPECT_EQ(LayoutRebuilder::FindLayoutRoot(loose->rectTransform()), nullptr);
    EXPECT_EQ(LayoutRebuilder::FindLayoutRoot(plain->rectTransform()), nullptr);
    // A disabled group no longer counts, so the chain from the leaf now ends at inner. It takes
    // effect at once, with no tick.
    outer->GetComponent<VerticalLayoutGroup>()->SetEnabled(false);
    EXPECT_EQ(LayoutRebuilder::FindLayoutRoot(leaf->rectTransform()), inner->rectTransform());
}

// ---------------------------------------------------------------------------------------------------
// Combining the hints of several layout elements on one object.

struct Hint {
    // Chooses between a real LayoutElement and a FakeElement, so the cases can mix both kinds on
    // one object.
    bool isLayoutElement;
    int priority;
    float min, preferred, flexible;
    bool enabled = true;
};

struct CombineCase {
    const char* name;
    std::vector<Hint> hints;
    // The expected results after combining; these are never negative, since a value nobody sets
    // comes out as 0.
    float min, preferred, flexible;
};

void PrintTo(const CombineCase& c, std::ostream* os) {
    *os << c.name;
}

class CombineTest : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CombineTest, WidthHints) {
    const CombineCase& c = GetParam();
    Engine engine;
    GameObject* go = MakeRect("o", nullptr, {1, 1});
    for (const Hint& h : c.hints) {
        Component* comp;
        if (h.isLayoutElement) {
            auto* le = go->AddComponent<LayoutElement>();
            // Priority is set per element and applies to all its hints, yet each hint is resolved
            // separately later.
            le->SetLayoutPriority(h.priority);
            le->SetMinWidth(h.min);
            le->SetPreferredWidth(h.preferred);
            le->SetFlexibleWidth(h.flexible);
            comp = le;
        } else {
            auto* f = go->AddComponent<FakeElement>();
            f->priority = h.priority;
            f->minW = h.min;
            f->prefW = h.preferred;
            f->flexW = h.flexible;
            comp = f;
        }
        // Disabled last, so the element has its full set of hints and is skipped only because it
        // is off.
        comp->SetEnabled(h.enabled);
    }
    RectTransform* rt = go->rectTransform();
    // Read without a tick: LayoutUtility asks the components directly, and no group or rect size
    // is involved.
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinWidth(rt), c.min);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), c.preferred);
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(rt), c.flexible);
}

// For each hint the highest priority that sets it wins, and equal priorities give the largest:
// mins 5 and 3 give 5, preferred 20 and 50 give 50, and flexible -1 and 2 give 2. Preferred is
// then raised to the min, so 20 with a min of 40 becomes 40. A flexible 0 at priority 2 counts as
// set and hides the 3 at priority 1, where -1 would have let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, CombineTest,
    ::testing::Values(
        CombineCase{"NothingGivesZero", {}, 0, 0, 0},
        CombineCase{
            "HigherPriorityWinsEvenIfSmaller", {{true, 1, 10, 20, 1}, {false, 0, 30, 60, 5}}, 10, 20, 1},
        CombineCase{
            "UnsetFallsBackToLowerPriority", {{true, 1, -1, -1, -1}, {false, 0, 30, 60, 5}}, 30, 60, 5},
        CombineCase{"EqualPriorityTakesTheLargest", {{false, 0, 5, 20, -1}, {false, 0, 3, 50, 2}}, 5, 50, 2},
        CombineCase{"PreferredNeverBelowMin", {{false, 0, 40, 20, -1}}, 40, 40, 0},
        CombineCase{"ZeroIsAValue", {{false, 2, -1, -1, 0}, {true, 1, -1, -1, 3}}, 0, 0, 0},
        CombineCase{
            "DisabledElementsAreSkipped", {{true, 1, 10, 10, 10, false}, {false, 0, 1, 2, 3}}, 1, 2, 3}),
    [](const ::testing::TestParamInfo<CombineCase>& info) { return std::string(info.param.name); });

}  // namespace
