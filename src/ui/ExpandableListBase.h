#pragma once
// The data-type independent part of ExpandableListHandler<T>: placeholders, pooled rows, the
// visibility test, scrolling and the expand / collapse animation.
//
// Geometry. listContainer is the scroll view's content. The list puts one placeholder per data object
// in it ("list_item", as tall as the row template), stacked from the top, and keeps the content exactly
// as tall as the shown placeholders together. With a VerticalLayoutGroup on the content the group
// places them (the list honours its top and bottom padding and spacing; keep its alignment at the
// top); without one the list places them itself, full width. A row is "in view" when its placeholder
// is shown and overlaps the viewport vertically (rows that only touch its edge are not); no extra rows
// are kept as a margin. Only rows in view hold a row object, taken from the pool and stretched over
// the placeholder; rows that leave the view get Removed() and go back to the pool. Each scroll of the
// view refills the list. Row positions are computed from the heights, so a hidden list still knows
// which rows it would show.
//
// Expanding. The expanded row's placeholder becomes item height + extraHeight. Expanding a row
// collapses the row expanded before; both heights move together over expandAnimDuration (ease in and
// out) while the content scrolls so that the expanded row ends in the middle of the view (its top at
// the top of the view when it is taller than the view), within the content's ends. Scrolling is
// stopped and disabled while this runs, and requests to expand or collapse are ignored. If the
// content is hidden mid-way, the animation ends at once with its final heights.
//
// The list must not outlive its scene; it stops working (with a logged error) once its content
// object is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "ui/ObjectPool.h"
#include "ui/Template.h"

class ExpandableListItemBase;
class ExpandableListDriver;

class ExpandableListBase {
  public:
    ExpandableListBase(Template listItemPrefab, engine::RectTransform* listContainer,
                       engine::ScrollRect* listScrollRect, float expandAnimDuration);
    virtual ~ExpandableListBase();
    ExpandableListBase(const ExpandableListBase&) = delete;
    ExpandableListBase& operator=(const ExpandableListBase&) = delete;

    Template listItemPrefab;
    engine::RectTransform* listContainer = nullptr;
    engine::ScrollRect* listScrollRect = nullptr;
    float expandAnimDuration = 0.5f;
    std::unique_ptr<ObjectPool> listItemPool;
    std::vector<engine::RectTransform*> listItemPlaceholders;
    int topItemIndex = -1;     // first row in view, -1 when none
    int bottomItemIndex = -1;  // last row in view, -1 when none
    int expandedItemIndex = -1;
    float expandedHeight = 0;
    bool IsExpandingOrCollapsing = false;

    // Listens to the scroll view, makes one placeholder per data object, lays them out and fills the
    // view. Calling it again rebuilds the placeholders for the current data.
    void Setup();
    // Back to the top with nothing expanded: every row returns to the pool, the view is filled anew.
    void Reset();
    // Setup(data, isExpanded) again on every row in view.
    void Refresh();
    void ExpandListItem(int index, float extraHeight);
    // Collapses the expanded row. isExpandingNewItem: a new row is about to expand and the collapse
    // runs within that row's animation (ExpandListItem passes true); on its own, pass false.
    void CollapseListItem(int index, bool isExpandingNewItem);
    // Shows or hides the placeholders startIndex <= i < endIndex (clamped to the list).
    void VisibleListItem(int startIndex, int endIndex, bool visible);

    // Height of a collapsed row: the row template's height.
    float ItemHeight() const { return itemHeight_; }
    // The row object bound to index, or null when that row is not in view.
    ExpandableListItemBase* ItemAt(int index) const;
    // Lays out, then realises the rows in view and returns the others to the pool.
    void FillList();

    // Driven by the content's ExpandableListDriver. FinishAnimation jumps to the end of a running
    // animation; with refill false it leaves the rows as they are until the content shows again.
    void StepAnimation();
    void FinishAnimation(bool refill = true);
    void OnContentEnabled();

  protected:
    virtual int DataCount() const = 0;
    // The row component of a pooled object (null when the template lacks one).
    virtual ExpandableListItemBase* FindItem(engine::GameObject* object) const = 0;
    // Binds a row to dataObjects[index]: Initialize and the created notice when isNew, then Setup.
    virtual void BindItem(ExpandableListItemBase* item, int index, bool isNew) = 0;
    // Setup(dataObjects[index], item->IsExpanded) again.
    virtual void SetupItem(ExpandableListItemBase* item, int index) = 0;
    // The list goes away: forget typed back pointers.
    virtual void UnbindItem(ExpandableListItemBase* item) {}

    bool Alive() const;

  private:
    struct Track {
        int index = -1;
        float from = 0;
        float to = 0;
    };

    engine::RectTransform* Viewport() const;
    float PlaceholderHeight(int index) const;
    bool Shown(int index) const;
    float ContentScale() const;
    void SetPlaceholderHeight(int index, float height);
    void LayoutPlaceholders();
    // Canvas distance of the content's top above the viewport's top (0 at the top, grows scrolling down).
    float ScrollOffset() const;
    float MaxScrollOffset() const;
    void ScrollTo(float offset);
    void RealiseItem(int index);
    void RemoveItem(int index);
    void RemoveAllItems();
    void StartAnimation();
    void ApplyAnimation(float t);
    bool CheckAlive(const char* operation) const;
    bool ScrollAlive() const;
    bool DriverAlive() const;
    void BeginCollapseAnimation();
    void StopAnimation();
    void ForgetItem(ExpandableListItemBase* item);
    friend class ExpandableListItemBase;

    engine::Scene* scene_ = nullptr;
    uint64_t containerId_ = 0;
    uint64_t scrollObjectId_ = 0;
    int scrollListener_ = 0;
    ExpandableListDriver* driver_ = nullptr;
    engine::GameObject* poolContainer_ = nullptr;
    std::vector<ExpandableListItemBase*> items_;  // per placeholder; null when not realised
    float itemHeight_ = 0;
    bool templateBroken_ = false;
    bool filling_ = false;
    bool refillAgain_ = false;
    bool refillOnUpdate_ = false;
    bool layoutChanged_ = true;   // heights or shown rows changed since the group last placed them
    std::vector<float> heights_;  // per placeholder, content units
    std::vector<float> offsets_;  // top of each shown placeholder below the content's top

    Track expandTrack_;
    Track collapseTrack_;
    bool animationPending_ = false;  // a collapse waits for the expansion that goes with it
    float scrollFrom_ = 0;
    float scrollTarget_ = 0;
    bool scrollAnimated_ = false;
    double animationStart_ = 0;
    bool savedVertical_ = true;
};
