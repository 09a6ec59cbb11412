/*
 * Poses two shells and a light from the clock alone, so each frame overwrites the last and no
 * error builds up; only the light's starting intensity is remembered.
 */
#include "game/scenes/HazardMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/PointLight.h"

#include <cmath>

namespace game {

void HazardMotion::Start() {
    if (m_light != nullptr) {
        _baseIntensity = m_light->intensity;
    }
}

void HazardMotion::Update() {
    const float t = engine::Time::time() + m_phase;
    if (m_outer != nullptr) {
        m_outer->SetLocalEulerAngles({7.0f * std::sin(0.3f * t), m_turnSpeed * t, 0.0f});
    }
    if (m_inner != nullptr) {
        m_inner->SetLocalEulerAngles({0.0f, -1.7f * m_turnSpeed * t, 9.0f * std::sin(0.23f * t)});
        const float swell = 1.0f + m_breathe * std::sin(0.9f * t);
        m_inner->SetLocalScale(engine::Vec3(swell));
    }
    if (m_light != nullptr) {
        // Two unrelated waves: a wavering that never repeats exactly.
        const float waver = 0.6f * std::sin(7.3f * t) + 0.4f * std::sin(2.9f * t + 1.3f);
        // The waver stays within -1 and 1 because its weights add up to 1: with a flicker of 0.18,
        // a light of 9 moves between 7.38 and 10.62.
        m_light->intensity = _baseIntensity * (1.0f + m_flicker * waver);
    }
}

} // namespace game
