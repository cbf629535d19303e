/*
 * Copies the value set that fits the screen's aspect class into one layout component on the same
 * object. Apply does this work; Start runs it once, the screen watcher's start event runs it
 * through WindowChangeStart, and Update repeats it while isUpdate is set. Start also keeps the
 * watcher and the two listener ids, which Unsubscribe needs later to take the listeners off again.
 */
#include "ui/LayoutSupportDisplay.h"

#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalOrVerticalLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "ui/DeviceScreenChanged.h"

namespace {

// Returns a reference to one of the four arguments, so nothing is copied and the result lives only
// as long as the field passed in. The four sets share one type, so a swapped argument still
// compiles: keep the order normal, large2, equal2, tablet.
template <class V>
const V& Pick(AspectClass aspect, const V& normal, const V& large2, const V& equal2, const V& tablet) {
    switch (aspect) {
        case AspectClass::Large2: return large2;
        case AspectClass::Equal2: return equal2;
        case AspectClass::Normal: return normal;
        case AspectClass::Tablet: return tablet;
    }
    // Reached only if aspect holds none of the four named values; the normal set then serves as
    // the fallback.
    return normal;
}

}  // namespace

LayoutSupportDisplay::~LayoutSupportDisplay() {
    Unsubscribe();
}

void LayoutSupportDisplay::Start() {
    // The watcher of this scene only (another engine's may be the latest made).
    DeviceScreenChanged* watcher = DeviceScreenChanged::instance;
    if (watcher && !watcher->IsDestroyed() && watcher->scene() == scene()) {
        watcher_ = watcher;
        startListener_ = watcher->OnScreenChangedStart.AddListener([this] { WindowChangeStart(); });
        updateListener_ = watcher->OnScreenChangedUpdate.AddListener([this] { WindowChangeUpdate(); });
    }
    // Runs with or without a watcher, so the first layout does not depend on the subscription.
    Apply();
}

void LayoutSupportDisplay::Update() {
    if (isUpdate) Apply();
}

void LayoutSupportDisplay::OnDestroy() {
    Unsubscribe();
}

// Called from both OnDestroy and the destructor. Clearing watcher_ at the end makes the second
// call do nothing.
void LayoutSupportDisplay::Unsubscribe() {
    // Only a watcher that is still there is told.
    engine::Scene* s = scene();
    if (watcher_ && s && s->IsLive(watcher_)) {
        watcher_->OnScreenChangedStart.RemoveListener(startListener_);
        watcher_->OnScreenChangedUpdate.RemoveListener(updateListener_);
    }
    watcher_ = nullptr;
}

void LayoutSupportDisplay::WindowChangeStart() {
    Apply();
}

void LayoutSupportDisplay::ReportMissing(const char* what) {
    // One flag covers the three layout types: with isUpdate set, Apply comes back each frame and
    // would otherwise log the same error each time.
    if (reportedMissing_) return;
    reportedMissing_ = true;
    engine::Log::Error("LayoutSupportDisplay on " + gameObject()->name + ": the object has no " + what +
                       " to drive");
}

void LayoutSupportDisplay::Apply() {
    AspectClass aspect = RatioResolution::GetAspectClass();
    switch (layoutSupportType) {
        case LayoutSupportType::LayoutElement: {
            const LayoutValue& v =
                Pick(aspect, layoutNormalRatio, layoutLarge2Ratio, layoutEqual2Ratio, layoutTabletRatio);
            if (v.useDefaultValue) return;
            auto* element = GetComponent<engine::LayoutElement>();
            if (!element) return ReportMissing("LayoutElement");
            float width = v.minWidth, height = v.minHeight;
            // The minimums act as factors here: minWidth 0.5 and minHeight 0.25 with a target of
            // 800 by 600 give 400 by 150.
            if (v.useRateRect) {
                // A plain field: the rect it points to may have been destroyed since.
                engine::Scene* s = scene();
                if (rectTarget && !(s && s->IsLive(rectTarget))) rectTarget = nullptr;
                if (!rectTarget) {
                    engine::Log::Error("LayoutSupportDisplay on " + gameObject()->name +
                                       ": sizes relative to the target rect, but there is no target rect");
                    return;
                }
                engine::Vector2 size = rectTarget->size();
                width *= size.x;
                height *= size.y;
            }
            element->SetMinWidth(width);
            element->SetMinHeight(height);
            break;
        }
        case LayoutSupportType::HorizontalOrVerticalLayoutGroup: {
            const HorizontalOrVerticalLayoutValue& v =
                Pick(aspect, layoutGroupNormalRatio, layoutGroupLarge2Ratio, layoutGroupEqual2Ratio,
                     layoutGroupTabletRatio);
            if (v.useDefaultValue) return;
            auto* group = GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
            if (!group) return ReportMissing("horizontal or vertical layout group");
            engine::RectOffset padding{v.left, v.right, v.top, v.bottom};
            // With isUpdate set this point is reached every frame, so equal values leave before
            // SetDirty and the group is marked only on a real change.
            if (group->padding == padding && group->spacing == v.spacing) return;
            group->padding = padding;
            group->spacing = v.spacing;
            group->SetDirty();
            break;
        }
        case LayoutSupportType::GridLayoutGroup: {
            const GridLayoutGroupValue& v =
                Pick(aspect, gridLayoutGroupNormalRatio, gridLayoutGroupLarge2Ratio,
                     gridLayoutGroupEqual2Ratio, gridLayoutGroupTabletRatio);
            if (v.useDefaultValue) return;
            auto* grid = GetComponent<engine::GridLayoutGroup>();
            if (!grid) return ReportMissing("grid layout group");
            engine::RectOffset padding{v.left, v.right, v.top, v.bottom};
            // Same early exit as for the other groups, with the cell size compared too: a new
            // field in the value set must be added both here and to the assignments below, or a
            // change to it alone goes unnoticed.
            if (grid->padding == padding && grid->cellSize == v.cellsize && grid->spacing == v.spacing)
                return;
            grid->padding = padding;
            grid->cellSize = v.cellsize;
            grid->spacing = v.spacing;
            grid->SetDirty();
            break;
        }
    }
}
