#pragma once
// A row of an ExpandableListHandler<T>: the component on the root of the row template. Override the
// calls you need:
//   Initialize(data)          once, when the row object is first created by the list's pool
//   Setup(data, isExpanded)   each time the row is bound to a data object, and on Refresh
//   Collapsed()               the expanded row was collapsed
//   Removed()                 the row left the view and goes back to the pool
// A bound row fills its placeholder (it is stretched to it), so it grows while its row expands:
// anchor the row's fixed part to its top.
#include "ui/ExpandableListItemBase.h"

template <class T>
class ExpandableListHandler;

template <class T>
class ExpandableListItem : public ExpandableListItemBase {
  public:
    // The list this row is bound to (null before its first binding).
    ::ExpandableListHandler<T>* ExpandableListHandler = nullptr;

    virtual void Initialize(const T& dataObject) {}
    virtual void Setup(const T& dataObject, bool isExpanded) {}
};
