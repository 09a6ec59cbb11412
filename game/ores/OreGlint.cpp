/*
 * Writes each type's current glow into its shared material, using one time value for all types and
 * skipping types without a material.
 */
#include "game/ores/OreGlint.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace game {

void OreGlint::Update() {
    const double now = engine::Time::time();
    for (int t = 0; t < ORE_TYPE_COUNT; ++t) {
        if (const auto& material = m_materials[static_cast<std::size_t>(t)]) {
            material->emission = OreLooks::GlowAt(static_cast<OreType>(t), m_settings, now);
        }
    }
}

} // namespace game
