#pragma once
// The layout sizes of an object, combined from every enabled ILayoutElement on it: per value, the
// highest priority that has a value >= 0 wins, equal priorities take the largest value, nothing gives 0.
// The preferred size is never below the min size.
#include <cstddef>

#include "engine/LayoutTypes.h"
#include "engine/RectTransform.h"

namespace engine {

class GameObject;
class Component;
class LayoutElement;
class LayoutGroup;
class ILayoutSelfController;

// The layout roles of one component (null / false where it has none).
struct LayoutRoles {
    ILayoutElement* element = nullptr;
    ILayoutController* controller = nullptr;
    bool selfController = false;  // the controller sets its own rect (fitters)
    LayoutGroup* group = nullptr;
    LayoutElement* layoutElement = nullptr;
};

class LayoutUtility {
  public:
    using Property = float (ILayoutElement::*)() const;

    static float GetMinSize(const RectTransform* rect, Axis axis);
    static float GetPreferredSize(const RectTransform* rect, Axis axis);
    static float GetFlexibleSize(const RectTransform* rect, Axis axis);
    static float GetMinSize(const RectTransform* rect, int axis) {
        return GetMinSize(rect, static_cast<Axis>(axis));
    }
    static float GetPreferredSize(const RectTransform* rect, int axis) {
        return GetPreferredSize(rect, static_cast<Axis>(axis));
    }
    static float GetFlexibleSize(const RectTransform* rect, int axis) {
        return GetFlexibleSize(rect, static_cast<Axis>(axis));
    }

    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, Axis::Horizontal); }
    static float GetPreferredWidth(const RectTransform* rect) {
        return GetPreferredSize(rect, Axis::Horizontal);
    }
    static float GetFlexibleWidth(const RectTransform* rect) {
        return GetFlexibleSize(rect, Axis::Horizontal);
    }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, Axis::Vertical); }
    static float GetPreferredHeight(const RectTransform* rect) {
        return GetPreferredSize(rect, Axis::Vertical);
    }
    static float GetFlexibleHeight(const RectTransform* rect) {
        return GetFlexibleSize(rect, Axis::Vertical);
    }

    // One value over the enabled layout elements of the object (defaultValue when none has one).
    static float GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue);
    // Min, preferred (at least min) and flexible size of one axis over elements already gathered (layout
    // groups keep their children's lists), in one sweep.
    static void CombineAxis(ILayoutElement* const* elements, size_t count, int axis, float& min,
                            float& preferred, float& flexible);

    // The layout interfaces of a component. Layout passes ask this for every component of every object
    // they visit, so the answer is worked out once per component type and then reused.
    static LayoutRoles RolesOf(Component* component);

    // Layout groups skip objects that are inactive, about to be destroyed, or whose enabled
    // LayoutElements all ask to be ignored.
    static bool IsExcludedFromLayout(const GameObject* object);
};

}  // namespace engine
