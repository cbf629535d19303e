#pragma once
// Layout passes (filled in by the layout layer).
namespace engine {

class Scene;
class RectTransform;

class LayoutRebuilder {
public:
    // Step 5 of a frame: re-lays every layout marked dirty since the last pass.
    static void RebuildPending(Scene& scene) {}
    static void ForceRebuildLayoutImmediate(RectTransform* rect) {}
    static void MarkLayoutForRebuild(RectTransform* rect) {}
};

}  // namespace engine
