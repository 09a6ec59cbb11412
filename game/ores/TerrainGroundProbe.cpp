/*
 * Forwards ground queries to the terrain and manages the shared Instance pointer.
 */
#include "game/ores/TerrainGroundProbe.h"

#include "engine/terrain/Terrain.h"

namespace game {

bool TerrainGroundProbe::TouchesGround(const engine::Vec3& centre, float radius) const {
    return _terrain->SphereTouchesSolid(centre, radius);
}

void TerrainGroundProbe::OnEnable() {
    Instance = this;
}

void TerrainGroundProbe::OnDisable() {
    // Leaves Instance alone if another probe has since replaced this one.
    if (Instance == this) {
        Instance = nullptr;
    }
}

} // namespace game
