#pragma once
// A vein of ore in the ground around its object: the terrain shader streaks the ground within
// `radius` with `color`, so a wall dug close to an ore shows it coming. The renderer uses the
// veins nearest the camera (Renderer::MAX_TERRAIN_VEINS at once).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class TerrainVein : public Component {
public:
    TerrainVein() = default;
    TerrainVein(const Color& veinColor, float veinRadius) : color(veinColor), radius(veinRadius) {}

    Color color{0.8f, 0.6f, 0.3f, 1.0f}; // linear
    float radius = 1.4f;                 // metres from the object where the streaks fade out

    [[nodiscard]] static const std::vector<TerrainVein*>& all();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
