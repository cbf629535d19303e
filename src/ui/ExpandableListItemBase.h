#pragma once
// What every row of an expandable list has, whatever its data type: its index, whether it is
// expanded, its rect, and the calls the list makes when a row collapses or leaves the view. Rows
// derive from ExpandableListItem<T>, which adds the data-bound calls.
#include "engine/RectTransform.h"
#include "base/MonoHandler.h"

class ExpandableListBase;

class ExpandableListItemBase : public MonoHandler {
  public:
    ~ExpandableListItemBase() override;

    int Index = -1;
    bool IsExpanded = false;
    engine::RectTransform* RectT = nullptr;

    // The row was expanded and is now collapsed (by the list, usually because another row expands).
    virtual void Collapsed() {}
    // The row scrolled out of view (or the list was reset) and goes back to the pool.
    virtual void Removed() {}

    // Asks the list to expand this row to the item height + extraHeight (ignored while it animates).
    void Expand(float extraHeight);
    // Asks the list to collapse this row back to the item height.
    void Collapse();

    // The list this row is bound to; null before its first binding or once the list is gone.
    ExpandableListBase* list() const { return list_; }

  private:
    friend class ExpandableListBase;
    ExpandableListBase* list_ = nullptr;
};
