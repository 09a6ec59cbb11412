/*
 * Keeps position, rotation and scale relative to the parent and works out world values on demand
 * by recursing up the parent chain. World setters do the reverse, converting into the parent's
 * space before storing. Parent pointers and child lists mirror each other, so reparenting and
 * destruction update both sides.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Children are detached, not destroyed; they become roots and keep their local values, so their
// world pose can change.
Transform::~Transform() {
    if (_parent != nullptr) {
        std::erase(_parent->_children, this);
    }
    for (Transform* child : _children) {
        child->_parent = nullptr;
        child->_Touch();
    }
}

Vec3 Transform::position() const {
    return _parent == nullptr ? _localPosition : _parent->TransformPoint(_localPosition);
}

Quat Transform::rotation() const {
    return _parent == nullptr ? _localRotation : _parent->rotation() * _localRotation;
}

// Multiplies per axis and ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
// degrees about z still reports 2 on x, though its own x axis lies along the parent's y.
Vec3 Transform::lossyScale() const {
    return _parent == nullptr ? _localScale : _parent->lossyScale() * _localScale;
}

void Transform::SetPosition(const Vec3& world) {
    _localPosition = _parent == nullptr ? world : _parent->InverseTransformPoint(world);
    _Touch();
}

void Transform::SetRotation(const Quat& world) {
    const Quat q = glm::normalize(world);
    _localRotation = _parent == nullptr ? q : glm::normalize(glm::inverse(_parent->rotation()) * q);
    _Touch();
}

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& rot) {
    SetPosition(world);
    SetRotation(rot);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 dir = worldTarget - position();
    if (glm::dot(dir, dir) > 1e-12f) {
        SetRotation(math::LookRotation(dir, worldUp));
    }
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                 glm::scale(Mat4(1.0f), _localScale);
    return _parent == nullptr ? local : _parent->localToWorldMatrix() * local;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    const Vec3 inParent = _localPosition + _localRotation * (_localScale * local);
    return _parent == nullptr ? inParent : _parent->TransformPoint(inParent);
}

// Undoes the outermost ancestor first, then this node's offset, rotation and scale. For an
// unrotated root with offset 1 and scale 2, world x 7 gives (7 - 1) / 2 = 3. An axis of zero scale
// yields 0 instead of dividing.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Vec3 inParent = _parent == nullptr ? world : _parent->InverseTransformPoint(world);
    const Vec3 unrotated = glm::inverse(_localRotation) * (inParent - _localPosition);
    auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDiv(unrotated.x, _localScale.x), safeDiv(unrotated.y, _localScale.y),
            safeDiv(unrotated.z, _localScale.z)};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Parenting to itself or a descendant would close a loop that the walks up the parent chain
    // could never leave.
    if (newParent == _parent || newParent == this || (newParent && newParent->IsChildOf(*this))) {
        return;
    }
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    if (_parent != nullptr) {
        std::erase(_parent->_children, this);
    }
    _parent = newParent;
    _Touch();
    if (_parent != nullptr) {
        _parent->_children.push_back(this);
    }
    // Only position and rotation are restored; the local scale is kept, so world size may change.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    _owner->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (_parent == nullptr) {
        return 0;
    }
    const auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // Clamped after the removal: with A, B, C, moving A to 1 gives B, A, C, and an index above 2
    // puts it last.
    const auto at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() {
    if (_parent != nullptr) {
        SetSiblingIndex(static_cast<int>(_parent->_children.size()));
    }
}

// A transform counts as a child of itself; Scene::TransferRoot relies on this to move the root
// along with its descendants.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

// Looks at direct children only; the first match in sibling order wins.
Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : _children) {
        if (child->_owner->name == childName) {
            return child;
        }
    }
    return nullptr;
}

} // namespace engine
