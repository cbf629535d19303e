/*
 * Passes a row's expand and collapse requests, with its current Index, to the list it is bound to,
 * and has that list forget the row on destruction.
 */
#include "ui/ExpandableListItemBase.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/ExpandableListBase.h"

// A row destroyed while its list lives must not stay bound to a placeholder.
ExpandableListItemBase::~ExpandableListItemBase() {
    if (list_) list_->ForgetItem(this);
}

void ExpandableListItemBase::Expand(float extraHeight) {
    // Without a list the request is logged and dropped.
    if (!list_) {
        engine::Log::Error("ExpandableListItem " + gameObject()->name +
                           ": Expand on a row that belongs to no list");
        return;
    }
    list_->ExpandListItem(Index, extraHeight);
}

void ExpandableListItemBase::Collapse() {
    if (!list_) {
        engine::Log::Error("ExpandableListItem " + gameObject()->name +
                           ": Collapse on a row that belongs to no list");
        return;
    }
    // False because no other row's expansion accompanies this collapse.
    list_->CollapseListItem(Index, false);
}
