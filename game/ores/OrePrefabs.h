#pragma once
// Templates of the pooled ore objects.
#include "engine/core/Prefab.h"
#include "game/ores/OreObjectSettings.h"

namespace game {

// An ore: a kinematic body with a solid sphere, a sensing sphere (off), a renderer whose
// mesh and material the generator sets at spawn, and the TestOre pick-up.
[[nodiscard]] engine::Prefab MakeOrePrefab(const OreObjectSettings& settings);

} // namespace game
