#pragma once
// The frame loop. One Runtime exists at a time (the game, a test, a benchmark); the static
// accessors of Time, SceneManager and the routines go through the current one.
//
// One frame (Step):
//   1. clocks advance; systems' OnFrameStart
//   2. scene loads advance; pending Starts
//   3. fixed steps (50 Hz): FixedUpdate, then systems' OnFixedStep (physics, triggers)
//   4. pending Starts; Update; systems' OnUpdate; routines resume
//   5. LateUpdate; systems' OnRender; end-of-frame routines
//   6. destroyed objects end; systems' OnFrameEnd
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <vector>

namespace engine {

class EngineSystem;

class Runtime {
public:
    explicit Runtime(const TimeSettings& settings = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    [[nodiscard]] SceneManager& scenes() { return _scenes; }
    [[nodiscard]] RoutineScheduler& routines() { return _routines; }

    // Systems are not owned; each must outlive its registration.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

    void Step(double realDeltaSeconds);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

private:
    template <typename F> void ForEachSystem(F&& f);

    RoutineScheduler _routines;
    SceneManager _scenes;
    std::vector<EngineSystem*> _systems;
    Runtime* _previous;
};

// Destruction is deferred to the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& root);
// Into `parent`'s scene, or the active scene when there is no parent.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

} // namespace engine
