// The expandable list: rows only in view, recycling on scroll, reset, expanding and collapsing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/VerticalLayoutGroup.h"
#include "ui/ExpandableListHandler.h"

using engine::GameObject;
using engine::RectTransform;

namespace {

constexpr float kFrame = 1 / 60.f;
constexpr float kRowHeight = 200;
// Five rows of 200 fit the view exactly, so at offset 0 it ends on the boundary between rows 4 and
// 5. The row numbers expected in the tests follow from this ratio and must be worked out again if
// either height changes.
constexpr float kViewHeight = 1000;

struct RowLog {
    std::vector<std::string> calls;
    // rfind from position 0 can match at the start of the string alone, so this is a starts-with
    // test. "Setup " counts the setups of all rows, while "Removed 1" would also count row 10;
    // text after the number, as in "Removed 1 from list_item", rules that out.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (auto& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

// Writes its callbacks into the shared log in the order they arrive. Initialize and Setup log the
// data value, Collapsed and Removed the row index, so row 1 gives "Init 10" but "Collapsed 1".
class TestRow : public ExpandableListItem<int> {
  public:
    explicit TestRow(RowLog* log) : log_(log) {}
    void Initialize(const int& data) override { log_->calls.push_back("Init " + std::to_string(data)); }
    void Setup(const int& data, bool isExpanded) override {
        log_->calls.push_back("Setup " + std::to_string(data) + (isExpanded ? " expanded" : ""));
        // Tells a test which entry a recycled row was last set up with. The start value -1 cannot
        // be mistaken for an entry, because MakeList makes none below 0.
        boundData = data;
    }
    void Collapsed() override { log_->calls.push_back("Collapsed " + std::to_string(Index)); }
    void Removed() override {
        // Still in its row when told.
        log_->calls.push_back("Removed " + std::to_string(Index) + " from " + gameObject()->parent()->name);
    }
    int boundData = -1;

  private:
    RowLog* log_;
};

// Builds the scroll view, viewport and content but no list. Tests call MakeList themselves, which
// lets them first add a layout group to the content or hide the scroll view.
class ExpandableListTest : public ::testing::Test {
  protected:
    ExpandableListTest() {
        GameObject* scrollObject = GameObject::Create("scroll");
        scrollObject->rectTransform()->SetSizeDelta({600, kViewHeight});
        scroll = scrollObject->AddComponent<engine::ScrollRect>();
        GameObject* viewport = GameObject::Create("viewport", scrollObject);
        viewport->rectTransform()->StretchToParent();
        GameObject* contentObject = GameObject::Create("content", viewport);
        content = contentObject->rectTransform();
        // Anchored and pivoted at the top, the content grows downwards and its anchored y equals
        // the distance scrolled: y = 450 puts content 450..1450 in view. The x anchors stretch it,
        // so a width delta of 0 means the full width of the viewport.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        scroll->content = content;
        scroll->viewport = viewport->rectTransform();
    }

    // The returned function captures the fixture and hands the rows a pointer to its log, so it
    // must not be used after the fixture is gone. The height set here is the one the list reports
    // as ItemHeight().
    Template RowTemplate() {
        return [this](GameObject* parent) {
            GameObject* o = GameObject::Create("row", parent);
            o->rectTransform()->SetSizeDelta({600, kRowHeight});
            o->AddComponent<TestRow>(&log);
            return o;
        };
    }

    // The data is ten times the index, so a mix-up of the two shows: row 7 must hold 70. The 0.5
    // second default is why the tests advance by 0.6 to get past the end of an animation.
    void MakeList(int rows, float duration = 0.5f) {
        std::vector<int> data;
        for (int i = 0; i < rows; ++i) data.push_back(i * 10);
        list = std::make_unique<ExpandableListHandler<int>>(data, RowTemplate(), content, scroll, duration);
        // Must come before Setup(), which already creates the rows in view. Subscribed later, the
        // handler would miss those first five.
        list->OnItemCreated += [this](ExpandableListItem<int>* item) { created.push_back(item); };
        list->Setup();
    }

    // Asks for the item of each placeholder instead of trusting topItemIndex and bottomItemIndex,
    // so it also finds a row that was left behind outside that range.
    std::vector<int> Realised() const {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(list->listItemPlaceholders.size()); ++i)
            if (list->GetItem(i)) out.push_back(i);
        return out;
    }

    // Scrolls the way a drag does: the content moves and the scroll view reports it on its frame.
    void ScrollDown(float offset) {
        // The offset is absolute, not added to the current one: ScrollDown(3000) after
        // ScrollDown(450) shows 3000..4000. Without the tick the scroll view would not report the
        // move to the list.
        content->SetAnchoredPositionY(offset);
        engine.Tick(kFrame);
    }

    // Measures the placeholder, which exists for rows out of view too, so the height of row 8 can
    // be checked after the list has gone back to the top.
    float Height(int index) const { return list->listItemPlaceholders[static_cast<size_t>(index)]->size().y; }

    RowLog log;  // outlives the engine: rows still call in while the scene goes down
    engine::Engine engine;
    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    // Members are destroyed in reverse order, so the list goes before the engine and can still
    // reach its scene objects while it is torn down.
    std::unique_ptr<ExpandableListHandler<int>> list;
    std::vector<ExpandableListItem<int>*> created;
};

using Rows = std::vector<int>;

TEST_F(ExpandableListTest, OnlyRowsInViewHoldItems) {
    MakeList(20);
    EXPECT_EQ(list->ItemHeight(), kRowHeight);
    ASSERT_EQ(list->listItemPlaceholders.size(), 20u);
    EXPECT_EQ(list->listItemPlaceholders[0]->gameObject()->name, "list_item");
    EXPECT_EQ(content->size().y, 20 * kRowHeight);
    // Five rows fill the view exactly; the sixth only touches its bottom edge.
    EXPECT_EQ(Realised(), (Rows{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->topItemIndex, 0);
    EXPECT_EQ(list->bottomItemIndex, 4);
    // Twenty placeholders exist, but just five rows were built from the template. poolObjects
    // counts rows in use as well as idle ones; CountInPool() counts the idle ones.
    EXPECT_EQ(list->listItemPool->poolObjects.size(), 5u);
    EXPECT_EQ(list->listItemPool->parent->name, "pool_container");
    EXPECT_EQ(list->listItemPool->parent->parent(), content->gameObject());

    for (int i = 0; i < 5; ++i) {
        ExpandableListItem<int>* item = list->GetItem(i);
        EXPECT_EQ(item->Index, i);
        EXPECT_EQ(item->ExpandableListHandler, list.get());
        EXPECT_EQ(item->gameObject()->parent(),
                  list->listItemPlaceholders[static_cast<size_t>(i)]->gameObject());
        EXPECT_EQ(static_cast<TestRow*>(item)->boundData, i * 10);
        EXPECT_FLOAT_EQ(item->RectT->size().y, kRowHeight);  // fills its placeholder
    }
    EXPECT_EQ(log.Count("Init "), 5);
    EXPECT_EQ(created.size(), 5u);
    // The first two entries show that a row is set up straight after its initialisation, before
    // the next row is initialised.
    EXPECT_EQ(log.calls[0], "Init 0");
    EXPECT_EQ(log.calls[1], "Setup 0");
}

TEST_F(ExpandableListTest, ScrollingRealisesNewRowsAndReturnsOldOnes) {
    MakeList(20);
    engine.Tick(kFrame);
    log.calls.clear();
    ScrollDown(450);  // the view now covers content 450..1450: rows 2 to 7
    // Row 2 covers 400..600 and row 7 covers 1400..1600. Both are partly inside 450..1450, so six
    // rows are needed where five were enough at offset 0.
    EXPECT_EQ(Realised(), (Rows{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(list->topItemIndex, 2);
    EXPECT_EQ(list->bottomItemIndex, 7);
    EXPECT_EQ(log.Count("Removed 0 from list_item"), 1);
    EXPECT_EQ(log.Count("Removed 1 from list_item"), 1);
    // The two returned rows are reused; one more is built (and initialised once).
    EXPECT_EQ(list->listItemPool->poolObjects.size(), 6u);
    // Rows 5, 6 and 7 come in while 0 and 1 go out, which leaves one row to build. A reused row is
    // not initialised again.
    EXPECT_EQ(log.Count("Init "), 1);
    EXPECT_EQ(created.size(), 6u);
    EXPECT_EQ(static_cast<TestRow*>(list->GetItem(7))->boundData, 70);
    EXPECT_EQ(list->listItemPool->CountInPool(), 0);

    // 3000 is the furthest offset, 4000 of content less 1000 of view. Rows 2 to 7 all leave, five
    // of the six built rows are used again and one stays idle.
    ScrollDown(3000);  // the last five rows
    EXPECT_EQ(Realised(), (Rows{15, 16, 17, 18, 19}));
    EXPECT_EQ(list->listItemPool->poolObjects.size(), 6u);
    EXPECT_EQ(list->listItemPool->CountInPool(), 1);
}

TEST_F(ExpandableListTest, ResetRecreatesOnlyTheRowsInView) {
    MakeList(20);
    engine.Tick(kFrame);
    ScrollDown(1450);
    list->ExpandListItem(8, 300);
    engine.Advance(1.0f);
    // Row 8 runs from 1600 to 2100 with its middle at 1850, so the view settles on 1350..2350.
    // That cuts row 6 (1200..1400) and row 10 (2300..2500).
    EXPECT_EQ(Realised(), (Rows{6, 7, 8, 9, 10}));  // row 8 (now 500 high) sits in the middle
    log.calls.clear();

    // The checks below run without a tick, so Reset() has to move the content, restore the heights
    // and fill the rows before it returns.
    list->Reset();
    EXPECT_EQ(content->anchoredPosition().y, 0);  // back at the top
    EXPECT_EQ(Realised(), (Rows{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->expandedItemIndex, -1);
    EXPECT_FLOAT_EQ(Height(8), kRowHeight);
    EXPECT_EQ(log.Count("Removed "), 5);
    EXPECT_EQ(log.Count("Setup "), 5);
    EXPECT_EQ(log.Count("Init "), 0);  // every row came from the pool
    // At offset 1450 the view touched rows 7 to 12, so more than five rows have been built by now.
    // Those not needed at the top must be idle in the pool.
    EXPECT_EQ(list->listItemPool->CountInPool(),
              static_cast<int>(list->listItemPool->poolObjects.size()) - 5);
}

TEST_F(ExpandableListTest, ExpandingARowCollapsesTheOneExpandedBefore) {
    MakeList(20);
    engine.Tick(kFrame);
    list->ExpandListItem(1, 300);
    // The flags change inside the call, before a frame has passed; just the height waits for the
    // animation.
    EXPECT_TRUE(list->IsExpandingOrCollapsing);
    EXPECT_TRUE(list->GetItem(1)->IsExpanded);
    engine.Advance(0.6f);
    EXPECT_FALSE(list->IsExpandingOrCollapsing);
    EXPECT_EQ(list->expandedItemIndex, 1);
    // The argument of ExpandListItem is the extra height, while expandedHeight is the total: 200 +
    // 300 = 500.
    EXPECT_FLOAT_EQ(list->expandedHeight, kRowHeight + 300);
    EXPECT_FLOAT_EQ(Height(1), 500);
    EXPECT_FLOAT_EQ(list->GetItem(1)->RectT->size().y, 500);
    EXPECT_FLOAT_EQ(content->size().y, 20 * kRowHeight + 300);

    log.calls.clear();
    list->ExpandListItem(3, 100);
    // Row 1 is told of its collapse as soon as row 3 starts to expand. Its height shrinks during
    // the same animation, so one 0.6 second advance finishes both rows.
    EXPECT_EQ(log.Count("Collapsed 1"), 1);
    EXPECT_FALSE(list->GetItem(1)->IsExpanded);
    engine.Advance(0.6f);
    EXPECT_FLOAT_EQ(Height(1), kRowHeight);
    EXPECT_FLOAT_EQ(Height(3), kRowHeight + 100);
    EXPECT_EQ(list->expandedItemIndex, 3);
    // Row 1 gives back its 300 and row 3 adds 100, so the content ends at 4100.
    EXPECT_FLOAT_EQ(content->size().y, 20 * kRowHeight + 100);

    // Collapsing on its own.
    list->GetItem(3)->Collapse();
    engine.Advance(0.6f);
    EXPECT_FLOAT_EQ(Height(3), kRowHeight);
    EXPECT_EQ(list->expandedItemIndex, -1);
    EXPECT_EQ(log.Count("Collapsed 3"), 1);
}

TEST_F(ExpandableListTest, RequestsDuringTheAnimationAreIgnoredAndScrollingIsOff) {
    MakeList(20);
    engine.Tick(kFrame);
    list->GetItem(2)->Expand(400);
    engine.Advance(0.2f);
    ASSERT_TRUE(list->IsExpandingOrCollapsing);
    // The vertical flag stays off for as long as the animation moves the content, and must be back
    // on once it ends.
    EXPECT_FALSE(scroll->vertical);
    float midway = Height(2);
    // Strict bounds instead of a fixed number keep this check independent of the easing curve; 0.2
    // of 0.5 seconds is somewhere between the two ends.
    EXPECT_GT(midway, kRowHeight);
    EXPECT_LT(midway, kRowHeight + 400);

    log.calls.clear();
    // Both requests are valid in themselves and are dropped because an animation runs. They are
    // not put off either: row 0 still has its normal height once the animation is over.
    list->ExpandListItem(0, 100);
    list->CollapseListItem(2, false);
    EXPECT_EQ(list->expandedItemIndex, 2);
    EXPECT_EQ(log.Count("Collapsed "), 0);

    engine.Advance(0.4f);
    EXPECT_FALSE(list->IsExpandingOrCollapsing);
    EXPECT_TRUE(scroll->vertical);
    EXPECT_FLOAT_EQ(Height(0), kRowHeight);
    EXPECT_FLOAT_EQ(Height(2), kRowHeight + 400);
}

TEST_F(ExpandableListTest, ExpandingScrollsTheRowToTheMiddleOfTheView) {
    MakeList(20);
    engine.Tick(kFrame);
    list->ExpandListItem(10, 400);  // row 10 starts at 2000 and ends 600 high
    engine.Advance(0.6f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2000 + 300 - kViewHeight / 2);
    // The view is 1800..2800. Row 9 (1800..2000) and row 11 (2600..2800) fit exactly; rows 8 and
    // 12 merely touch its edges and get no item.
    EXPECT_EQ(Realised(), (Rows{9, 10, 11}));

    // Near the end of the list the content stops at its bottom.
    list->ExpandListItem(19, 100);
    engine.Advance(0.6f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 20 * kRowHeight + 100 - kViewHeight);
    EXPECT_EQ(list->bottomItemIndex, 19);
}

TEST_F(ExpandableListTest, RowsInViewFollowTheAnimationEveryFrame) {
    MakeList(20);
    engine.Tick(kFrame);
    list->ExpandListItem(0, 800);  // row 0 grows to fill the view
    engine.Advance(0.3f);
    ASSERT_TRUE(list->IsExpandingOrCollapsing);
    // Row 4 starts at 800 and leaves the view once row 0 has grown by 200, a quarter of its 800.
    // That point must be passed by 0.3 of 0.5 seconds.
    EXPECT_EQ(list->GetItem(4), nullptr);  // already pushed out, before the end
    EXPECT_EQ(log.Count("Removed 4"), 1);
    engine.Advance(0.3f);
    EXPECT_EQ(Realised(), (Rows{0}));
}

TEST_F(ExpandableListTest, RefreshSetsUpTheRowsInViewAgain) {
    MakeList(20);
    engine.Tick(kFrame);
    list->ExpandListItem(1, 100);
    engine.Advance(0.6f);
    // Writes to the list's own entry. A row takes over the new value when it is set up, which
    // Refresh() does for the rows in view.
    list->dataObjects[1] = 111;
    log.calls.clear();
    list->Refresh();
    EXPECT_EQ(log.Count("Setup "), list->bottomItemIndex - list->topItemIndex + 1);
    // The expanded state survives the refresh: the row is set up with isExpanded still true.
    EXPECT_EQ(log.Count("Setup 111 expanded"), 1);
    EXPECT_EQ(log.Count("Init "), 0);
}

TEST_F(ExpandableListTest, HiddenRowsTakeNoSpaceAndHoldNoItem) {
    MakeList(20);
    list->VisibleListItem(0, 3, false);
    EXPECT_FALSE(list->listItemPlaceholders[0]->gameObject()->activeSelf());
    // Rows 0 to 2 no longer take up height, so rows 3 to 7 move up into the view. This happens
    // within the call, without a tick.
    EXPECT_EQ(Realised(), (Rows{3, 4, 5, 6, 7}));
    EXPECT_EQ(content->size().y, 17 * kRowHeight);
    list->VisibleListItem(15, 99, false);  // clamped to the list
    // Rows 15 to 19 go as well, five more than the three already hidden: 20 - 3 - 5 = 12.
    EXPECT_EQ(content->size().y, 12 * kRowHeight);
    list->VisibleListItem(0, 20, true);
    EXPECT_EQ(Realised(), (Rows{0, 1, 2, 3, 4}));
}

TEST_F(ExpandableListTest, HidingTheListMidAnimationEndsIt) {
    MakeList(20);
    engine.Tick(kFrame);
    list->ExpandListItem(2, 300);
    engine.Advance(0.1f);
    // Hiding jumps to the end of the animation, not back to its start, so row 2 gets its full 500.
    // If the running flag stayed set, later requests would be ignored as in the test of requests
    // during an animation.
    scroll->gameObject()->SetActive(false);
    EXPECT_FALSE(list->IsExpandingOrCollapsing);
    EXPECT_TRUE(scroll->vertical);
    EXPECT_FLOAT_EQ(Height(2), kRowHeight + 300);
    scroll->gameObject()->SetActive(true);
    engine.Tick(kFrame);
    list->ExpandListItem(4, 100);  // the list works on
    EXPECT_TRUE(list->IsExpandingOrCollapsing);
}

TEST_F(ExpandableListTest, ZeroDurationExpandsAtOnce) {
    MakeList(20, 0);
    list->ExpandListItem(2, 300);
    // No tick comes between the request and the checks: with duration 0 the final height is set
    // within the call.
    EXPECT_FALSE(list->IsExpandingOrCollapsing);
    EXPECT_FLOAT_EQ(Height(2), kRowHeight + 300);
}

TEST_F(ExpandableListTest, BadRequestsAreLoggedErrors) {
    MakeList(3);
    engine::LogCapture capture;
    // Index 3 is the first one past the end of a list of three. Out-of-range requests, negative
    // ones included, log one error apiece and start nothing.
    list->ExpandListItem(3, 100);
    list->ExpandListItem(-1, 100);
    list->CollapseListItem(7, false);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3);
    EXPECT_FALSE(list->IsExpandingOrCollapsing);
}

TEST_F(ExpandableListTest, TemplateWithoutARowComponentIsReportedOnce) {
    engine::LogCapture capture;
    Template plain = [](GameObject* parent) {
        GameObject* o = GameObject::Create("plain", parent);
        o->rectTransform()->SetSizeDelta({600, kRowHeight});
        return o;
    };
    ExpandableListHandler<int> broken({1, 2, 3}, plain, content, scroll, 0.5f);
    broken.Setup();
    // Scrolling makes the list look at its rows again. The error must not be logged a second time,
    // neither here nor for each of the three rows.
    ScrollDown(100);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(broken.GetItem(0), nullptr);
}

TEST_F(ExpandableListTest, ListWithoutAContainerOnlyLogs) {
    engine::LogCapture capture;
    ExpandableListHandler<int> orphan({1, 2}, RowTemplate(), nullptr, nullptr, 0.5f);
    orphan.Setup();
    orphan.ExpandListItem(0, 10);
    // The total covers construction, Setup() and the expand request together; the test does not
    // check which of them logs what.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3);
    EXPECT_EQ(orphan.GetItem(0), nullptr);
}

TEST_F(ExpandableListTest, RowsOutlivingTheirListAreUnbound) {
    MakeList(20);
    engine.Tick(kFrame);
    ExpandableListItem<int>* row = list->GetItem(0);
    // The row belongs to the scene and lives on, so the list has to clear the row's pointer to it
    // as it goes. Expand() then logs an error instead of calling into a destroyed list.
    list.reset();
    EXPECT_EQ(row->ExpandableListHandler, nullptr);
    EXPECT_EQ(row->list(), nullptr);
    engine::LogCapture capture;
    row->Expand(100);
    ScrollDown(500);  // the scroll view no longer calls into the list
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
}

TEST_F(ExpandableListTest, ListWhoseContentIsDestroyedStopsQuietly) {
    MakeList(20);
    GameObject::Destroy(scroll->gameObject());
    // The tick lets the destruction take effect. After it the list still exists, but its content
    // and rows do not.
    engine.Tick(kFrame);
    engine::LogCapture capture;
    list->Reset();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    list.reset();
}

TEST_F(ExpandableListTest, LayoutGroupOnTheContentPlacesTheRowsWithItsPaddingAndSpacing) {
    // Added before MakeList so that the group is there when the list is set up. The last two
    // padding values are top and bottom: 50 above row 0 and 30 below row 19.
    auto* group = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    group->padding = {0, 0, 50, 30};
    group->spacing = 20;
    MakeList(20);
    engine.Tick(kFrame);
    // y grows upwards, so the distance from the top of the content is its yMax minus that of the
    // row. A row and its gap take 220, which puts row 3 at 50 + 660 = 710.
    auto rowTop = [this](int i) {
        return content->CanvasBounds().yMax() -
               list->listItemPlaceholders[static_cast<size_t>(i)]->CanvasBounds().yMax();
    };
    EXPECT_FLOAT_EQ(content->size().y, 50 + 20 * kRowHeight + 19 * 20 + 30);
    EXPECT_FLOAT_EQ(rowTop(0), 50);
    EXPECT_FLOAT_EQ(rowTop(3), 50 + 3 * 220);
    EXPECT_FLOAT_EQ(Height(3), kRowHeight);
    EXPECT_EQ(Realised(), (Rows{0, 1, 2, 3, 4}));

    ScrollDown(1000);  // view 1000..2000: rows 4 (930..1130) to 8 (1810..2010)
    EXPECT_EQ(Realised(), (Rows{4, 5, 6, 7, 8}));

    list->ExpandListItem(6, 300);
    engine.Advance(0.6f);
    EXPECT_FLOAT_EQ(Height(6), kRowHeight + 300);
    // Six rows with gaps (1320) after the padding, then the 500 of row 6 and one gap: 1890.
    EXPECT_FLOAT_EQ(rowTop(7), 50 + 6 * 220 + 500 + 20);
    // Row 6 (1370..1870) in the middle of the view (1120..2120), which still catches 10 units of rows 4 and 8.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1370 + 250 - kViewHeight / 2);
    EXPECT_EQ(Realised(), (Rows{4, 5, 6, 7, 8}));
}

TEST_F(ExpandableListTest, AHiddenListStillRealisesOnlyTheRowsItWouldShow) {
    content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    scroll->gameObject()->SetActive(false);
    MakeList(20);
    list->Reset();
    EXPECT_EQ(Realised(), (Rows{0, 1, 2, 3, 4}));
    // Checks that no surplus rows were built at any time, even though the layout group was set up
    // in a hidden hierarchy.
    EXPECT_EQ(list->listItemPool->poolObjects.size(), 5u);
    scroll->gameObject()->SetActive(true);
    engine.Tick(kFrame);
    EXPECT_EQ(Realised(), (Rows{0, 1, 2, 3, 4}));
    EXPECT_TRUE(list->GetItem(4)->gameObject()->activeInHierarchy());
}

}  // namespace
