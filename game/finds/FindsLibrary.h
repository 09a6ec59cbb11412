#pragma once
// Owns, for the life of the game scene, the rare finds' assets the designer file describes
// (coin bags, buried chests) and the level's rare-find map over them and the power-ups, and
// the wheel's entries (the first shovel band: one card per unit of ratio).
#include "engine/core/Component.h"
#include "game/digging/ShovelIncreaseStatSO.h"
#include "game/finds/ChestKindSO.h"
#include "game/finds/CoinDataSO.h"
#include "game/finds/RareMapDataSO.h"

#include <memory>
#include <vector>

namespace game {

class PowerupLibrary;
struct RareFindsData;

class FindsLibrary : public engine::Component {
public:
    // The names must resolve (RareFindsData::Load checked them); one that does not leaves
    // its find without an asset.
    FindsLibrary(const RareFindsData& data, const PowerupLibrary* powerups);

    std::vector<std::unique_ptr<CoinDataSO>> m_coins;
    std::vector<std::unique_ptr<ChestKindSO>> m_chests;
    RareMapDataSO m_map;
    std::vector<ShovelRatio> m_wheel;
};

} // namespace game
