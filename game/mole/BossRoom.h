#pragma once
// The boss room's chamber: hollowed out of the rock the first time the room is switched on,
// with its own wall texture, so nothing of it shows to a player who digs past before finding
// the entrance. The carved ground is saved like any dig; a later game that finds the chamber
// already open digs nothing new there.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::terrain {
class Terrain;
}

namespace game {

class BossRoom : public engine::Component {
public:
    engine::terrain::Terrain* m_terrain = nullptr; // null: nothing is carved
    engine::Vec3 m_size{12.0f, 8.0f, 12.0f};       // metres, full edge lengths about the object
    int m_textureIndex = 6;                        // of the chamber's new walls

    // Digs requested for the chamber so far (0 until the room is first switched on).
    [[nodiscard]] int digsSent() const { return _digsSent; }
    [[nodiscard]] bool carved() const { return _carved; }

protected:
    void OnEnable() override;

private:
    bool _carved = false;
    int _digsSent = 0;
};

} // namespace game
