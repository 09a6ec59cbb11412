/*
 * Wraps a Bullet body that exists as long as the component, while a world takes it in on enable
 * and gives it up on disable. Property setters store the value in _settings and then call Refresh,
 * which passes the change on only while the body is in a world. Calls that change velocity or
 * apply forces go straight to the Bullet body and wake it, and do nothing on a kinematic one.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/WorldImpl.h"

#include <algorithm>

namespace engine {

using internal::ToBt;
using internal::ToVec3;

RigidBody::RigidBody(const RigidBodySettings& settings)
    : _settings(settings), _proxy(std::make_unique<internal::BodyProxy>()) {
    // Bullet treats zero mass as a static body, so zero or negative input becomes 0.0001 kg.
    _settings.mass = std::max(_settings.mass, 1e-4f);
    btRigidBody::btRigidBodyConstructionInfo info(_settings.mass, nullptr, &_proxy->emptyShape,
                                                  btVector3(0, 0, 0));
    _proxy->body = std::make_unique<btRigidBody>(info);
}

RigidBody::~RigidBody() {
    // Uses the world that took the body, since the current one may be another by now.
    if (_proxy->world != nullptr) {
        _proxy->world->RemoveBody(*this, true);
    }
}

void RigidBody::OnEnable() {
    if (internal::WorldImpl* world = internal::WorldImpl::Current()) {
        world->AddBody(*this);
    }
}

void RigidBody::OnDisable() {
    if (_proxy->world != nullptr) {
        _proxy->world->RemoveBody(*this);
    }
}

void RigidBody::Refresh() {
    if (_proxy->world != nullptr) {
        _proxy->world->RefreshBody(*this);
    }
}

void RigidBody::SetMass(float kg) {
    _settings.mass = std::max(kg, 1e-4f);
    Refresh();
}

void RigidBody::SetKinematic(bool kinematic) {
    if (_settings.isKinematic == kinematic) {
        return;
    }
    _settings.isKinematic = kinematic;
    Refresh();
}

void RigidBody::SetUseGravity(bool use) {
    _settings.useGravity = use;
    Refresh();
}

void RigidBody::SetDrag(float drag) {
    _settings.drag = drag;
    Refresh();
}

void RigidBody::SetAngularDrag(float drag) {
    _settings.angularDrag = drag;
    Refresh();
}

void RigidBody::SetContinuousCollision(bool on) {
    _settings.continuousCollision = on;
    Refresh();
}

void RigidBody::SetFreezeRotation(bool freeze) {
    _settings.freezeRotation = freeze;
    Refresh();
}

Vec3 RigidBody::velocity() const {
    return ToVec3(_proxy->body->getLinearVelocity());
}

void RigidBody::SetVelocity(const Vec3& velocity) {
    if (_settings.isKinematic) {
        return;
    }
    _proxy->body->setLinearVelocity(ToBt(velocity));
    // Bullet does not move a sleeping body, so without this the new velocity would wait until
    // something else woke it.
    _proxy->body->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
    return ToVec3(_proxy->body->getAngularVelocity());
}

void RigidBody::SetAngularVelocity(const Vec3& velocity) {
    if (_settings.isKinematic) {
        return;
    }
    _proxy->body->setAngularVelocity(ToBt(velocity));
    _proxy->body->activate(true);
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (_proxy->world == nullptr || _settings.isKinematic) {
        return;
    }
    btRigidBody& body = *_proxy->body;
    body.activate(true);
    switch (mode) {
    case ForceMode::FORCE:
        body.applyCentralForce(ToBt(force));
        break;
    case ForceMode::ACCELERATION:
        // Bullet divides force by mass, so multiplying first cancels it: 3 m/s² on a 2 kg body
        // applies 6 N and still gives 3 m/s².
        body.applyCentralForce(ToBt(force * _settings.mass));
        break;
    case ForceMode::IMPULSE:
        body.applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VELOCITY_CHANGE:
        body.setLinearVelocity(body.getLinearVelocity() + ToBt(force));
        break;
    }
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (_proxy->world == nullptr || _settings.isKinematic || _settings.freezeRotation) {
        return;
    }
    btRigidBody& body = *_proxy->body;
    body.activate(true);
    switch (mode) {
    case ForceMode::FORCE:
        body.applyTorque(ToBt(torque));
        break;
    case ForceMode::ACCELERATION:
        // Torque is inertia times angular acceleration. Bullet keeps the inverse inertia, so
        // inverting it gives back the world-space tensor, which does here what mass does in
        // AddForce.
        body.applyTorque(body.getInvInertiaTensorWorld().inverse() * ToBt(torque));
        break;
    case ForceMode::IMPULSE:
        body.applyTorqueImpulse(ToBt(torque));
        break;
    case ForceMode::VELOCITY_CHANGE:
        body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque));
        break;
    }
}

bool RigidBody::IsSleeping() const {
    // A body outside Bullet or a kinematic one never counts as asleep, whatever its activation
    // state.
    return _proxy->inBullet && !_settings.isKinematic && !_proxy->body->isActive();
}

void RigidBody::Sleep() {
    if (_settings.isKinematic) {
        return;
    }
    btRigidBody& body = *_proxy->body;
    // Cleared so that the body does not resume its old motion when woken.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // The plain setter refuses to leave some states, such as disabled deactivation; the forced one
    // does not.
    body.forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    if (!_settings.isKinematic) {
        _proxy->body->activate(true);
    }
}

Collider* RigidBody::shapeCollider() const {
    return _proxy->shapeCollider;
}

bool RigidBody::isInWorld() const {
    return _proxy->world != nullptr;
}

} // namespace engine
