#pragma once
// What every dig tool shares: the layer masks its rays and queries use, the battery and
// the terrain that receives the dig requests. One component on the player's tool rig;
// each tool points at it.
#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"

namespace engine::terrain {
class Terrain;
}

namespace game {

class EnergyScript;

struct DigLayers {
    engine::LayerMask pickable; // loose things the pickup ray collects (ores, finds)
    engine::LayerMask ground;   // diggable ground (the terrain's chunk colliders)
    engine::LayerMask item;     // ore colliders a finished dig activates
    engine::LayerMask blocking; // surfaces that stop a dig (tables, walls, bedrock props)
};

class DigToolInfo : public engine::Component {
public:
    // The combined masks are computed here, once: later changes to the four layer fields
    // need RecomputeMasks().
    explicit DigToolInfo(const DigLayers& layers = {}, EnergyScript* energy = nullptr,
                         engine::terrain::Terrain* terrain = nullptr);

    EnergyScript* m_energyScript = nullptr; // the battery; may be null (tests, menus)
    engine::LayerMask m_pickableLayer;
    engine::LayerMask m_combinedPickLayer; // pickable | ground
    engine::LayerMask m_combinedDigLayer;  // ground | blocking
    engine::LayerMask m_groundLayer;
    engine::LayerMask m_itemLayer;
    engine::LayerMask m_blockingLayer;
    engine::terrain::Terrain* m_terrainRuntime = nullptr; // receives the dig requests

    void RecomputeMasks();
};

} // namespace game
