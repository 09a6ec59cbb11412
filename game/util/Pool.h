#pragma once
// A pool of reusable clones of one template object. Clones are made inactive under a
// container, handed out oldest-idle-first, and taken back; a pool only grows.
#include "engine/core/Prefab.h"

#include <deque>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

// Clone instance id -> identity key of the pool that made it.
using CloneRegistry = std::unordered_map<int, int>;

class Pool {
public:
    Pool();
    Pool(engine::Prefab prefab, int initialCount);

    engine::Prefab m_gameObject; // the template every clone copies
    int count = 0;               // clones made in advance
    std::vector<engine::GameObject*> actives;
    std::deque<engine::GameObject*> deactives;

    // Unique per pool for the life of the process.
    [[nodiscard]] int GetKey() const { return _key; }

    void InitaPool(engine::Transform& container, CloneRegistry& dicClones);
    engine::GameObject& spawnAClone(engine::Transform& container, CloneRegistry& dicClones);
    // The clone comes back still inactive: position it, set its data, then activate it.
    engine::GameObject& Get(engine::Transform& container, CloneRegistry& dicClones);
    // Deactivates the clone and queues it for reuse; a clone that is already idle (returned
    // twice) is only deactivated.
    void Return(engine::GameObject& go);

private:
    int _key;
};

} // namespace game
