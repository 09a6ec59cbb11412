#pragma once
// The boss room's entrance volume. Every body that walks in switches the room on (the first
// time), swaps the calm music for the boss track (a loop already playing is left alone) and
// reports the entry to the analytics service.
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class BossTrigger : public engine::Behaviour {
public:
    static constexpr const char* JOIN_EVENT = "player_join_room_boss";

    engine::GameObject* m_bossLevel = nullptr; // the room, inactive until first entered

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
