/*
 * Moves clones between an idle queue and an in-use list. Each spawn also records the clone's
 * instance id against this pool's key in the caller's registry, which lets a returned clone be
 * traced to its pool.
 */
#include "game/util/Pool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <atomic>

namespace game {

namespace {
// Both constructors draw from this counter, so keys start at 1 and differ even between pools built
// on different threads.
std::atomic<int> g_nextPoolKey{1};
}

Pool::Pool() : _key(g_nextPoolKey.fetch_add(1)) {}

Pool::Pool(engine::Prefab prefab, int initialCount)
    : m_gameObject(std::move(prefab)), count(initialCount), _key(g_nextPoolKey.fetch_add(1)) {}

void Pool::InitaPool(engine::Transform& container, CloneRegistry& dicClones) {
    for (int i = 0; i < count; ++i) {
        spawnAClone(container, dicClones);
    }
}

engine::GameObject& Pool::spawnAClone(engine::Transform& container, CloneRegistry& dicClones) {
    engine::GameObject& clone =
        container.gameObject().scene().Instantiate(m_gameObject, &container);
    clone.SetActive(false);
    deactives.push_back(&clone);
    dicClones[clone.GetInstanceID()] = _key;
    return clone;
}

engine::GameObject& Pool::Get(engine::Transform& container, CloneRegistry& dicClones) {
    if (deactives.empty()) {
        // The new clone goes into the idle queue, so the front below exists.
        spawnAClone(container, dicClones);
    }
    engine::GameObject* clone = deactives.front();
    deactives.pop_front();
    actives.push_back(clone);
    return *clone;
}

void Pool::Return(engine::GameObject& go) {
    go.SetActive(false);
    if (const auto it = std::find(actives.begin(), actives.end(), &go); it != actives.end()) {
        actives.erase(it);
    } else if (std::find(deactives.begin(), deactives.end(), &go) != deactives.end()) {
        // Already idle: queuing it again would let two later Gets hand it to two owners.
        return;
    }
    // An object found in neither list also arrives here, so callers must pass only this pool's
    // clones.
    deactives.push_back(&go);
}

} // namespace game
