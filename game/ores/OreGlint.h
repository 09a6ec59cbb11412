#pragma once
// Makes the ore materials glint: every frame each type's shared material takes its glow for
// the current game time (OreLooks::GlowAt), so every ore of the scene flares together with
// its kind at the cost of seven assignments a frame.
#include "engine/core/Behaviour.h"
#include "game/ores/OreLooks.h"
#include "game/ores/OreType.h"

#include <array>
#include <memory>

namespace game {

class OreGlint : public engine::Behaviour {
public:
    OreLookSettings m_settings;
    std::array<std::shared_ptr<engine::Material>, ORE_TYPE_COUNT> m_materials{}; // by type

protected:
    void Update() override;
};

} // namespace game
