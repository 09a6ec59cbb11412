/*
 * Turns the designer's find data into live assets, then into the map and wheel entries that point
 * at them. The coin and chest assets have to be made first, because the map is built by looking
 * each type name up among them. Shovel finds are looked up in the power-up library instead, which
 * keeps ownership of them, so it must outlive these pointers.
 */
#include "game/finds/FindsLibrary.h"

#include "game/digging/PowerupLibrary.h"
#include "game/finds/RareFindsData.h"

#include <string_view>

namespace game {

namespace {

// The resolver turns a type name into an asset pointer, so one template serves shovels, coins and
// chests. An unresolved name keeps its entry and ratio with a null asset.
template <class Resolve>
std::vector<RarePreset> Presets(const std::vector<RareBand>& bands, Resolve resolve) {
    std::vector<RarePreset> out;
    for (const RareBand& band : bands) {
        RarePreset preset;
        preset.depth = band.depth;
        for (const RareBandEntry& e : band.rareRatio) {
            preset.rareRatio.push_back({resolve(e.type), e.ratio});
        }
        out.push_back(std::move(preset));
    }
    return out;
}

// Keeps the order of the entries and drops none, so a record's place in the list matches its place
// in the data.
template <class Resolve>
std::vector<RareData> List(const std::vector<RareMapEntry>& entries, Resolve resolve) {
    std::vector<RareData> out;
    out.reserve(entries.size());
    for (const RareMapEntry& e : entries) {
        out.push_back({e.position, 0, resolve(e.type)});
    }
    return out;
}

} // namespace

FindsLibrary::FindsLibrary(const RareFindsData& data, const PowerupLibrary* powerups) {
    for (const RareCoinKind& kind : data.design.coins) {
        auto coin = std::make_unique<CoinDataSO>();
        coin->m_id = kind.id;
        coin->m_value = kind.value;
        m_coins.push_back(std::move(coin));
    }
    for (const RareChestKind& kind : data.design.chests) {
        auto chest = std::make_unique<ChestKindSO>();
        chest->m_id = kind.id;
        chest->m_money = kind.money;
        chest->m_lamps = kind.lamps;
        chest->m_dynamite = kind.dynamite;
        m_chests.push_back(std::move(chest));
    }
    // Without a library every shovel name resolves to null. If names repeat, the first match wins.
    const auto shovel = [powerups](std::string_view id) -> const ShovelIncreaseStatSO* {
        if (powerups != nullptr) {
            for (const auto& asset : powerups->m_assets) {
                if (asset->m_name == id) {
                    return asset.get();
                }
            }
        }
        return nullptr;
    };
    // The returned pointer stays valid if the vector grows, since each asset has its own heap
    // allocation.
    const auto coin = [this](std::string_view id) -> const SpecialStatsSO* {
        for (const auto& c : m_coins) {
            if (c->m_id == id) {
                return c.get();
            }
        }
        return nullptr;
    };
    const auto chest = [this](std::string_view id) -> const SpecialStatsSO* {
        for (const auto& c : m_chests) {
            if (c->m_id == id) {
                return c.get();
            }
        }
        return nullptr;
    };
    m_map.m_shovelPresets = Presets(data.design.shovelBands, shovel);
    m_map.m_coinPresets = Presets(data.design.coinBands, coin);
    m_map.m_chestPresets = Presets(data.design.chestBands, chest);
    m_map.m_shovelList = List(data.map.shovels, shovel);
    m_map.m_coinList = List(data.map.coins, coin);
    m_map.m_chestList = List(data.map.chests, chest);
    // The wheel is made from the first (shallowest) shovel band.
    if (!data.design.shovelBands.empty()) {
        // Unlike the map, the wheel skips names that do not resolve: three entries with one
        // unknown give two wheel entries, their ratios unchanged.
        for (const RareBandEntry& e : data.design.shovelBands.front().rareRatio) {
            if (const ShovelIncreaseStatSO* asset = shovel(e.type)) {
                m_wheel.push_back({asset, e.ratio});
            }
        }
    }
}

} // namespace game
