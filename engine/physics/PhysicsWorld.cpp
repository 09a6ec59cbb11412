/*
 * Ties a WorldImpl to a runtime. Construction makes it current and registers for the fixed step,
 * after which OnFixedStep and the counters forward to it. Worlds stack through _previous, so they
 * must be destroyed in the reverse order of creation.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Runtime.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

namespace {
PhysicsWorld* g_world = nullptr;
}

PhysicsWorld::PhysicsWorld(Runtime& runtime, const PhysicsSettings& settings)
    : _runtime(&runtime), _impl(std::make_unique<internal::WorldImpl>(settings)),
      _previous(g_world) {
    g_world = this;
    internal::WorldImpl::SetCurrent(_impl.get());
    runtime.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
    // Unregistering comes first so that the runtime cannot step a world whose _impl is gone.
    _runtime->RemoveSystem(*this);
    _impl.reset();
    g_world = _previous;
    internal::WorldImpl::SetCurrent(_previous != nullptr ? _previous->_impl.get() : nullptr);
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_world;
}

void PhysicsWorld::OnFixedStep(float fixedDeltaSeconds) {
    _impl->Step(fixedDeltaSeconds);
}

int PhysicsWorld::colliderCount() const {
    return _impl->colliderCount();
}

int PhysicsWorld::bodyCount() const {
    return _impl->bodyCount();
}

int PhysicsWorld::awakeBodyCount() const {
    return _impl->awakeBodyCount();
}

int PhysicsWorld::posesReadLastStep() const {
    return _impl->posesReadLastStep();
}

int PhysicsWorld::triggerPairCount() const {
    return _impl->triggerPairCount();
}

} // namespace engine
