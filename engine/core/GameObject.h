#pragma once
// A named thing in a scene: a transform, a tag, a physics layer, an active flag and its
// components. Created by a Scene (or instantiated from a Prefab); destroyed with Destroy().
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string objectName);
    ~GameObject() override;

    [[nodiscard]] Transform& transform() { return _transform; }
    [[nodiscard]] const Transform& transform() const { return _transform; }
    [[nodiscard]] Scene& scene() const { return *_scene; }

    std::string tag = "Untagged";
    int layer = 0; // 0..31

    [[nodiscard]] bool activeSelf() const { return _activeSelf; }
    [[nodiscard]] bool activeInHierarchy() const;
    void SetActive(bool active);
    [[nodiscard]] bool isDestroyPending() const { return _destroyPending; }

    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <typename T> [[nodiscard]] T* GetComponent() const {
        // The last answer is kept until the components change: per-frame passes (the UI's
        // layout) ask every object for the same type again and again.
        if (_lookupType == &LOOKUP_KEY<T> && _lookupVersion == _componentsVersion) {
            return static_cast<T*>(_lookupFound);
        }
        T* found = nullptr;
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->_destroyed) {
                found = typed;
                break;
            }
        }
        _lookupType = &LOOKUP_KEY<T>;
        _lookupVersion = _componentsVersion;
        _lookupFound = const_cast<void*>(static_cast<const void*>(found));
        return found;
    }

    template <typename T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->_destroyed) {
                out.push_back(typed);
            }
        }
    }

    // Depth first, this object first; inactive objects only when asked.
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy()) {
            if (T* own = GetComponent<T>()) {
                return own;
            }
        }
        for (const Transform* child : _transform.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy()) {
            GetComponents<T>(out);
        }
        for (const Transform* child : _transform.children()) {
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    template <typename T> [[nodiscard]] T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t != nullptr; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
        return _components;
    }
    // Changes whenever a component is added, destroyed or removed: a cache of what an
    // object's components are (the UI's layout keeps one) is good while this stays the same.
    [[nodiscard]] std::uint32_t componentsVersion() const { return _componentsVersion; }

    // Messages to every component of this object.
    void SendTriggerEnter(Collider& other);
    void SendTriggerExit(Collider& other);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Engine internals.
    [[nodiscard]] bool IsLive() const; // active in the hierarchy of an activated scene
    void RefreshHierarchy();
    void OnParentChanged() { RefreshHierarchy(); }
    void MarkDestroyPending();
    void RunDestroy();
    void RemoveDestroyedComponents();
    void MoveToScene(Scene& scene) { _scene = &scene; }

private:
    void Attach(std::unique_ptr<Component> component);
    template <typename F> void ForEachComponent(F&& f) {
        // Components added during the loop are visited too; none is removed mid-loop.
        for (std::size_t i = 0; i < _components.size(); ++i) {
            f(*_components[i]);
        }
    }

    friend class Component;
    friend class Scene;

    Scene* _scene;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _destroyPending = false;
    // Per-frame hooks no live component of this object has (Component::QUIET_*): the scene
    // skips the object for them without visiting its components. A new component, or one
    // that turns live, clears it.
    unsigned char _quietHooks = 0;
    unsigned char _listedHooks = 0; // on the scene's list of each of these hooks
    std::uint64_t _sceneOrder = 0;  // creation order within its scene
    std::uint32_t _componentsVersion = 1;
    // GetComponent's last answer: for the type whose key is _lookupType, while
    // _componentsVersion is still _lookupVersion.
    template <typename T> static constexpr char LOOKUP_KEY = 0;
    mutable const char* _lookupType = nullptr;
    mutable void* _lookupFound = nullptr;
    mutable std::uint32_t _lookupVersion = 0;
};

} // namespace engine
