#pragma once
// Position, rotation and scale of a game object, relative to its parent.
#include "engine/core/Math.h"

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
    void SetLocalPosition(const Vec3& p) { _localPosition = p; }
    void SetLocalRotation(const Quat& q) { _localRotation = glm::normalize(q); }
    void SetLocalScale(const Vec3& s) { _localScale = s; }
    [[nodiscard]] Vec3 localEulerAngles() const { return math::ToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { _localRotation = math::FromEuler(degrees); }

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
    }
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = math::UP);

    [[nodiscard]] Mat4 localToWorldMatrix() const;
    [[nodiscard]] Mat4 worldToLocalMatrix() const;
    [[nodiscard]] Vec3 TransformPoint(const Vec3& local) const;
    [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& world) const;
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

private:
    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{0.0f};
    Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _localScale{1.0f};
};

} // namespace engine
