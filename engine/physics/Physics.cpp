/*
 * Static entry points that forward to whichever world is current, looked up afresh on each call.
 * With no world, queries find nothing, gravity falls back to a default and the other calls do
 * nothing. A RaycastHit reaches its object, transform and body through the stored collider.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

using internal::WorldImpl;

GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}

Transform& RaycastHit::transform() const {
    return collider->gameObject().transform();
}

RigidBody* RaycastHit::rigidbody() const {
    // Unlike the two accessors above, this one tolerates an empty hit and returns null.
    return collider != nullptr ? collider->attachedRigidBody() : nullptr;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      RaycastHit& hit, QueryTriggers triggers) {
    WorldImpl* world = WorldImpl::Current();
    return world != nullptr && world->Raycast(origin, direction, maxDistance, mask, &hit, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    WorldImpl* world = WorldImpl::Current();
    // The null hit pointer stands for a caller who wants only yes or no.
    return world != nullptr &&
           world->Raycast(origin, direction, maxDistance, mask, nullptr, triggers);
}

int Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                           std::span<Collider*> results, QueryTriggers triggers) {
    WorldImpl* world = WorldImpl::Current();
    return world != nullptr ? world->OverlapSphere(center, radius, mask, results, triggers) : 0;
}

void Physics::SyncTransforms() {
    if (WorldImpl* world = WorldImpl::Current()) {
        world->SyncTransforms();
    }
}

Vec3 Physics::gravity() {
    WorldImpl* world = WorldImpl::Current();
    // The same value as the default in PhysicsSettings.
    return world != nullptr ? world->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vec3& gravity) {
    // Without a world the value is dropped, not stored for a world created later.
    if (WorldImpl* world = WorldImpl::Current()) {
        world->SetGravity(gravity);
    }
}

} // namespace engine
