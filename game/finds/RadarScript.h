#pragma once
// The radar model on the player's tool, shared by the rare-find detector and the cave
// detector: shown while at least one of them reports something.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class RadarScript : public engine::Component {
public:
    engine::GameObject* m_radar = nullptr; // the model; hidden at rest
    int m_subbers = 0;                     // detectors reporting now

    // +1: a detector starts reporting; -1: it stops.
    void SetSubState(int m);
};

} // namespace game
