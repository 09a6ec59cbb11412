/*
 * Runs the engine frame by frame and keeps a pointer to the Runtime in force, through which the
 * free functions below reach the scenes. Step advances the static clocks first, then passes
 * control through scenes, registered systems and routines in a fixed order. Objects destroyed
 * along the way are only queued, and Step ends them near its close.
 */
#include "engine/core/Runtime.h"

#include "engine/core/EngineSystem.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

// Remembers the Runtime it covers, so a nested one hands control back when it ends; nested
// Runtimes must therefore end in reverse order of creation.
Runtime::Runtime(const TimeSettings& settings) : _previous(g_current) {
    Time::Reset(settings);
    g_current = this;
}

Runtime::~Runtime() {
    // Objects end while g_current still names this Runtime, so code run by their destruction can
    // still call Current().
    _scenes.UnloadActiveScene();
    _scenes.persistent().DestroyAll();
    g_current = _previous;
}

Runtime& Runtime::Current() {
    if (g_current == nullptr) {
        std::fprintf(stderr, "engine: no Runtime exists\n");
        std::abort();
    }
    return *g_current;
}

bool Runtime::Exists() {
    return g_current != nullptr;
}

void Runtime::AddSystem(EngineSystem& system) {
    if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) {
        _systems.push_back(&system);
    }
}

void Runtime::RemoveSystem(EngineSystem& system) {
    std::erase(_systems, &system);
}

template <typename F> void Runtime::ForEachSystem(F&& f) {
    // Indexed because a callback may register a system and reallocate the vector; the newcomer is
    // then visited in this same pass.
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        f(*_systems[i]);
    }
}

void Runtime::Step(double realDeltaSeconds) {
    Time::BeginFrame(realDeltaSeconds);
    ForEachSystem([](EngineSystem& s) { s.OnFrameStart(); });

    _scenes.AdvanceLoads();
    _scenes.ForEachScene([](Scene& s) { s.RunStarts(); });

    // With 0.02 s steps, a first frame of 0.05 s runs two steps; the remaining 0.01 s carries over
    // to the next frame.
    while (Time::NextFixedStep()) {
        _scenes.ForEachScene([](Scene& s) { s.RunFixedUpdate(); });
        const float step = Time::fixedDeltaTime();
        ForEachSystem([step](EngineSystem& s) { s.OnFixedStep(step); });
    }
    Time::EndFixedSteps();

    // Components made during the fixed steps get their Start here, before their first Update.
    _scenes.ForEachScene([](Scene& s) { s.RunStarts(); });
    _scenes.ForEachScene([](Scene& s) { s.RunUpdate(); });
    // Read after the fixed loop: while a step runs, deltaTime() returns the fixed step instead.
    const float dt = Time::deltaTime();
    const float udt = Time::unscaledDeltaTime();
    ForEachSystem([dt, udt](EngineSystem& s) { s.OnUpdate(dt, udt); });
    _routines.ResumeAfterUpdate();

    _scenes.ForEachScene([](Scene& s) { s.RunLateUpdate(); });
    ForEachSystem([](EngineSystem& s) { s.OnRender(); });
    _routines.ResumeEndOfFrame();

    _scenes.ForEachScene([](Scene& s) { s.FlushDestroyed(); });
    ForEachSystem([](EngineSystem& s) { s.OnFrameEnd(); });
}

void Runtime::SendApplicationPause(bool paused) {
    _scenes.ForEachScene([paused](Scene& s) { s.SendApplicationPause(paused); });
    ForEachSystem([paused](EngineSystem& s) { s.OnApplicationPause(paused); });
}

void Runtime::SendApplicationQuit() {
    _scenes.ForEachScene([](Scene& s) { s.SendApplicationQuit(); });
    ForEachSystem([](EngineSystem& s) { s.OnApplicationQuit(); });
}

void Destroy(GameObject& object) {
    object.scene().QueueDestroy(object);
}

void Destroy(Component& component) {
    component.gameObject().scene().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject& root) {
    Runtime::Current().scenes().DontDestroyOnLoad(root);
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    Scene& scene = parent != nullptr ? parent->gameObject().scene()
                                     : Runtime::Current().scenes().activeScene();
    return scene.Instantiate(prefab, parent);
}

GameObject& CreateGameObject(std::string name, Transform* parent) {
    Scene& scene = parent != nullptr ? parent->gameObject().scene()
                                     : Runtime::Current().scenes().activeScene();
    return scene.CreateObject(std::move(name), parent);
}

} // namespace engine
