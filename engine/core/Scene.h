#pragma once
// A scene owns its game objects and calls them in creation order, so a scene builder decides
// who is created (and so who wakes) first. Objects of a scene that is still loading wake
// only when the scene is activated.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Prefab;

class Scene {
public:
    Scene(std::string sceneName, bool activated);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] bool isActivated() const { return _activated; }

    GameObject& CreateObject(std::string objectName, Transform* parent = nullptr);
    // Makes an object from `prefab` under `parent`; it wakes at once if the scene is active.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    [[nodiscard]] GameObject* Find(const std::string& objectName) const;
    [[nodiscard]] std::size_t objectCount() const { return _objects.size(); }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const {
        return _objects;
    }

    // Wakes every object in creation order: Awake then OnEnable, object by object.
    void Activate();

    // Frame phases, called by the Runtime.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    void QueueStart(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    // Ends the objects destroyed this frame (OnDisable, OnDestroy) and frees them.
    void FlushDestroyed();
    // Ends every object now (scene unload).
    void DestroyAll();

    // Moves a root object and its children to another scene (used to survive scene loads).
    // Moved into an activated scene out of one still loading, they wake there at once.
    void TransferRoot(GameObject& root, Scene& target);

    // Engine internals: puts an object back on the lists of the per-frame hooks it may have
    // again (a component was added or turned live).
    void ListHooks(GameObject& object);

private:
    static constexpr int HOOKS = 3; // Update, FixedUpdate, LateUpdate
    template <typename F> void ForEachLiveComponent(int hook, F&& f);
    void _Adopt(GameObject& object);
    // Takes the objects `gone` says off every hook list.
    template <typename Pred> void _Unlist(Pred gone);

    std::string _name;
    bool _activated;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    // Per hook, the objects that may still have a component for it, in creation order: an
    // object whose components all leave the hook empty (or are not live) drops off its list,
    // so thousands of still objects cost nothing per frame. Entries of objects that left
    // during a pass are null until the pass ends.
    std::vector<GameObject*> _hookLists[HOOKS];
    std::size_t _hookCursor[HOOKS] = {};
    bool _hookRunning[HOOKS] = {};
    std::uint64_t _nextOrder = 0;
};

} // namespace engine
