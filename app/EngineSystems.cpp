/*
 * Binds its systems to one runtime at a time. Attach drops the previous runtime first, and Detach
 * undoes the steps in reverse. The destructor detaches too, so a runtime still attached must be
 * alive then.
 */
#include "EngineSystems.h"

#include "engine/core/Runtime.h"

namespace app {

EngineSystems::EngineSystems(const EngineSystemsSettings& settings)
    : _physicsSettings(settings.physics), _input(settings.input), _ui(settings.ui),
      _audio(settings.audio), _pump(_input) {
    _ui.SetInputPump([this](engine::ui::UiSystem& ui) { _pump(ui); });
}

EngineSystems::~EngineSystems() {
    Detach();
    // The callback captures this and uses _pump, which is destroyed before _ui.
    _ui.SetInputPump({});
}

void EngineSystems::Attach(engine::Runtime& runtime) {
    Detach();
    _runtime = &runtime;
    runtime.AddSystem(_input);
    runtime.AddSystem(_ui);
    runtime.AddSystem(_audio);
    runtime.AddSystem(_animation);
    _physics = std::make_unique<engine::PhysicsWorld>(runtime, _physicsSettings);
}

void EngineSystems::Detach() {
    if (_runtime == nullptr) {
        return;
    }
    _physics.reset();
    _runtime->RemoveSystem(_animation);
    _runtime->RemoveSystem(_audio);
    _runtime->RemoveSystem(_ui);
    _runtime->RemoveSystem(_input);
    _runtime = nullptr;
}

} // namespace app
