#pragma once
// The rect model of every object: anchors, pivot, anchored position, size delta, scale and z rotation
// relative to the parent's rect. Canvas units: the scene root is the canvas, origin at its centre, y up,
// reference size 1080 x 1920. World units (physics, pick distances): canvas units / UnitsPerWorld(), one
// world unit being a tenth of the canvas height (an orthographic camera of half-height 5).
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform final : public Component {
  public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 localScale() const { return localScale_; }
    float localRotation() const { return localRotation_; }  // degrees about z, counter-clockwise

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition_.y}); }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition_.x, y}); }
    void SetSizeDelta(Vector2 v);
    void SetLocalScale(Vector2 v);
    void SetLocalScale(float s) { SetLocalScale({s, s}); }
    void SetLocalRotation(float degrees);

    // Stretch to fill the parent (anchors 0..1, zero offsets).
    void StretchToParent();
    // Anchors at one point of the parent, with a fixed size.
    void SetAnchoredRect(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size);

    Vector2 offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
    Vector2 offsetMax() const {
        return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_);
    }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rect in local space (pivot at the origin).
    Rect rect() const;
    Vector2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    // The pivot's position in the parent's local space.
    Vector2 localPosition() const;
    void SetLocalPosition(Vector2 p);

    // Local space to canvas space.
    const Affine2D& LocalToCanvas() const;
    Affine2D CanvasToLocal() const { return LocalToCanvas().Inverse(); }
    Vector2 CanvasPosition() const {
        const Affine2D& m = LocalToCanvas();
        return {m.tx, m.ty};
    }
    void SetCanvasPosition(Vector2 p);
    // World units (canvas units / UnitsPerWorld()).
    Vector2 position() const;
    void SetPosition(Vector2 world);
    Vector2 lossyScale() const;
    float CanvasRotation() const;  // degrees

    // Corners in canvas space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> GetCanvasCorners() const;
    // Axis-aligned bounds of the corners in canvas space.
    Rect CanvasBounds() const;
    bool ContainsCanvasPoint(Vector2 p) const;
    Vector2 InverseTransformPoint(Vector2 canvasPoint) const { return CanvasToLocal().Apply(canvasPoint); }
    Vector2 TransformPoint(Vector2 localPoint) const { return LocalToCanvas().Apply(localPoint); }

    RectTransform* parentRect() const;
    float UnitsPerWorld() const;

    // Marks the layout that contains this rect for rebuilding in this frame's layout step.
    void MarkLayoutDirty();
    std::string TypeName() const override { return "RectTransform"; }

  private:
    friend class GameObject;
    friend class Scene;
    void Changed(bool sizeMayChange);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 localScale_{1, 1};
    float localRotation_ = 0;

    mutable uint64_t cacheEpoch_ = 0;
    mutable Affine2D canvasMatrix_;
    mutable Rect cachedRect_;
    bool layoutQueued_ = false;
};

}  // namespace engine
