#pragma once
// Advances every active and enabled Animator once per frame, after the behaviours' Update
// (OnUpdate), on game time or real time as each animator's updateMode says.
#include "engine/core/EngineSystem.h"

namespace engine {

class AnimationSystem final : public EngineSystem {
public:
    void OnUpdate(float deltaSeconds, float unscaledDeltaSeconds) override;
};

} // namespace engine
