#pragma once
// The designer values of one ore object (data/tuning/ores.json, "ore").
#include "engine/physics/LayerMask.h"

namespace game {

struct OreObjectSettings {
    float m_launchForce = 2.0f; // newton-seconds of the upward throw
    float m_mass = 0.5f;        // kg
    float m_radius = 0.18f;     // metres: the solid sphere it rolls on once loose
    // Metres: the sensing volume, a little larger than the ore so that it is thrown only
    // once the dug cavity has cleared it all round.
    float m_senseRadius = 0.3f;
    float m_size = 0.4f;   // metres across, of the drawn mesh
    int m_itemLayer = 3;   // "Ore": where the tools' overlap query looks
    int m_pickupLayer = 4; // "Collectable": where the pick-up ray looks
    engine::LayerMask m_groundLayers = engine::LayerMask::Of(1); // "Ground"
};

} // namespace game
