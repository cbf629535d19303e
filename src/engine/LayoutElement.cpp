#include "engine/LayoutElement.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace engine {

void LayoutElement::Set(float& field, float v, const char* what) {
    if (!std::isfinite(v)) {
        Log::Error(std::string("LayoutElement ") + what + " must be a finite number; the value is ignored");
        return;
    }
    if (field == v) return;
    field = v;
    SetDirty();
}

void LayoutElement::SetMinWidth(float v) {
    Set(minWidth_, v, "minWidth");
}
void LayoutElement::SetMinHeight(float v) {
    Set(minHeight_, v, "minHeight");
}
void LayoutElement::SetPreferredWidth(float v) {
    Set(preferredWidth_, v, "preferredWidth");
}
void LayoutElement::SetPreferredHeight(float v) {
    Set(preferredHeight_, v, "preferredHeight");
}
void LayoutElement::SetFlexibleWidth(float v) {
    Set(flexibleWidth_, v, "flexibleWidth");
}
void LayoutElement::SetFlexibleHeight(float v) {
    Set(flexibleHeight_, v, "flexibleHeight");
}

void LayoutElement::SetLayoutPriority(int priority) {
    if (priority == layoutPriority_) return;
    layoutPriority_ = priority;
    SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignore == ignoreLayout_) return;
    ignoreLayout_ = ignore;
    SetDirty();
}

void LayoutElement::SetDirty() {
    // Also while disabling: the group has to re-lay without our hints. An inactive object's mark is
    // dropped by the layout step (its group does not count it).
    if (RectTransform* rt = rectTransform()) rt->MarkLayoutDirty();
}

}  // namespace engine
