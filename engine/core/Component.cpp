/*
 * Drives a component's hooks from a few state flags. Refresh compares the wanted state with _live
 * and calls the hooks for the change; Awake and Start run at most once, Start later from the
 * scene's queue.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const {
    return _gameObject->transform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    Refresh(_gameObject->IsLive());
}

void Component::Refresh(bool objectLive) {
    if (_destroyed) {
        return;
    }
    if (objectLive && !_awoken) {
        // Set before the hook runs, so a Refresh from inside Awake does not call it again.
        _awoken = true;
        Awake();
        // Awake may have deactivated the object or disabled this component.
        objectLive = _gameObject->IsLive();
    }
    const bool live = objectLive && _enabled && !_destroyed;
    if (live && !_live) {
        _live = true;
        _gameObject->_quietHooks = 0; // a hook of this one may run again
        _gameObject->scene().ListHooks(*_gameObject);
        OnEnable();
        // _startQueued keeps a component switched off and on again from being queued twice.
        if (!_started && !_startQueued) {
            _startQueued = true;
            _gameObject->scene().QueueStart(*this);
        }
    } else if (!live && _live) {
        _live = false;
        OnDisable();
    }
    if (!objectLive && _awoken) {
        OnObjectDeactivated();
    }
}

void Component::RunStart() {
    // Cleared even when not live, so the next enabling queues Start again.
    _startQueued = false;
    if (_live && !_started) {
        _started = true;
        Start();
    }
}

void Component::RunDestroy() {
    if (_destroyed) {
        return;
    }
    if (_live) {
        _live = false;
        OnDisable();
    }
    if (_awoken) {
        OnObjectDeactivated();
    }
    _destroyed = true;
    if (_gameObject != nullptr) {
        ++_gameObject->_componentsVersion;
    }
    if (_awoken) {
        OnDestroy();
    }
}

} // namespace engine
