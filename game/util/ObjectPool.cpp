/*
 * Fills the registered pools at the start and finds a returned clone's pool in two steps: instance
 * id to key through `dicClones`, then key to pool by a scan of `pools`.
 */
#include "game/util/ObjectPool.h"

#include "engine/core/GameObject.h"

namespace game {

void ObjectPool::Start() {
    for (Pool* pool : pools) {
        pool->InitaPool(transform(), dicClones);
    }
}

engine::GameObject& ObjectPool::Get(Pool& p) {
    return p.Get(transform(), dicClones);
}

void ObjectPool::Return(engine::GameObject& clone) {
    const auto it = dicClones.find(clone.GetInstanceID());
    if (it == dicClones.end()) {
        return;
    }
    // A key whose pool is no longer in `pools` gives null, and the clone stays as it is.
    if (Pool* pool = getPool(it->second)) {
        pool->Return(clone);
    }
}

Pool* ObjectPool::getPool(int key) const {
    for (Pool* pool : pools) {
        if (pool->GetKey() == key) {
            return pool;
        }
    }
    return nullptr;
}

} // namespace game
