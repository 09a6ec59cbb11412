#pragma once
// The designer file of the rare finds (data/assets/rare_finds.json): the floors the
// generation walks, how many finds of each kind a floor gets, the coin bag and buried chest
// kinds, and each kind's depth bands of weighted asset names. Shovel finds name the timed
// power-ups of data/tuning/digging.json. Plain data: the generator tool reads it too.
#include "engine/core/Math.h"
#include "game/finds/RareBand.h"
#include "game/finds/RareMapGeneration.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct RareCoinKind {
    std::string id;
    int value = 0; // money in the bag
};

struct RareChestKind {
    std::string id;
    int money = 0; // what opening it gives
    int lamps = 0;
    int dynamite = 0;
};

struct RareFindsDesign {
    std::uint64_t seed = 0;
    RareFloors floors;
    int shovelAmount = 0; // per floor
    int coinAmount = 0;
    int chestAmount = 0;
    std::vector<RareCoinKind> coins;
    std::vector<RareChestKind> chests;
    std::vector<RareBand> shovelBands; // shallow to deep
    std::vector<RareBand> coinBands;
    std::vector<RareBand> chestBands;

    [[nodiscard]] const RareCoinKind* FindCoin(std::string_view id) const;
    [[nodiscard]] const RareChestKind* FindChest(std::string_view id) const;

    static std::optional<RareFindsDesign> Parse(std::string_view text, std::string_view source,
                                                std::string& error);
    static std::optional<RareFindsDesign> Load(const std::filesystem::path& path,
                                               std::string& error);
};

} // namespace game
