#pragma once
// The scenes of the run: a persistent scene for objects that survive loads, and the scene
// loaded last. A load builds the new scene in steps over several frames (its progress climbs
// to 0.9), holds there until activation is allowed, then unloads the old scene and wakes the
// new one.
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SceneDefinition {
    std::string name;
    // Run one per frame while loading; together they create the scene's objects.
    std::vector<std::function<void(Scene&)>> steps;
};

class SceneLoadOperation {
public:
    // 0..0.9 while building, 0.9 while held back, 1 once active.
    [[nodiscard]] float progress() const { return _progress; }
    [[nodiscard]] bool isDone() const { return _done; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    SceneDefinition _definition;
    std::unique_ptr<Scene> _scene;
    std::size_t _nextStep = 0;
    float _progress = 0.0f;
    bool _done = false;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Instance();

    [[nodiscard]] Scene& persistent() { return *_persistent; }
    // The scene new objects go to by default; the persistent scene before any load.
    [[nodiscard]] Scene& activeScene() { return _active ? *_active : *_persistent; }

    // Builds and activates at once.
    Scene& LoadScene(SceneDefinition definition);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(SceneDefinition definition);
    // The object (a root) and its children survive later loads.
    void DontDestroyOnLoad(GameObject& root);
    void UnloadActiveScene();

    // Frame loop.
    void AdvanceLoads();
    template <typename F> void ForEachScene(F&& f) {
        f(*_persistent);
        if (_active) {
            f(*_active);
        }
    }

private:
    void ActivateLoaded(SceneLoadOperation& op);

    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::vector<std::shared_ptr<SceneLoadOperation>> _loads;
};

} // namespace engine
