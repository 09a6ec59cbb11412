#pragma once
// The ground probe of the game scene: the diggable terrain's own field. Registers itself as
// the probe while it is enabled.
#include "engine/core/Component.h"
#include "game/ores/IGroundProbe.h"

namespace engine::terrain {
class Terrain;
}

namespace game {

class TerrainGroundProbe : public engine::Component, public IGroundProbe {
public:
    // `terrain` must outlive this component (the session owns both and ends the scene first).
    explicit TerrainGroundProbe(const engine::terrain::Terrain& terrain) : _terrain(&terrain) {}

    [[nodiscard]] bool TouchesGround(const engine::Vec3& centre, float radius) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const engine::terrain::Terrain* _terrain;
};

} // namespace game
