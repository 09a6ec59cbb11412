/*
 * Scales the light's intensity every late update by depth below m_surfaceY: with the default 8 m
 * fade, 2 m down gives a quarter of m_intensity.
 */
#include "game/scenes/PlayerGlowLight.h"

#include "engine/core/GameObject.h"
#include "engine/render/PointLight.h"

#include <algorithm>

namespace game {

void PlayerGlowLight::LateUpdate() {
    if (m_light == nullptr) {
        return;
    }
    const float depth = m_surfaceY - transform().position().y;
    const float share = std::clamp(depth / std::max(m_fullDepth, 0.01f), 0.0f, 1.0f);
    m_light->intensity = m_intensity * share;
}

} // namespace game
