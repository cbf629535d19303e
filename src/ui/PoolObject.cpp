#include "ui/PoolObject.h"

#include "ui/ObjectPool.h"

// The object may die with its parent while the pool lives on: the pool must not keep a dangling entry.
PoolObject::~PoolObject() {
    if (pool) pool->Forget(this);
}
