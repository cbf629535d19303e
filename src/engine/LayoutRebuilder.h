#pragma once
// Layout passes. A pass over a subtree runs in four sweeps, because a label's preferred height depends on
// the width it was given:
//   1. CalculateLayoutInputHorizontal of every layout element, children before parents;
//   2. SetLayoutHorizontal of every controller, parents before children (fitters of an object before its
//      group, so that the group lays out in the fitted size);
//   3. and 4. the same for the vertical axis.
// Rect changes made by a pass never queue more layout work (Scene::layoutDirtySuppress is raised).
#include "engine/LayoutTypes.h"

namespace engine {

class Scene;
class RectTransform;
class Component;

// A controller that sets its own rect (ContentSizeFitter) rather than its children's: it runs before the
// other controllers of its object.
class ILayoutSelfController : public ILayoutController {};

class LayoutRebuilder {
  public:
    // Step 5 of a frame: re-lays every layout marked dirty since the last pass. Each dirty rect is mapped
    // to its layout root (see MarkLayoutForRebuild); every root is rebuilt once, and roots inside other
    // roots are covered by the outer one. Controllers on rects stretched with their parent (anchors apart)
    // are rebuilt too when their size changed since the last pass (a parent resized by anything).
    static void RebuildPending(Scene& scene);
    // Lays out the subtree of rect at once (only its active objects).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Queues the outermost layout root of rect for the next layout step: the highest ancestor reached
    // while every parent on the way has an enabled layout group; rect itself when its parent has none and
    // rect has an enabled controller; nothing otherwise.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // The root MarkLayoutForRebuild would queue (null for none).
    static RectTransform* FindLayoutRoot(RectTransform* rect);

    // Layout groups and fitters register while enabled so that a change of their own size coming from
    // a parent (anchors apart) re-lays them. Called by the controllers themselves.
    static void TrackController(Component* controller);
    static void UntrackController(Component* controller);
};

}  // namespace engine
