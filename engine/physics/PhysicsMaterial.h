#pragma once
// Surface response of a collider. Per contact the two sides combine as the average of their
// frictions and the larger restitution.
namespace engine {

struct PhysicsMaterial {
    float friction = 0.6f;        // Coulomb coefficient, 0 = ice
    float restitution = 0.0f;     // 0 = no bounce, 1 = perfectly elastic
    float rollingFriction = 0.1f; // lets rolling spheres and capsules come to rest
};

} // namespace engine
