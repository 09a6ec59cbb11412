#pragma once
// Position, rotation and scale of a game object, relative to its parent.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    [[nodiscard]] GameObject& gameObject() const { return *_owner; }

    // Local (parent space) values.
    [[nodiscard]] const Vec3& localPosition() const { return _localPosition; }
    [[nodiscard]] const Quat& localRotation() const { return _localRotation; }
    [[nodiscard]] const Vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& p) {
        _localPosition = p;
        _Touch();
    }
    void SetLocalRotation(const Quat& q) {
        _localRotation = glm::normalize(q);
        _Touch();
    }
    void SetLocalScale(const Vec3& s) {
        _localScale = s;
        _Touch();
    }
    [[nodiscard]] Vec3 localEulerAngles() const { return math::ToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) {
        _localRotation = math::FromEuler(degrees);
        _Touch();
    }

    // World values.
    [[nodiscard]] Vec3 position() const;
    [[nodiscard]] Quat rotation() const;
    [[nodiscard]] Vec3 lossyScale() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    void SetPositionAndRotation(const Vec3& world, const Quat& rotation);
    [[nodiscard]] Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }

    [[nodiscard]] Vec3 forward() const { return rotation() * math::FORWARD; }
    [[nodiscard]] Vec3 right() const { return rotation() * math::RIGHT; }
    [[nodiscard]] Vec3 up() const { return rotation() * math::UP; }

    void Translate(const Vec3& worldOffset) { SetPosition(position() + worldOffset); }
    // Rotates by Euler angles in degrees about the local axes.
    void Rotate(const Vec3& degrees) {
        _localRotation = glm::normalize(_localRotation * math::FromEuler(degrees));
        _Touch();
    }
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = math::UP);

    [[nodiscard]] Mat4 localToWorldMatrix() const;
    [[nodiscard]] Mat4 worldToLocalMatrix() const;
    [[nodiscard]] Vec3 TransformPoint(const Vec3& local) const;
    [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& world) const;
    // Applies rotation only, so unlike TransformPoint it ignores position and scale.
    [[nodiscard]] Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    [[nodiscard]] Vec3 InverseTransformDirection(const Vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    // Hierarchy.
    [[nodiscard]] Transform* parent() const { return _parent; }
    // Keeps the world pose when `worldPositionStays`, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const { return static_cast<int>(_children.size()); }
    [[nodiscard]] Transform* GetChild(int index) const {
        return _children.at(static_cast<size_t>(index));
    }
    [[nodiscard]] const std::vector<Transform*>& children() const { return _children; }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    [[nodiscard]] Transform* Find(const std::string& childName) const;

    // Change stamps, for readers that cache a world pose (the physics' sync): every change of
    // a local value or of the parent takes the next value of one clock shared by all
    // transforms, so the world pose cannot have changed since clock value T unless this
    // transform or an ancestor carries a stamp above T. Main thread only, as transforms are.
    [[nodiscard]] static std::uint64_t ChangeClock() { return s_changeClock; }
    [[nodiscard]] std::uint64_t WorldChangeStamp() const {
        std::uint64_t stamp = _changed;
        for (const Transform* t = _parent; t != nullptr; t = t->_parent) {
            stamp = t->_changed > stamp ? t->_changed : stamp;
        }
        return stamp;
    }

private:
    void _Touch() { _changed = ++s_changeClock; }

    inline static std::uint64_t s_changeClock = 0;
    GameObject* _owner;
    Transform* _parent = nullptr;
    // Beside the parent link: the physics' sync walks both for every object each step.
    std::uint64_t _changed = ++s_changeClock;
    // The vector order is the sibling order, and each entry's _parent points back to this node.
    std::vector<Transform*> _children;
    Vec3 _localPosition{0.0f};
    // Identity rotation, with w given first.
    Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _localScale{1.0f};
};

} // namespace engine
