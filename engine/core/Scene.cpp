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
    _Adopt(object);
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

// Returns the first match in list order, inactive objects included; one waiting for destruction is
// passed over.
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
    // Over a copy: waking objects may create more (which wake as they are made) or move
    // some to another scene (which wakes them there, if it is active).
    std::vector<Ref<GameObject>> waking;
    waking.reserve(_objects.size());
    for (const auto& o : _objects) {
        waking.emplace_back(o.get());
    }
    for (const Ref<GameObject>& ref : waking) {
        GameObject* o = ref.Get();
        if (o == nullptr || &o->scene() != this) {
            continue;
        }
        const bool live = o->IsLive();
        for (std::size_t c = 0; c < o->components().size(); ++c) {
            o->components()[c]->Refresh(live);
        }
    }
}

void Scene::QueueStart(Component& component) {
    _startQueue.emplace_back(&component);
}

void Scene::RunStarts() {
    // Starts may queue more starts (objects made in Start); run until none is left.
    std::size_t i = 0;
    // The size is read anew each round: if a single entry queues another, i goes from 0 to 1 and
    // both run before the clear.
    while (i < _startQueue.size()) {
        Component* c = _startQueue[i].Get();
        ++i;
        if (c != nullptr) {
            c->RunStart();
        }
    }
    _startQueue.clear();
}

namespace {

constexpr unsigned char HookBit(int hook) {
    return static_cast<unsigned char>(1u << hook);
}

} // namespace

void Scene::_Adopt(GameObject& object) {
    object._sceneOrder = _nextOrder++;
    object._listedHooks = 0;
    ListHooks(object);
}

void Scene::ListHooks(GameObject& object) {
    for (int h = 0; h < HOOKS; ++h) {
        const unsigned char bit = HookBit(h);
        if ((object._quietHooks & bit) != 0 || (object._listedHooks & bit) != 0) {
            continue;
        }
        object._listedHooks |= bit;
        std::vector<GameObject*>& list = _hookLists[h];
        // Mostly a new object, the last in creation order.
        std::size_t at = list.size();
        while (at > 0 &&
               (list[at - 1] == nullptr || list[at - 1]->_sceneOrder > object._sceneOrder)) {
            --at;
        }
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), &object);
        // One put back before the running pass's position is not visited again in it.
        if (_hookRunning[h] && at <= _hookCursor[h]) {
            ++_hookCursor[h];
        }
    }
}

template <typename Pred> void Scene::_Unlist(Pred gone) {
    for (int h = 0; h < HOOKS; ++h) {
        const unsigned char bit = HookBit(h);
        for (GameObject*& o : _hookLists[h]) {
            if (o != nullptr && gone(*o)) {
                o->_listedHooks &= static_cast<unsigned char>(~bit);
                o = nullptr;
            }
        }
        if (!_hookRunning[h]) {
            std::erase(_hookLists[h], nullptr);
        }
    }
}

template <typename F> void Scene::ForEachLiveComponent(int hook, F&& f) {
    const unsigned char bit = HookBit(hook);
    std::vector<GameObject*>& list = _hookLists[hook];
    _hookRunning[hook] = true;
    // Index loop: objects made or woken during the pass join the list as they come.
    for (std::size_t& i = _hookCursor[hook]; i < list.size(); ++i) {
        GameObject* object = list[i];
        if (object == nullptr || (object->_quietHooks & bit) != 0) {
            continue;
        }
        GameObject& o = *object;
        // The object turns quiet for this hook once every live component is known to leave
        // it empty; one live but not started yet keeps it loud, and one that turns live
        // later wakes it (Component::Refresh). Pooled and hidden objects stay quiet.
        bool allQuiet = true;
        for (std::size_t c = 0; c < o.components().size(); ++c) {
            Component& component = *o.components()[c];
            if ((component._quietHooks & bit) != 0 || component._destroyed || !component._live) {
                continue;
            }
            if (!component._started) {
                allQuiet = false;
                continue;
            }
            f(component);
            allQuiet = allQuiet && (component._quietHooks & bit) != 0;
        }
        if (allQuiet && i < list.size() && list[i] == &o) {
            o._quietHooks |= bit;
        }
    }
    _hookCursor[hook] = 0;
    _hookRunning[hook] = false;
    std::erase_if(list, [bit](GameObject* o) {
        if (o == nullptr) {
            return true;
        }
        if ((o->_quietHooks & bit) != 0) {
            o->_listedHooks &= static_cast<unsigned char>(~bit);
            return true;
        }
        return false;
    });
}

void Scene::RunFixedUpdate() {
    ForEachLiveComponent(1, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    ForEachLiveComponent(0, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    ForEachLiveComponent(2, [](Component& c) { c.LateUpdate(); });
}

void Scene::SendApplicationPause(bool paused) {
    // The size is checked on each round, so an object created by a callback is sent the message
    // too.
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
        _Unlist([](const GameObject& o) { return o.isDestroyPending(); });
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
        // Only roots are queued; their descendants are left to the destruction of the root.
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
    _Unlist([this](const GameObject& o) { return &o.scene() != this; });
    // Starts queued here belong to the target now, where they run in the order queued.
    // Left empty rather than erased: this scene's starts may be running.
    for (Ref<Component>& ref : _startQueue) {
        Component* c = ref.Get();
        if (c != nullptr && &c->gameObject().scene() == &target) {
            target._startQueue.push_back(ref);
            ref = Ref<Component>();
        }
    }
    for (auto& o : moving) {
        target._objects.push_back(std::move(o));
        target._Adopt(*target._objects.back());
    }
    // Into an activated scene the objects wake now: out of a scene still loading (or one
    // being activated, which moves on past them) nothing else would wake them.
    if (target._activated) {
        root.RefreshHierarchy();
    }
}

} // namespace engine
