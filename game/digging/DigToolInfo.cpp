/*
 * Stores the tools' shared references and derives the two ray masks from the layer fields.
 */
#include "game/digging/DigToolInfo.h"

namespace game {

DigToolInfo::DigToolInfo(const DigLayers& layers, EnergyScript* energy,
                         engine::terrain::Terrain* terrain)
    : m_energyScript(energy), m_pickableLayer(layers.pickable), m_groundLayer(layers.ground),
      m_itemLayer(layers.item), m_blockingLayer(layers.blocking), m_terrainRuntime(terrain) {
    // Must follow the initializer list, since the combined masks are built from the layers set
    // there.
    RecomputeMasks();
}

void DigToolInfo::RecomputeMasks() {
    m_combinedPickLayer = m_pickableLayer | m_groundLayer;
    m_combinedDigLayer = m_groundLayer | m_blockingLayer;
}

} // namespace game
