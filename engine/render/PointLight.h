#pragma once
// A light that shines all around from its object's position and fades out by `range`: the
// lamps the player places, glowing props. The renderer uses the lights nearest the camera
// (Renderer::MAX_POINT_LIGHTS at once).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class PointLight : public Component {
public:
    PointLight() = default;
    PointLight(const Color& lightColor, float lightIntensity, float lightRange)
        : color(lightColor), intensity(lightIntensity), range(lightRange) {}

    Color color{1.0f, 0.75f, 0.45f, 1.0f}; // linear; a warm lamp by default
    float intensity = 2.0f;                // multiplier of colour
    float range = 10.0f;                   // metres; no light beyond

    [[nodiscard]] static const std::vector<PointLight*>& all();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
