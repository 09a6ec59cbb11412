/*
 * Builds the text of the generated map from the data files, or says why it cannot. BuildMapText
 * drives the work: it loads the design, the ore settings for the map's size and the power-up
 * names, runs Check, and only then calls Generate. Check gathers its findings as lines of text,
 * names first and worth second, and an empty string means the design passed. Generate checks
 * nothing itself, and its random numbers all start from design.seed.
 */
#include "game/finds/RareMapBuilder.h"

#include "engine/data/DataReader.h"
#include "game/ores/OreAssetLoader.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

namespace {

// What a find of the band gives on average, over every roll the generation can draw (so
// the last entry counts one roll fewer than its ratio); `worth` maps an id to its worth.
template <class Worth> double MeanWorth(const RareBand& band, Worth worth) {
    const int w = RareMapGeneration::TotalWeight(band);
    // A lone entry of ratio 1 has w = 1 and would leave no rolls; max keeps one, which also avoids
    // a division by zero.
    const int rolls = std::max(1, w - 1);
    // With ratios 3 and 2 and worths 10 and 50, w is 5 and the rolls are 1 to 4: three give 10 and
    // one gives 50, so the mean is 80 / 4 = 20, not the 26 that the plain ratios suggest.
    double sum = 0.0;
    for (int d = 1; d <= rolls; ++d) {
        const int k = RareMapGeneration::PickEntry(band, d);
        sum += worth(band.rareRatio[static_cast<std::size_t>(k)].type);
    }
    return sum / rolls;
}

template <class Exists>
void CheckNames(const std::vector<RareBand>& bands, const char* key, const char* what,
                const std::string& source, Exists exists, std::string& out) {
    // Goes on after a bad name, so one run lists them all. Callers cut the text at its newlines,
    // so each problem must stay on one line and end in one.
    for (std::size_t b = 0; b < bands.size(); ++b) {
        for (std::size_t e = 0; e < bands[b].rareRatio.size(); ++e) {
            const std::string& type = bands[b].rareRatio[e].type;
            if (!exists(type)) {
                out += fmt::format("{}: {}[{}].rareRatio[{}].type: expected {}, got \"{}\"\n",
                                   source, key, b, e, what, type);
            }
        }
    }
}

template <class Worth>
void CheckDeeperWorthMore(const std::vector<RareBand>& bands, const char* key,
                          const std::string& source, Worth worth, std::string& out) {
    // Each band is compared with its direct neighbour above: a mean of 20 followed by 20 passes,
    // 20 followed by 15 is reported.
    for (std::size_t b = 1; b < bands.size(); ++b) {
        const double shallow = MeanWorth(bands[b - 1], worth);
        const double deep = MeanWorth(bands[b], worth);
        if (deep < shallow) {
            out += fmt::format("{}: {}[{}]: expected a band worth at least the one above it "
                               "({:.1f} on average), got {:.1f}\n",
                               source, key, b, shallow, deep);
        }
    }
}

std::vector<RareMapEntry> Entries(const std::vector<RareDraw>& draws,
                                  const std::vector<RareBand>& bands) {
    std::vector<RareMapEntry> out;
    out.reserve(draws.size());
    for (const RareDraw& d : draws) {
        // Draws without an asset are dropped, so the map can hold fewer finds than were drawn.
        if (d.entry < 0) {
            continue;
        }
        const RareBand& band = bands[static_cast<std::size_t>(d.band)];
        out.push_back({band.rareRatio[static_cast<std::size_t>(d.entry)].type, d.position});
    }
    return out;
}

} // namespace

RareAssetPaths RareAssetPaths::UnderRoot(const std::filesystem::path& root) {
    RareAssetPaths p;
    // The root counts only for relative paths: operator/ discards the left side when the right one
    // is absolute.
    p.m_design = root / p.m_design;
    p.m_oreSettings = root / p.m_oreSettings;
    p.m_digging = root / p.m_digging;
    p.m_map = root / p.m_map;
    return p;
}

std::string RareMapBuilder::Check(const RareFindsDesign& design,
                                  const std::vector<std::string>& powerupNames,
                                  const std::string& source) {
    std::string out;
    CheckNames(
        design.shovelBands, "shovelBands", "a power-up of the digging tuning", source,
        [&](const std::string& id) {
            return std::find(powerupNames.begin(), powerupNames.end(), id) != powerupNames.end();
        },
        out);
    CheckNames(
        design.coinBands, "coinBands", "a coin bag of \"coins\"", source,
        [&](const std::string& id) { return design.FindCoin(id) != nullptr; }, out);
    CheckNames(
        design.chestBands, "chestBands", "a chest of \"chests\"", source,
        [&](const std::string& id) { return design.FindChest(id) != nullptr; }, out);
    if (!out.empty()) {
        return out; // worth needs every name to resolve
    }
    CheckDeeperWorthMore(
        design.coinBands, "coinBands", source,
        [&](const std::string& id) { return static_cast<double>(design.FindCoin(id)->value); },
        out);
    // Only money counts as worth, so a deeper band with more lamps and dynamite but less money on
    // average is still reported.
    CheckDeeperWorthMore(
        design.chestBands, "chestBands", source,
        [&](const std::string& id) { return static_cast<double>(design.FindChest(id)->money); },
        out);
    return out;
}

RareMapFile RareMapBuilder::Generate(const RareFindsDesign& design, const engine::IVec3& mapSize) {
    RareMapFile map;
    map.seed = design.seed;
    // One random sequence runs through shovels, coins and chests in that order. A change to the
    // shovel bands or amount can therefore move the coins and chests too, and swapping the calls
    // can give a different map.
    Pcg32 rng(design.seed);
    map.shovels = Entries(RareMapGeneration::Generate(design.shovelBands, design.floors, mapSize,
                                                      design.shovelAmount, rng),
                          design.shovelBands);
    map.coins = Entries(RareMapGeneration::Generate(design.coinBands, design.floors, mapSize,
                                                    design.coinAmount, rng),
                        design.coinBands);
    map.chests = Entries(RareMapGeneration::Generate(design.chestBands, design.floors, mapSize,
                                                     design.chestAmount, rng),
                         design.chestBands);
    return map;
}

std::optional<std::vector<std::string>>
RareMapBuilder::LoadPowerupNames(const std::filesystem::path& path, std::string& error) {
    engine::data::DataReader reader(path.string());
    engine::data::Json doc;
    if (!reader.Load(path, doc)) {
        error = reader.error();
        return std::nullopt;
    }
    const auto powerups = doc.find("powerups");
    // The order matters: each test makes the next one valid, since find may return end() and
    // ["list"] may be read only once the key is known to exist.
    if (powerups == doc.end() || !powerups->is_object() || !powerups->contains("list") ||
        !(*powerups)["list"].is_array()) {
        error = fmt::format("{}: powerups.list: expected the list of power-ups", path.string());
        return std::nullopt;
    }
    std::vector<std::string> names;
    const auto& list = (*powerups)["list"];
    // An empty list is no error here; Check would then refuse each shovel name.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_object() || !list[i].contains("name") || !list[i]["name"].is_string()) {
            error = fmt::format("{}: powerups.list[{}].name: expected a name", path.string(), i);
            return std::nullopt;
        }
        names.push_back(list[i]["name"].get<std::string>());
    }
    return names;
}

std::optional<std::string> RareMapBuilder::BuildMapText(const RareAssetPaths& paths,
                                                        std::string& error) {
    auto design = RareFindsDesign::Load(paths.m_design, error);
    if (!design) {
        return std::nullopt;
    }
    auto settings = OreAssetLoader::LoadOreGeneratorSettings(paths.m_oreSettings);
    if (!settings) {
        error = settings.error();
        return std::nullopt;
    }
    auto names = LoadPowerupNames(paths.m_digging, error);
    if (!names) {
        return std::nullopt;
    }
    // Hands on the whole list of problems, where RareFindsData::Load keeps just the first.
    if (std::string problems = Check(*design, *names, paths.m_design.string()); !problems.empty()) {
        problems.pop_back(); // the last newline
        error = std::move(problems);
        return std::nullopt;
    }
    return Generate(*design, settings.value().m_mapSize).ToText();
}

} // namespace game
