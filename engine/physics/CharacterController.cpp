/*
 * Validates a character's settings, describes its capsule and passes requested moves to the
 * physics world. The world does the sweeping, while this class keeps the resulting flags, velocity
 * and ground normal for callers to read until the next move.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/internal/ShapeDesc.h"
#include "engine/physics/internal/WorldImpl.h"

#include <algorithm>

namespace engine {

CharacterController::CharacterController(const CharacterControllerSettings& settings)
    : _settings(settings) {
    SetSettings(settings);
}

void CharacterController::SetSettings(const CharacterControllerSettings& settings) {
    _settings = settings;
    // The radius is clamped first because the height's minimum depends on it: radius 0.4 with
    // height 0.5 becomes 0.8.
    _settings.radius = std::max(_settings.radius, 0.01f);
    _settings.height = std::max(_settings.height, 2.0f * _settings.radius);
    _settings.skinWidth = std::max(_settings.skinWidth, 0.001f);
    SetCenter(_settings.center); // rebuilds the capsule when in the world
}

uint8_t CharacterController::Move(const Vec3& displacement) {
    internal::WorldImpl* world = internal::WorldImpl::Current();
    if (world == nullptr || !isInWorld()) {
        return COLLISION_NONE;
    }
    // A skipped move keeps the previous flags, so a resting character stays grounded. With the
    // default minimum of 0 even a zero displacement is carried out.
    if (glm::length(displacement) < _settings.minMoveDistance) {
        _velocity = Vec3(0.0f);
        return _flags;
    }
    _flags = world->MoveCharacter(*this, displacement, Time::deltaTime(), _velocity, _groundNormal);
    if (!isGrounded()) {
        _groundNormal = Vec3(0.0f, 1.0f, 0.0f);
    }
    return _flags;
}

void CharacterController::DescribeShape(internal::ShapeDesc& shapeDesc) const {
    shapeDesc.kind = internal::ShapeKind::CAPSULE;
    shapeDesc.radius = _settings.radius;
    shapeDesc.height = _settings.height;
    // Index of Y, as in CapsuleCollider::Axis.
    shapeDesc.axis = 1;
    shapeDesc.upright = true;
}

} // namespace engine
