#pragma once
// A first-person character's body: an upright capsule that moves only when asked, by a
// requested displacement, sliding along what it hits instead of stopping. It climbs steps up
// to `stepOffset` and slopes up to `slopeLimit`, keeps `skinWidth` of air between itself and
// surfaces, and is itself a collider (its object's layer) that triggers see and rays hit.
// Dynamic bodies are obstacles to it; it does not push them.
//
// One Move() is built from small steps, each a capsule sweep through the world:
//   1. push out of anything the capsule overlaps (the ground changed under it);
//   2. up: the upward part of the move, plus the step height when it walks on ground;
//   3. side: the horizontal part, sliding along walls (steep slopes act as walls);
//   4. down: the downward part plus the step height, settling on the ground.
// A move that would end standing on a too-steep slope is redone without the step.
#include "engine/physics/Collider.h"

#include <cstdint>

namespace engine {

struct CharacterControllerSettings {
    float radius = 0.4f;           // metres
    float height = 1.8f;           // metres, cap to cap, at least 2 * radius
    Vec3 center{0.0f, 0.9f, 0.0f}; // capsule centre relative to the object's position
    float stepOffset = 0.3f;       // metres: tallest ledge it walks onto
    float slopeLimit = 45.0f;      // degrees: steepest slope it walks up
    float skinWidth = 0.02f;       // metres of clearance kept from surfaces
    float minMoveDistance = 0.0f;  // metres: shorter requested moves are ignored
};

enum CollisionFlags : uint8_t {
    COLLISION_NONE = 0,
    COLLISION_SIDES = 1,
    COLLISION_ABOVE = 2,
    COLLISION_BELOW = 4,
};

class CharacterController : public Collider {
public:
    explicit CharacterController(const CharacterControllerSettings& settings = {});

    [[nodiscard]] const CharacterControllerSettings& settings() const { return _settings; }
    void SetSettings(const CharacterControllerSettings& settings);

    // Moves by `displacement` (metres, world space) this frame. Does nothing while the
    // controller is disabled. Returns what the capsule touched (CollisionFlags bits).
    uint8_t Move(const Vec3& displacement);

    // The last move touched walkable ground below.
    [[nodiscard]] bool isGrounded() const { return (_flags & COLLISION_BELOW) != 0; }
    [[nodiscard]] uint8_t collisionFlags() const { return _flags; }
    // Achieved displacement of the last move divided by that frame's deltaTime (m/s); set
    // when Move returns, so it can be read in the same frame. Pushes out of overlaps and the
    // rise of a step are corrections, not motion, and are left out.
    [[nodiscard]] const Vec3& velocity() const { return _velocity; }
    // Forgets the last move's velocity, as after a teleport: the next frame starts at rest.
    void ResetVelocity() { _velocity = Vec3{0.0f}; }
    // Normal of the ground touched by the last move (up when not grounded).
    [[nodiscard]] const Vec3& groundNormal() const { return _groundNormal; }

private:
    void DescribeShape(internal::ShapeDesc& shapeDesc) const override;

    CharacterControllerSettings _settings;
    Vec3 _velocity{0.0f};
    Vec3 _groundNormal{0.0f, 1.0f, 0.0f};
    uint8_t _flags = COLLISION_NONE;
};

} // namespace engine
