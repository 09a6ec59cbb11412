/*
 * Carries activity and destruction down a tree of objects and hands messages to their components.
 * A change of the active flag ends in RefreshHierarchy, which works out whether the object is
 * live, passes that to its components and then does the same for each child. Destruction is split
 * up: MarkDestroyPending flags a subtree, RunDestroy reaches its components, and
 * RemoveDestroyedComponents frees those already marked destroyed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName) : _scene(&scene), _transform(*this) {
    name = std::move(objectName);
}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the transform.
    _components.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &_transform; t != nullptr; t = t->parent()) {
        if (!t->gameObject()._activeSelf) {
            return false;
        }
    }
    return true;
}

bool GameObject::IsLive() const {
    return !_destroyPending && _scene->isActivated() && activeInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
    const bool live = IsLive();
    ForEachComponent([live](Component& c) { c.Refresh(live); });
    // Copy: a life-cycle call may re-parent children.
    const std::vector<Transform*> children = _transform.children();
    for (Transform* child : children) {
        child->gameObject().RefreshHierarchy();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Component& c = *component;
    _components.push_back(std::move(component));
    ++_componentsVersion;
    // The new component may have a hook the others leave empty, so the object must not go on being
    // skipped for it.
    _quietHooks = 0;
    _scene->ListHooks(*this);
    // Comes last because life-cycle calls may run in here, before AddComponent returns, and they
    // need the owner set above.
    c.Refresh(IsLive());
}

void GameObject::MarkDestroyPending() {
    if (_destroyPending) {
        return;
    }
    _destroyPending = true;
    for (Transform* child : _transform.children()) {
        child->gameObject().MarkDestroyPending();
    }
}

void GameObject::RunDestroy() {
    // Children go first, so their components are told while this object's still wait their turn.
    for (Transform* child : _transform.children()) {
        child->gameObject().RunDestroy();
    }
    ForEachComponent([](Component& c) { c.RunDestroy(); });
}

void GameObject::RemoveDestroyedComponents() {
    // Makes GetComponent's kept answer stale, which could otherwise point at a component freed
    // below.
    ++_componentsVersion;
    std::erase_if(_components, [](const std::unique_ptr<Component>& c) { return c->_destroyed; });
}

void GameObject::SendTriggerEnter(Collider& other) {
    ForEachComponent([&](Component& c) {
        if (!c._destroyed) {
            c.OnTriggerEnter(other);
        }
    });
}

void GameObject::SendTriggerExit(Collider& other) {
    ForEachComponent([&](Component& c) {
        if (!c._destroyed) {
            c.OnTriggerExit(other);
        }
    });
}

void GameObject::SendApplicationPause(bool paused) {
    ForEachComponent([&](Component& c) {
        if (c._awoken && !c._destroyed) {
            c.OnApplicationPause(paused);
        }
    });
}

void GameObject::SendApplicationQuit() {
    ForEachComponent([&](Component& c) {
        if (c._awoken && !c._destroyed) {
            c.OnApplicationQuit();
        }
    });
}

} // namespace engine
