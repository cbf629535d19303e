#pragma once
// Put by ObjectPool on every object it creates: which pool the object belongs to, whether it is in the
// pool right now, and (when the pool hides through a canvas group) that group.
#include "engine/CanvasGroup.h"
#include "base/MonoHandler.h"

class ObjectPool;

class PoolObject : public MonoHandler {
  public:
    ~PoolObject() override;

    bool isInPool = false;
    ObjectPool* pool = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    std::string TypeName() const override { return "PoolObject"; }
};
