/*
 * Replaces the active scene by building the next one unactivated and swapping it in once its steps
 * have run. The synchronous load runs those steps in a loop; the other queues an operation that
 * AdvanceLoads works through from the front. Both end in ActivateLoaded, and the persistent scene
 * stays throughout.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

SceneManager::SceneManager() : _persistent(std::make_unique<Scene>("DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() {
    _loads.clear();
    _active.reset();
    _persistent.reset();
}

SceneManager& SceneManager::Instance() {
    return Runtime::Current().scenes();
}

Scene& SceneManager::LoadScene(SceneDefinition definition) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->_scene = std::make_unique<Scene>(definition.name, false);
    op->_definition = std::move(definition);
    for (auto& step : op->_definition.steps) {
        step(*op->_scene);
    }
    op->_nextStep = op->_definition.steps.size();
    ActivateLoaded(*op);
    return *_active;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(SceneDefinition definition) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->_scene = std::make_unique<Scene>(definition.name, false);
    op->_definition = std::move(definition);
    _loads.push_back(op);
    return op;
}

void SceneManager::AdvanceLoads() {
    if (_loads.empty()) {
        return;
    }
    // One load at a time, one step per frame, so the frame keeps its pace.
    auto op = _loads.front();
    // Three steps give progress 0.3, 0.6 and 0.9 over three calls; a fourth call activates.
    const std::size_t total = op->_definition.steps.size();
    if (op->_nextStep < total) {
        op->_definition.steps[op->_nextStep](*op->_scene);
        ++op->_nextStep;
        op->_progress = 0.9f * static_cast<float>(op->_nextStep) / static_cast<float>(total);
        return;
    }
    op->_progress = 0.9f;
    // A load held back here stays at the front, so loads queued behind it wait too.
    if (op->allowSceneActivation) {
        ActivateLoaded(*op);
        _loads.erase(_loads.begin());
    }
}

void SceneManager::ActivateLoaded(SceneLoadOperation& op) {
    UnloadActiveScene();
    // Set before Activate so that objects created while waking go to the new scene by default.
    _active = std::move(op._scene);
    _active->Activate();
    op._progress = 1.0f;
    op._done = true;
}

void SceneManager::UnloadActiveScene() {
    if (_active) {
        _active->DestroyAll();
        _active.reset();
    }
}

void SceneManager::DontDestroyOnLoad(GameObject& root) {
    Scene& from = root.scene();
    if (&from != _persistent.get()) {
        from.TransferRoot(root, *_persistent);
    }
}

} // namespace engine
