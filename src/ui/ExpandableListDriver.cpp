#include "ui/ExpandableListDriver.h"

#include "ui/ExpandableListBase.h"

void ExpandableListDriver::Update() {
    if (list) list->StepAnimation();
}

void ExpandableListDriver::OnEnable() {
    if (list) list->OnContentEnabled();
}

// Also called while the content is being destroyed: finish without binding rows.
void ExpandableListDriver::OnDisable() {
    if (list) list->FinishAnimation(false);
}
