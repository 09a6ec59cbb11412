#pragma once
// A piece of behaviour or data attached to a game object. The life-cycle calls come from the
// scene: Awake once when the object is first active in an activated scene, OnEnable/OnDisable
// on every change of "active and enabled", Start before the first Update, then Update,
// FixedUpdate (50 Hz), LateUpdate, and OnDestroy once at the end of the frame it is destroyed.
#include "engine/core/Object.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject& gameObject() const { return *_gameObject; }
    [[nodiscard]] Transform& transform() const;

    [[nodiscard]] bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy of an activated scene.
    [[nodiscard]] bool isActiveAndEnabled() const { return _live; }
    [[nodiscard]] bool hasStarted() const { return _started; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that leaves one of these three empty is marked by the base version the first
    // time it runs, and the scene stops calling it: thousands of still objects (buried ores)
    // then cost nothing per frame. An override must not call the base version.
    virtual void Update() { _quietHooks |= QUIET_UPDATE; }
    virtual void FixedUpdate() { _quietHooks |= QUIET_FIXED_UPDATE; }
    virtual void LateUpdate() { _quietHooks |= QUIET_LATE_UPDATE; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // The owning object stopped being active in the hierarchy (routines stop here).
    virtual void OnObjectDeactivated() {}

private:
    friend class GameObject;
    friend class Scene;

    // Brings the life-cycle calls in line with the object's state.
    void Refresh(bool objectLive);
    void RunStart();
    void RunDestroy();

    // The per-frame hooks this component's class leaves empty, as they were found out.
    static constexpr unsigned char QUIET_UPDATE = 1;
    static constexpr unsigned char QUIET_FIXED_UPDATE = 2;
    static constexpr unsigned char QUIET_LATE_UPDATE = 4;
    static constexpr unsigned char QUIET_ALL = 7;

    GameObject* _gameObject = nullptr;
    unsigned char _quietHooks = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
};

} // namespace engine
