#pragma once
// A part of the engine that the frame loop drives (physics, terrain hand-over, tweens,
// rendering, the store's write-back). Each hook runs for every system in registration order.
namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Before any game code of the frame: take finished background work.
    virtual void OnFrameStart() {}
    // After the behaviours' FixedUpdate of one step.
    virtual void OnFixedStep(float /*fixedDeltaSeconds*/) {}
    // After the behaviours' Update, before routines resume.
    virtual void OnUpdate(float /*deltaSeconds*/, float /*unscaledDeltaSeconds*/) {}
    // After LateUpdate: drawing.
    virtual void OnRender() {}
    // After end-of-frame routines and destruction.
    virtual void OnFrameEnd() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
};

} // namespace engine
