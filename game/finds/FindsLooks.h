#pragma once
// The procedural looks and templates of the rare finds: the coin bag (a tied leather sack
// with a coin at its mouth), the shovel find (a power-up blade on a short haft, glowing so it
// reads in the dark) and, for the player's hand, the detector coil with its four level bars
// and the radar dish that turns while a detector reports.
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/ores/OreObjectSettings.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

// The coin bag pool's template: a buried collectable like an ore (same layers, body and
// sensing), with CoinBagCollectable and its look.
[[nodiscard]] engine::Prefab MakeCoinBagPrefab(const OreObjectSettings& settings);
// The shovel pool's template: a still pick-up on the pick-up layer (the ray takes it once no
// ground is in front), with ShovelCollectable; its first renderer is the blade the asset sets.
[[nodiscard]] engine::Prefab MakeShovelFindPrefab(const OreObjectSettings& settings);

struct CoilModel {
    engine::GameObject* root = nullptr;
    std::vector<engine::GameObject*> levels; // four bars, lowest first, hidden
    engine::GameObject* radar = nullptr;     // the dish, hidden
};
// The handheld detector under `view`, low on the left of the picture.
CoilModel BuildCoilModel(engine::Transform& view);

} // namespace game
