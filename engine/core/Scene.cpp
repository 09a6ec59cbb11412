#include "engine/core/Scene.h"

#include "engine/core/Prefab.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string sceneName, bool activated)
    : _name(std::move(sceneName)), _activated(activated) {}

Scene::~Scene() {
    DestroyAll();
}

GameObject& Scene::CreateObject(std::string objectName, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
    GameObject& object = *_objects.back();
    if (parent != nullptr) {
        object.transform().SetParent(parent, false);
    }
    return object;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    GameObject& object = CreateObject(prefab.name, parent);
    if (prefab.build) {
        prefab.build(object);
    }
    return object;
}

GameObject* Scene::Find(const std::string& objectName) const {
    for (const auto& o : _objects) {
        if (o->name == objectName && !o->isDestroyPending()) {
            return o.get();
        }
    }
    return nullptr;
}

void Scene::Activate() {
    if (_activated) {
        return;
    }
    _activated = true;
    // Index loop: waking objects may create more, which wake as they are made.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        GameObject& o = *_objects[i];
        const bool live = o.IsLive();
        for (std::size_t c = 0; c < o.components().size(); ++c) {
            o.components()[c]->Refresh(live);
        }
    }
}

void Scene::QueueStart(Component& component) {
    _startQueue.emplace_back(&component);
}

void Scene::RunStarts() {
    // Starts may queue more starts (objects made in Start); run until none is left.
    std::size_t i = 0;
    while (i < _startQueue.size()) {
        Component* c = _startQueue[i].Get();
        ++i;
        if (c != nullptr) {
            c->RunStart();
        }
    }
    _startQueue.clear();
}

template <typename F> void Scene::ForEachLiveComponent(unsigned char hook, F&& f) {
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        GameObject& o = *_objects[i];
        if ((o._quietHooks & hook) != 0) {
            continue;
        }
        // The object turns quiet for this hook once every live component is known to leave
        // it empty; one live but not started yet keeps it loud, and one that turns live
        // later wakes it (Component::Refresh). Pooled and hidden objects stay quiet.
        bool allQuiet = true;
        for (std::size_t c = 0; c < o.components().size(); ++c) {
            Component& component = *o.components()[c];
            if ((component._quietHooks & hook) != 0 || component._destroyed || !component._live) {
                continue;
            }
            if (!component._started) {
                allQuiet = false;
                continue;
            }
            f(component);
            allQuiet = allQuiet && (component._quietHooks & hook) != 0;
        }
        if (allQuiet && i < _objects.size() && _objects[i].get() == &o) {
            o._quietHooks |= hook;
        }
    }
}

void Scene::RunFixedUpdate() {
    ForEachLiveComponent(Component::QUIET_FIXED_UPDATE, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    ForEachLiveComponent(Component::QUIET_UPDATE, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    ForEachLiveComponent(Component::QUIET_LATE_UPDATE, [](Component& c) { c.LateUpdate(); });
}

void Scene::SendApplicationPause(bool paused) {
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        _objects[i]->SendApplicationPause(paused);
    }
}

void Scene::SendApplicationQuit() {
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        _objects[i]->SendApplicationQuit();
    }
}

void Scene::QueueDestroy(GameObject& object) {
    if (!object.isDestroyPending()) {
        object.MarkDestroyPending();
        _destroyQueue.emplace_back(&object);
    }
}

void Scene::QueueDestroy(Component& component) {
    _componentDestroyQueue.emplace_back(&component);
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; loop until the queues are empty.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(_componentDestroyQueue);
        for (auto& ref : components) {
            if (Component* c = ref.Get()) {
                c->RunDestroy();
                c->gameObject().RemoveDestroyedComponents();
            }
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(_destroyQueue);
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get()) {
                o->RunDestroy();
            }
        }
        // Free children before parents so no transform outlives the one it points to.
        for (std::size_t i = _objects.size(); i-- > 0;) {
            if (_objects[i]->isDestroyPending()) {
                _objects[i]->transform().SetParent(nullptr, true);
            }
        }
        std::erase_if(_objects,
                      [](const std::unique_ptr<GameObject>& o) { return o->isDestroyPending(); });
    }
}

void Scene::DestroyAll() {
    for (auto& o : _objects) {
        if (o->transform().parent() == nullptr) {
            QueueDestroy(*o);
        }
    }
    FlushDestroyed();
}

void Scene::TransferRoot(GameObject& root, Scene& target) {
    if (&target == this || root.transform().parent() != nullptr) {
        return;
    }
    std::vector<std::unique_ptr<GameObject>> moving;
    for (auto& o : _objects) {
        if (o && o->transform().IsChildOf(root.transform())) {
            o->MoveToScene(target);
            moving.push_back(std::move(o));
        }
    }
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
    for (auto& o : moving) {
        target._objects.push_back(std::move(o));
    }
}

} // namespace engine
