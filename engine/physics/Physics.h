#pragma once
// Queries against the current physics world. Both take caller-owned results and allocate
// nothing. They see colliders where the last step (or SyncTransforms) placed them, and
// character controllers where their last Move left them.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

#include <span>

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class Transform;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};     // unit, facing the ray's origin
    float distance = 0.0f; // metres from the origin
    Collider* collider = nullptr;

    // Valid only after a hit.
    [[nodiscard]] GameObject& gameObject() const;
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] RigidBody* rigidbody() const;
};

enum class QueryTriggers {
    COLLIDE, // trigger colliders are hit like solid ones
    IGNORE,
};

class Physics {
public:
    // The first collider along the ray, among the layers of `mask`, within `maxDistance`
    // metres. `direction` need not be unit length; a zero or non-finite input finds nothing.
    // A ray that starts inside a convex collider hits it at distance 0.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                        LayerMask mask, RaycastHit& hit,
                        QueryTriggers triggers = QueryTriggers::COLLIDE);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                        LayerMask mask = LayerMask::All(),
                        QueryTriggers triggers = QueryTriggers::COLLIDE);

    // Writes into `results` the colliders among `mask`'s layers whose shapes come within
    // `radius` of `center`, at most results.size() of them, and returns how many it wrote.
    static int OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                             std::span<Collider*> results,
                             QueryTriggers triggers = QueryTriggers::COLLIDE);

    // Places every collider at its transform now instead of at the next step.
    static void SyncTransforms();

    [[nodiscard]] static Vec3 gravity();
    static void SetGravity(const Vec3& gravity);
};

} // namespace engine
