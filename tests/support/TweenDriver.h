#pragma once
// Feeds the tweens the frame's game and real time, as the game session does.
#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenRunner.h"

namespace testsupport {

class TweenDriver final : public engine::EngineSystem {
public:
    explicit TweenDriver(engine::TweenRunner& tweens) : _tweens(tweens) {}
    void OnUpdate(float dt, float unscaledDt) override { _tweens.Update(dt, unscaledDt); }

private:
    engine::TweenRunner& _tweens;
};

} // namespace testsupport
