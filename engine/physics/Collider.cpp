/*
 * Ties a collider's lifetime and property changes to the physics world through its proxy. The
 * proxy's world pointer tells whether the collider takes part: setters store their value
 * regardless and notify the world only when that pointer is set. Values set earlier are therefore
 * simply there when enabling adds the collider.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/internal/WorldImpl.h"

#include <cstdio>

namespace engine {

namespace {
// The static flag is shared by all colliders, so a scene full of them prints one line.
void WarnNoWorld() {
    static bool warned = false;
    if (!warned) {
        warned = true;
        std::fprintf(
            stderr,
            "physics: a collider was enabled with no PhysicsWorld; it takes no part in physics\n");
    }
}
} // namespace

// The proxy must exist before subclass constructors run, since they call SetCenter, which reads
// it.
Collider::Collider() : _proxy(std::make_unique<internal::ColliderProxy>()) {}

Collider::~Collider() {
    if (_proxy && _proxy->world != nullptr) {
        _proxy->world->RemoveCollider(*this, true);
    }
}

void Collider::OnEnable() {
    if (internal::WorldImpl* world = internal::WorldImpl::Current()) {
        world->AddCollider(*this);
    } else {
        WarnNoWorld();
    }
}

void Collider::OnDisable() {
    if (_proxy->world != nullptr) {
        _proxy->world->RemoveCollider(*this);
    }
}

void Collider::ShapeChanged() {
    if (_proxy->world != nullptr) {
        _proxy->world->RebuildCollider(*this);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) {
        return;
    }
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    _material = material;
    // A material leaves the geometry alone, so the shape is not rebuilt.
    if (_proxy->world != nullptr) {
        _proxy->world->MaterialChanged(*this);
    }
}

bool Collider::isInWorld() const {
    return _proxy->world != nullptr;
}

Bounds Collider::bounds() const {
    const internal::ColliderProxy& p = *_proxy;
    const btCollisionObject* object = nullptr;
    // A collider with its own collision object uses that one. Otherwise the object of the body it
    // is attached to supplies the shape, and the box then covers that body's shape.
    if (p.object) {
        object = p.object.get();
    } else if (p.tag.kind == internal::ProxyKind::BODY && p.tag.body != nullptr) {
        object = internal::WorldImpl::BodyObject(*p.tag.body);
    }
    if (object == nullptr || object->getCollisionShape() == nullptr) {
        return Bounds{};
    }
    btVector3 lo;
    btVector3 hi;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    return Bounds{Vec3(lo.x(), lo.y(), lo.z()), Vec3(hi.x(), hi.y(), hi.z())};
}

RigidBody* Collider::attachedRigidBody() const {
    return _proxy->tag.kind == internal::ProxyKind::BODY ? _proxy->tag.body : nullptr;
}

} // namespace engine
