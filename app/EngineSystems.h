#pragma once
// The engine systems a run of the game registers with its runtime, in frame order: input
// first (it fixes the frame's keys and touches), then the UI (whose pump reads them), audio,
// animation, and the physics world.
//
// Lifetimes: create this before the game session, so that the UI and audio systems exist
// when the scene's canvases and sources are enabled and outlive them when the runtime ends;
// Attach after the session, and Detach before the session ends (the physics world must end
// before its runtime).
#include "UiInputPump.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/UiSystem.h"

#include <memory>

namespace engine {
class Runtime;
}

namespace app {

struct EngineSystemsSettings {
    engine::InputSettings input;
    engine::ui::UiSystemSettings ui;
    engine::AudioSettings audio;
    engine::PhysicsSettings physics;
};

class EngineSystems {
public:
    explicit EngineSystems(const EngineSystemsSettings& settings = {});
    ~EngineSystems();
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

    void Attach(engine::Runtime& runtime);
    void Detach();

    [[nodiscard]] engine::InputSystem& input() { return _input; }
    [[nodiscard]] engine::ui::UiSystem& ui() { return _ui; }
    [[nodiscard]] engine::AudioSystem& audio() { return _audio; }
    // Null while detached.
    [[nodiscard]] engine::PhysicsWorld* physics() { return _physics.get(); }

private:
    engine::PhysicsSettings _physicsSettings;
    engine::InputSystem _input;
    engine::ui::UiSystem _ui;
    engine::AudioSystem _audio;
    engine::AnimationSystem _animation;
    UiInputPump _pump;
    std::unique_ptr<engine::PhysicsWorld> _physics;
    engine::Runtime* _runtime = nullptr;
};

} // namespace app
