/*
 * Shows a long scrolling list with only the rows in view built as real objects. Each data row has
 * a light placeholder that holds its height, and FillList() puts pooled row items into the
 * placeholders in view and takes them out of the others. Placeholders, items_, heights_ and
 * offsets_ run in parallel by row index, and Setup() rebuilds them together from the data count.
 * Expanding or collapsing a row only records start and end values; StepAnimation() then moves
 * heights and scroll position from frame to frame and refills the list. Scene ids are kept beside
 * the pointers, because the content or scroll view may be destroyed before this list.
 */
#include "ui/ExpandableListBase.h"

#include <algorithm>
#include <cmath>

#include "engine/HorizontalOrVerticalLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "ui/ExpandableListDriver.h"
#include "ui/ExpandableListItemBase.h"

namespace {

// Used when the template reports no height; zero-high rows would never count as in view.
constexpr float kRowHeightFallback = 100;
// Rows whose edges only touch the viewport's edge (within this, in content units) are out of view.
constexpr float kTouchEpsilon = 0.01f;

// Smooth step: slow at both ends, 0.25 gives about 0.156 and 0.5 gives 0.5. Clamped, so a late
// frame cannot overshoot.
float Ease(float t) {
    t = engine::Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

ExpandableListBase::ExpandableListBase(Template listItemPrefab_, engine::RectTransform* listContainer_,
                                       engine::ScrollRect* listScrollRect_, float expandAnimDuration_)
    : listItemPrefab(std::move(listItemPrefab_)),
      listContainer(listContainer_),
      listScrollRect(listScrollRect_),
      expandAnimDuration(expandAnimDuration_) {
    if (!listContainer) {
        // Returns before scene_ and containerId_ are set, the two values Alive() tests.
        engine::Log::Error("ExpandableListHandler: no list container; the list stays empty");
        return;
    }
    engine::GameObject* content = listContainer->gameObject();
    scene_ = listContainer->scene();
    containerId_ = content->id();
    if (listScrollRect) {
        scrollObjectId_ = listScrollRect->gameObject()->id();
    } else {
        engine::Log::Error("ExpandableListHandler: no scroll view for " + content->name +
                           "; the list cannot scroll");
    }

    poolContainer_ = ObjectPool::CreatePoolContainer(content, "pool_container");
    // One row is built at once: its height is the height of every collapsed row.
    listItemPool = std::make_unique<ObjectPool>(listItemPrefab, 1, poolContainer_, PoolBehaviour::GameObject);
    if (!listItemPool->poolObjects.empty()) {
        engine::RectTransform* rt = listItemPool->poolObjects.front()->gameObject()->rectTransform();
        // With both vertical anchors at the same height, sizeDelta is the row's height; with
        // stretched anchors it is only a difference to the parent, so the resolved rect is read
        // instead.
        itemHeight_ = rt->anchorMin().y == rt->anchorMax().y ? rt->sizeDelta().y : rt->rect().height;
    } else {
        // Stops RealiseItem() from trying the template again for each row; the placeholders are
        // still laid out.
        templateBroken_ = true;
    }
    if (itemHeight_ <= 0) {
        engine::Log::Error("ExpandableListHandler: the list item template of " + content->name +
                           " has no height; rows are " +
                           std::to_string(static_cast<int>(kRowHeightFallback)) + " high");
        itemHeight_ = kRowHeightFallback;
    }

    // The driver lives on the content and holds a plain pointer back to this list, which the
    // destructor has to clear.
    driver_ = content->AddComponent<ExpandableListDriver>();
    driver_->list = this;
}

ExpandableListBase::~ExpandableListBase() {
    // The scroll view may outlive the content: whichever went first, it must not call this list again.
    if (ScrollAlive()) {
        // An animation switches vertical scrolling off; a list deleted halfway through one must
        // give the setting back.
        if (IsExpandingOrCollapsing) listScrollRect->vertical = savedVertical_;
        if (scrollListener_) listScrollRect->onValueChanged.RemoveListener(scrollListener_);
    }
    if (DriverAlive()) driver_->list = nullptr;
    // Rows must not call back into this list, also those destroyed with the content but not freed yet
    // (the pool knows every row until it is freed; a destroyed row's components are looked at directly).
    if (listItemPool) {
        for (PoolObject* po : listItemPool->poolObjects) {
            engine::GameObject* o = po->gameObject();
            for (int i = 0; i < o->componentCount(); ++i)
                if (auto* item = dynamic_cast<ExpandableListItemBase*>(o->GetComponentAt(i)))
                    if (item->list_ == this) item->list_ = nullptr;
        }
    }
}

// Asks the scene for the stored id, so that a destroyed container is noticed without dereferencing
// its pointer.
bool ExpandableListBase::Alive() const {
    return scene_ && containerId_ && scene_->ObjectById(containerId_) != nullptr;
}

bool ExpandableListBase::ScrollAlive() const {
    // The scroll view component may be removed while its object stays.
    return listScrollRect && scene_ && scrollObjectId_ && scene_->ObjectById(scrollObjectId_) != nullptr &&
           scene_->IsLive(listScrollRect);
}

bool ExpandableListBase::DriverAlive() const {
    return driver_ && scene_ && scene_->IsLive(driver_);
}

bool ExpandableListBase::CheckAlive(const char* operation) const {
    if (Alive()) return true;
    engine::Log::Error(std::string("ExpandableListHandler: ") + operation +
                       " on a list whose container is gone");
    return false;
}

engine::RectTransform* ExpandableListBase::Viewport() const {
    // Falls back from the scroll view's viewport to the scroll view's own rect, then to the
    // content's parent. Callers must handle null.
    if (ScrollAlive())
        return listScrollRect->viewport ? listScrollRect->viewport : listScrollRect->rectTransform();
    return listContainer ? listContainer->parentRect() : nullptr;
}

ExpandableListItemBase* ExpandableListBase::ItemAt(int index) const {
    // Null has two meanings here: no such row, or a row that is out of view and so has no item.
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<size_t>(index)];
}

float ExpandableListBase::PlaceholderHeight(int index) const {
    // No range check: the index must be that of an existing placeholder.
    return heights_[static_cast<size_t>(index)];
}

void ExpandableListBase::SetPlaceholderHeight(int index, float height) {
    // Compared before it is overwritten; the flag is what makes LayoutPlaceholders() run the
    // layout group again.
    if (heights_[static_cast<size_t>(index)] != height) layoutChanged_ = true;
    heights_[static_cast<size_t>(index)] = height;
    engine::RectTransform* rt = listItemPlaceholders[static_cast<size_t>(index)];
    rt->SetSizeDelta({rt->sizeDelta().x, height});
    // For a layout group on the content, whether it controls its children's heights or not.
    if (auto* element = rt->gameObject()->GetComponent<engine::LayoutElement>()) {
        element->SetMinHeight(height);
        element->SetPreferredHeight(height);
    }
}

bool ExpandableListBase::Shown(int index) const {
    // Looks at the placeholder's own flag, not at its parents, so rows of a hidden list still
    // count and get offsets.
    return listItemPlaceholders[static_cast<size_t>(index)]->gameObject()->activeSelf();
}

// ---- Setup, layout and the rows in view ----

void ExpandableListBase::Setup() {
    if (!CheckAlive("Setup")) return;
    // Setup may be called again for new data; the listener is added only the first time, or each
    // scroll would fill the list several times.
    if (ScrollAlive() && !scrollListener_)
        scrollListener_ = listScrollRect->onValueChanged.AddListener([this](engine::Vector2) { FillList(); });

    // The order matters: the tracks refer to old row indexes, and the items sit inside the
    // placeholders, so they must go back to the pool before those are destroyed.
    StopAnimation();
    RemoveAllItems();
    for (engine::RectTransform* old : listItemPlaceholders) {
        // Inactive at once, so the layout below no longer counts it; freed at the end of the frame.
        old->gameObject()->SetActive(false);
        engine::GameObject::Destroy(old->gameObject());
    }
    listItemPlaceholders.clear();
    items_.clear();
    heights_.clear();
    offsets_.clear();
    expandedItemIndex = -1;
    expandedHeight = 0;

    // A negative count is treated as an empty list.
    int count = std::max(0, DataCount());
    for (int i = 0; i < count; ++i) {
        engine::GameObject* p = engine::GameObject::Create("list_item", listContainer->gameObject());
        engine::RectTransform* rt = p->rectTransform();
        // Stretched across the content and hung from its top edge with the pivot at the top, so
        // that a position of -offset puts the row's upper edge exactly at its offset.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, itemHeight_});
        rt->SetAnchoredPosition({0, 0});
        // SetPlaceholderHeight() looks for this element to tell a layout group the row's height.
        p->AddComponent<engine::LayoutElement>();
        listItemPlaceholders.push_back(rt);
    }
    items_.assign(static_cast<size_t>(count), nullptr);
    heights_.assign(static_cast<size_t>(count), 0);
    offsets_.assign(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) SetPlaceholderHeight(i, itemHeight_);
    // Needed for an empty list too, where no height changes and the flag would otherwise stay as
    // it was.
    layoutChanged_ = true;
    FillList();
}

void ExpandableListBase::LayoutPlaceholders() {
    // Row offsets are worked out here rather than read back from rects, so that a hidden list (whose
    // layout group does not run) still knows which rows would be in view.
    engine::HorizontalOrVerticalLayoutGroup* group =
        listContainer->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    // A disabled or horizontal group does not stack the rows, so it is treated as absent and the
    // rows are placed here.
    if (group && (!group->enabled() || !group->isVertical())) group = nullptr;
    float top = group ? static_cast<float>(group->padding.top) : 0;
    float bottom = group ? static_cast<float>(group->padding.bottom) : 0;
    float spacing = group ? group->spacing : 0;

    // Running distance from the content's top. With padding 10 above and below, spacing 5 and
    // three rows of 100, the offsets are 10, 115 and 220 and the total is 330. Hidden rows take
    // neither height nor spacing, and their stored offset is left stale.
    float y = top;
    bool any = false;
    for (size_t i = 0; i < listItemPlaceholders.size(); ++i) {
        if (!Shown(static_cast<int>(i))) continue;
        if (any) y += spacing;
        any = true;
        offsets_[i] = y;
        if (!group) listItemPlaceholders[i]->SetAnchoredPosition({0, -y});
        y += heights_[i];
    }
    float total = y + bottom;
    // Resizes only on a real difference, so that a plain scroll does not disturb the content each
    // time.
    if (std::fabs(listContainer->size().y - total) > 1e-3f)
        listContainer->SetSizeWithCurrentAnchors(engine::Axis::Vertical, total);
    // The group places the rows at once when they changed (a scroll alone changes nothing).
    if (group && layoutChanged_ && listContainer->gameObject()->activeInHierarchy()) {
        // While the list is hidden this is skipped and layoutChanged_ stays set, so the rebuild is
        // made up for by the first fill after it is shown.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(listContainer);
        layoutChanged_ = false;
    }
}

void ExpandableListBase::FillList() {
    if (!Alive()) return;
    if (filling_) {  // a row's callback changed the list: go round once more
        refillAgain_ = true;
        return;
    }
    // Row callbacks and the scroll listener can lead back into this method. The guard turns such a
    // call into another round of the loop instead of a nested pass over half-updated arrays.
    filling_ = true;
    do {
        refillAgain_ = false;
        LayoutPlaceholders();
        engine::RectTransform* view = Viewport();
        // The view's span in content units from the content's top.
        float scale = ContentScale();
        // Scroll offset and bounds are in canvas units, row offsets in content units: at a content
        // scale of 0.5, an offset of 200 means 400 units down the content.
        float viewTop = ScrollOffset() / scale;
        float viewBottom = view ? viewTop + view->CanvasBounds().height / scale : 0;
        int top = -1, bottom = -1;
        int count = static_cast<int>(listItemPlaceholders.size());
        std::vector<bool> inView(static_cast<size_t>(count), false);
        for (int i = 0; i < count; ++i) {
            if (!Shown(i)) continue;
            float rowTop = offsets_[static_cast<size_t>(i)];
            float rowBottom = rowTop + heights_[static_cast<size_t>(i)];
            // Without a viewport every shown row counts as visible. Otherwise a row spanning 0 to
            // 100 is out when the view starts at 100, since touching the edge is not enough.
            bool visible =
                !view || (rowBottom > viewTop + kTouchEpsilon && rowTop < viewBottom - kTouchEpsilon);
            if (!visible) continue;
            inView[static_cast<size_t>(i)] = true;
            if (top < 0) top = i;
            bottom = i;
        }
        // Rows that left the view go back first, so that the pool can hand the same objects to the
        // rows that came into view.
        for (int i = 0; i < count; ++i)
            if (items_[static_cast<size_t>(i)] && !inView[static_cast<size_t>(i)]) RemoveItem(i);
        // Read again because the data may have shrunk since Setup(); placeholders beyond its end
        // stay empty.
        int dataCount = DataCount();
        for (int i = 0; i < count; ++i)
            if (inView[static_cast<size_t>(i)] && !items_[static_cast<size_t>(i)] && i < dataCount)
                RealiseItem(i);
        // Both are -1 when no row is in view, which Refresh() checks.
        topItemIndex = top;
        bottomItemIndex = bottom;
    } while (refillAgain_ && Alive());
    filling_ = false;
}

void ExpandableListBase::RealiseItem(int index) {
    if (templateBroken_ || !listItemPool) return;
    engine::GameObject* o =
        listItemPool->GetObject(listItemPlaceholders[static_cast<size_t>(index)]->gameObject());
    if (!o) {
        templateBroken_ = true;  // the pool logged why
        return;
    }
    ExpandableListItemBase* item = FindItem(o);
    if (!item) {
        engine::Log::Error("ExpandableListHandler: the list item template " + o->name +
                           " has no list item component of the list's data type");
        // Goes back to the pool before giving up, so the useless object is not left lying in the
        // placeholder.
        listItemPool->ReturnObjectToPool(o);
        templateBroken_ = true;
        return;
    }
    o->rectTransform()->StretchToParent();
    // Pooled rows keep their list_, so this is true only for a row this list has not used yet;
    // BindItem() is told the difference.
    bool isNew = item->list_ != this;
    item->list_ = this;
    item->Index = index;
    item->RectT = o->rectTransform();
    item->IsExpanded = index == expandedItemIndex;
    // The slot is filled before the binding, so that a callback during it already finds the row
    // through ItemAt().
    items_[static_cast<size_t>(index)] = item;
    BindItem(item, index, isNew);
}

void ExpandableListBase::RemoveItem(int index) {
    ExpandableListItemBase* item = items_[static_cast<size_t>(index)];
    if (!item) return;
    // Emptied before Removed() runs: if that callback reaches the list again, the row is already
    // gone and cannot be returned to the pool twice.
    items_[static_cast<size_t>(index)] = nullptr;
    item->Removed();
    if (listItemPool) listItemPool->ReturnObjectToPool(item->gameObject());
}

void ExpandableListBase::RemoveAllItems() {
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) RemoveItem(i);
    topItemIndex = -1;
    bottomItemIndex = -1;
}

void ExpandableListBase::ForgetItem(ExpandableListItemBase* item) {
    // Only clears the slot, without Removed() and without the pool, so the item itself is not
    // touched.
    for (auto& slot : items_)
        if (slot == item) slot = nullptr;
}

// ---- Scrolling ----

float ExpandableListBase::ScrollOffset() const {
    engine::RectTransform* view = Viewport();
    if (!view) return 0;
    // Distance, in canvas units, of the content's top edge above the view's: 900 against 700 means
    // scrolled down by 200. It is 0 at the top and negative when the content is pulled below it.
    return listContainer->CanvasBounds().yMax() - view->CanvasBounds().yMax();
}

float ExpandableListBase::MaxScrollOffset() const {
    engine::RectTransform* view = Viewport();
    if (!view) return 0;
    // Content shorter than the view cannot scroll, so the limit is 0 rather than negative.
    return std::max(0.0f, listContainer->CanvasBounds().height - view->CanvasBounds().height);
}

float ExpandableListBase::ContentScale() const {
    float scale = listContainer->lossyScale().y;
    // Callers divide by this, so a content scaled to nothing counts as 1.
    return scale > 1e-6f ? scale : 1.0f;
}

void ExpandableListBase::ScrollTo(float offset) {
    if (!Viewport()) return;
    // Moves by the difference to the measured offset. The anchored position is in the parent's
    // units, so a canvas distance of 60 under a parent scale of 0.5 becomes 120; raising y scrolls
    // further down.
    float delta = offset - ScrollOffset();
    if (std::fabs(delta) < 1e-4f) return;
    engine::RectTransform* parent = listContainer->parentRect();
    float scale = parent ? parent->lossyScale().y : 1.0f;
    if (scale == 0) scale = 1;
    engine::Vector2 p = listContainer->anchoredPosition();
    listContainer->SetAnchoredPosition({p.x, p.y + delta / scale});
}

// ---- Public list operations ----

void ExpandableListBase::Reset() {
    if (!CheckAlive("Reset")) return;
    StopAnimation();
    RemoveAllItems();
    // Only heights go back to the collapsed value; rows hidden by VisibleListItem() stay hidden.
    for (int i = 0; i < static_cast<int>(listItemPlaceholders.size()); ++i)
        if (PlaceholderHeight(i) != itemHeight_) SetPlaceholderHeight(i, itemHeight_);
    expandedItemIndex = -1;
    expandedHeight = 0;
    LayoutPlaceholders();
    // Comes after the layout, because the offset is measured from the content's new bounds. The
    // movement is stopped next, or leftover speed would carry the list away from the top again.
    ScrollTo(0);
    if (ScrollAlive()) listScrollRect->StopMovement();
    FillList();
}

void ExpandableListBase::Refresh() {
    if (!CheckAlive("Refresh")) return;
    // Sets up again only the rows in view; placeholders are neither added nor removed, so a
    // changed row count needs Setup().
    if (topItemIndex < 0) return;
    int dataCount = DataCount();
    for (int i = topItemIndex; i <= bottomItemIndex && i < static_cast<int>(items_.size()); ++i)
        if (ExpandableListItemBase* item = items_[static_cast<size_t>(i)])
            if (i < dataCount) SetupItem(item, i);
}

void ExpandableListBase::VisibleListItem(int startIndex, int endIndex, bool visible) {
    if (!CheckAlive("VisibleListItem")) return;
    int count = static_cast<int>(listItemPlaceholders.size());
    // The end is exclusive and both limits are cut to the list: -2 to 3 affects rows 0, 1 and 2.
    startIndex = std::max(0, startIndex);
    endIndex = std::min(count, endIndex);
    for (int i = startIndex; i < endIndex; ++i) {
        engine::GameObject* p = listItemPlaceholders[static_cast<size_t>(i)]->gameObject();
        if (p->activeSelf() != visible) layoutChanged_ = true;
        p->SetActive(visible);
    }
    FillList();
}

void ExpandableListBase::ExpandListItem(int index, float extraHeight) {
    if (!CheckAlive("ExpandListItem")) return;
    // Requests made during a running animation are dropped, not queued.
    if (IsExpandingOrCollapsing) return;
    int count = static_cast<int>(listItemPlaceholders.size());
    if (index < 0 || index >= count) {
        engine::Log::Error("ExpandableListHandler: ExpandListItem: no row " + std::to_string(index) +
                           " in a list of " + std::to_string(count));
        return;
    }
    // Must come before the new index is stored, since only the expanded row can collapse. Passing
    // true leaves its animation to this call, so that both rows move on one clock.
    if (expandedItemIndex != -1 && expandedItemIndex != index) CollapseListItem(expandedItemIndex, true);

    expandedItemIndex = index;
    // The extra height is added to the collapsed height: 100 plus 250 gives 350. A negative sum
    // becomes 0.
    expandedHeight = std::max(0.0f, itemHeight_ + extraHeight);
    expandTrack_ = {index, PlaceholderHeight(index), expandedHeight};
    // A row out of view has no item yet; RealiseItem() sets its flag from expandedItemIndex later.
    if (ExpandableListItemBase* item = ItemAt(index)) item->IsExpanded = true;

    // Where the content ends up: the expanded row in the middle of the view, or its top at the top
    // of the view when it is taller; heights are in content units, offsets in canvas units.
    scrollAnimated_ = false;
    if (engine::RectTransform* view = Viewport()) {
        float scale = ContentScale();
        engine::Rect content = listContainer->CanvasBounds();
        float viewHeight = view->CanvasBounds().height;
        float rowTop = offsets_[static_cast<size_t>(index)] * scale;
        float grow = 0;
        // The offsets still describe the list before the animation. A row collapsing above the new
        // one will pull it up, so its (negative) change is added to the row's top as well as to
        // the content height.
        if (collapseTrack_.index >= 0 && Shown(collapseTrack_.index)) {
            float d = (collapseTrack_.to - collapseTrack_.from) * scale;
            grow += d;
            if (collapseTrack_.index < index) rowTop += d;
        }
        if (Shown(index)) grow += (expandTrack_.to - expandTrack_.from) * scale;
        float rowHeight = expandedHeight * scale;
        // Rows of 100 without spacing, row 0 shrinking from 350 to 100 while row 3 grows to 350:
        // its top moves from 550 to 300, and in a view of 600 the target is 300 + 175 - 300 = 175.
        float target = rowHeight < viewHeight ? rowTop + rowHeight / 2 - viewHeight / 2 : rowTop;
        scrollFrom_ = ScrollOffset();
        scrollTarget_ =
            engine::Mathf::Clamp(target, 0.0f, std::max(0.0f, content.height + grow - viewHeight));
        scrollAnimated_ = true;
    }
    // This animation also runs the collapse track, so no separate collapse is left waiting.
    animationPending_ = false;
    StartAnimation();
}

void ExpandableListBase::CollapseListItem(int index, bool isExpandingNewItem) {
    if (!CheckAlive("CollapseListItem")) return;
    if (IsExpandingOrCollapsing) return;
    int count = static_cast<int>(listItemPlaceholders.size());
    if (index < 0 || index >= count) {
        engine::Log::Error("ExpandableListHandler: CollapseListItem: no row " + std::to_string(index) +
                           " in a list of " + std::to_string(count));
        return;
    }
    if (index != expandedItemIndex) return;  // only the expanded row can collapse

    collapseTrack_ = {index, PlaceholderHeight(index), itemHeight_};
    // Cleared before Collapsed() is called, so that the callback sees a list with no expanded row.
    expandedItemIndex = -1;
    expandedHeight = 0;
    if (ExpandableListItemBase* item = ItemAt(index)) {
        item->IsExpanded = false;
        item->Collapsed();
    }
    if (isExpandingNewItem) {
        animationPending_ = true;  // started by the expansion; by the next frame at the latest
        return;
    }
    BeginCollapseAnimation();
}

// A collapse on its own keeps the view where it is, as far as the shorter content allows.
void ExpandableListBase::BeginCollapseAnimation() {
    animationPending_ = false;
    scrollAnimated_ = false;
    if (engine::RectTransform* view = Viewport()) {
        float grow = 0;
        // Negative, as the row shrinks. Content of 1250 losing 250 in a view of 600 allows an
        // offset of at most 400: a list scrolled to 500 glides to 400, one at 200 stays.
        if (collapseTrack_.index >= 0 && Shown(collapseTrack_.index))
            grow = (collapseTrack_.to - collapseTrack_.from) * ContentScale();
        float maxOffset =
            std::max(0.0f, listContainer->CanvasBounds().height + grow - view->CanvasBounds().height);
        scrollFrom_ = ScrollOffset();
        scrollTarget_ = engine::Mathf::Clamp(scrollFrom_, 0.0f, maxOffset);
        scrollAnimated_ = true;
    }
    StartAnimation();
}

// ---- Animation ----

void ExpandableListBase::StartAnimation() {
    IsExpandingOrCollapsing = true;
    if (ScrollAlive()) {
        // Remembered and switched off for the length of the animation, so that dragging does not
        // work against ScrollTo(); StopAnimation() restores it.
        savedVertical_ = listScrollRect->vertical;
        listScrollRect->StopMovement();
        listScrollRect->vertical = false;
    }
    // Unscaled time keeps the animation running at its normal speed while the game is paused or
    // slowed.
    animationStart_ = engine::Time::unscaledTime();
    // Nothing would drive a hidden list's animation (nor one whose driver was removed): it ends at once.
    if (expandAnimDuration <= 0 || !listContainer->gameObject()->activeInHierarchy() || !DriverAlive())
        FinishAnimation();
}

void ExpandableListBase::ApplyAnimation(float t) {
    if (t < 0) t = 0;
    float e = Ease(t);
    int count = static_cast<int>(listItemPlaceholders.size());
    // Both tracks use the same eased value, so one row opens exactly as the other closes. A track
    // with a negative index is unused.
    for (Track* track : {&collapseTrack_, &expandTrack_})
        if (track->index >= 0 && track->index < count)
            SetPlaceholderHeight(track->index, engine::Mathf::Lerp(track->from, track->to, e));
    // The layout must come before the scroll, whose limit below is taken from the content's height
    // at this very step.
    LayoutPlaceholders();
    if (scrollAnimated_)
        ScrollTo(engine::Mathf::Clamp(engine::Mathf::Lerp(scrollFrom_, scrollTarget_, e), 0.0f,
                                      MaxScrollOffset()));
}

void ExpandableListBase::StepAnimation() {
    if (!Alive()) return;
    // Catches up on a fill that was put off by FinishAnimation() or by the content being enabled.
    if (refillOnUpdate_) {
        refillOnUpdate_ = false;
        FillList();
    }
    // A collapse that was to be joined by an expansion which never started now runs by itself.
    if (animationPending_ && !IsExpandingOrCollapsing) {
        BeginCollapseAnimation();
        return;
    }
    if (!IsExpandingOrCollapsing) return;
    float t = expandAnimDuration > 0
                  ? static_cast<float>((engine::Time::unscaledTime() - animationStart_) / expandAnimDuration)
                  : 1.0f;
    // The end is applied with exactly 1, so the heights land on their targets whatever the last
    // frame's length.
    if (t >= 1) {
        FinishAnimation();
        return;
    }
    ApplyAnimation(t);
    // The changed heights may have moved rows into or out of view.
    FillList();
}

void ExpandableListBase::FinishAnimation(bool refill) {
    // Also accepts a collapse that is still pending, which then jumps to its end state.
    if (!IsExpandingOrCollapsing && !animationPending_) return;
    if (!Alive()) return;
    // Has to precede StopAnimation(), which clears the tracks this step reads.
    ApplyAnimation(1);
    StopAnimation();
    // Without refill, rows are neither fetched nor returned now; the next StepAnimation() does it.
    if (refill)
        FillList();
    else
        refillOnUpdate_ = true;
}

void ExpandableListBase::StopAnimation() {
    // savedVertical_ is valid only while an animation runs, so the setting is not touched
    // otherwise. Heights stay wherever the last step left them.
    if (IsExpandingOrCollapsing && ScrollAlive()) {
        listScrollRect->vertical = savedVertical_;
        listScrollRect->StopMovement();
    }
    IsExpandingOrCollapsing = false;
    animationPending_ = false;
    expandTrack_ = {};
    collapseTrack_ = {};
    scrollAnimated_ = false;
}

// The content's children are not yet active when its components hear of it: refill on its next frame.
void ExpandableListBase::OnContentEnabled() {
    refillOnUpdate_ = true;
}
