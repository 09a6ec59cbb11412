#pragma once
// A developer's sampler of what touches a volume during one frame: each time it is switched
// on it clears its list, turns its trigger on, records every collider that enters (the same
// one may appear more than once) and at the end of that frame turns the trigger and itself
// off. The list is left for inspection; nothing in the game reads it.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class Collider;
}

namespace game {

class TriggerTester : public engine::Behaviour {
public:
    engine::Collider* m_triggerCollider = nullptr; // the volume to sample
    std::vector<engine::Collider*> m_colliders;    // seen during the last sample

protected:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine SampleRoutine();
};

} // namespace game
