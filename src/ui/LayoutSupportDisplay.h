#pragma once
// Picks one of four designer-set value sets by the screen's aspect class (Normal, Large2, Equal2,
// Tablet; see RatioResolution) and applies it to a layout component of its object: the minimum size of
// a LayoutElement, the margins and spacing of a horizontal or vertical layout group, or the margins,
// cell size and spacing of a grid. A set marked useDefaultValue leaves the layout as designed.
// Applied when the component starts, again on each screen change (WindowChangeStart, which it
// subscribes to the screen watcher when there is one), and every frame while isUpdate is set.
#include "engine/Math.h"
#include "base/MonoHandler.h"
#include "ui/RatioResolution.h"

namespace engine {
class RectTransform;
}

enum class LayoutSupportType { LayoutElement = 0, HorizontalOrVerticalLayoutGroup = 1, GridLayoutGroup = 2 };

struct LayoutValue {
    float minWidth = 0;
    float minHeight = 0;
    bool useDefaultValue = true;
    // The minimum sizes are fractions of rectTarget's width and height.
    bool useRateRect = false;
};

struct HorizontalOrVerticalLayoutValue {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    float spacing = 0;
    bool useDefaultValue = true;
};

struct GridLayoutGroupValue {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    engine::Vector2 cellsize{100, 100};
    engine::Vector2 spacing{0, 0};
    bool useDefaultValue = true;
};

class DeviceScreenChanged;

class LayoutSupportDisplay : public MonoHandler {
  public:
    ~LayoutSupportDisplay() override;

    LayoutSupportType layoutSupportType = LayoutSupportType::LayoutElement;
    engine::RectTransform* rectTarget = nullptr;
    LayoutValue layoutNormalRatio;
    LayoutValue layoutLarge2Ratio;
    LayoutValue layoutEqual2Ratio;
    LayoutValue layoutTabletRatio;
    HorizontalOrVerticalLayoutValue layoutGroupNormalRatio;
    HorizontalOrVerticalLayoutValue layoutGroupLarge2Ratio;
    HorizontalOrVerticalLayoutValue layoutGroupEqual2Ratio;
    HorizontalOrVerticalLayoutValue layoutGroupTabletRatio;
    GridLayoutGroupValue gridLayoutGroupNormalRatio;
    GridLayoutGroupValue gridLayoutGroupLarge2Ratio;
    GridLayoutGroupValue gridLayoutGroupEqual2Ratio;
    GridLayoutGroupValue gridLayoutGroupTabletRatio;
    bool isUpdate = false;

    // Re-applies the layout for the current screen.
    void WindowChangeStart();
    void WindowChangeUpdate() {}

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "LayoutSupportDisplay"; }

  private:
    void Apply();
    void Unsubscribe();
    void ReportMissing(const char* what);

    DeviceScreenChanged* watcher_ = nullptr;
    int startListener_ = 0;
    int updateListener_ = 0;
    bool reportedMissing_ = false;
};
