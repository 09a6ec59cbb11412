#pragma once
// A volume that puts whoever walks in at its destination (a way back up from the deep).
#include "engine/core/Component.h"

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace game {

class TeleportScript : public engine::Component {
public:
    engine::Transform* m_pos = nullptr; // the destination

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
