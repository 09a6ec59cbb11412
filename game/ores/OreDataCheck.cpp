/*
 * Tests loaded ore data against the design rules and gathers every problem it finds as a sentence,
 * so one run shows a designer all that needs changing. The settings check looks at each axis, then
 * at the ore counts and the ground height. The preset check looks at each band, then at the depth
 * they reach together, and takes the map depth from the settings without checking it. Neither
 * changes the data.
 */
#include "game/ores/OreDataCheck.h"

#include "game/ores/OreMapGenerator.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr const char* AXES[3] = {"x", "y", "z"};
constexpr int MAX_CHUNK_SIZE = 10000; // metres; keeps chunk arithmetic far from overflow

} // namespace

std::vector<std::string> OreDataCheck::CheckGeneratorSettings(const OreGeneratorSettings& s) {
    std::vector<std::string> problems;
    for (int a = 0; a < 3; ++a) {
        const int size = s.m_chunkSize[a];
        const int map = s.m_mapSize[a];
        const float pad = s.m_chunkPadding[a];
        if (size <= 0 || size > MAX_CHUNK_SIZE) {
            problems.push_back(fmt::format("chunkSize.{} is {}; it must be 1 to {}", AXES[a], size,
                                           MAX_CHUNK_SIZE));
            // The remaining tests on this axis need a usable size; `map % size` with a size of 0
            // would be undefined.
            continue;
        }
        // A map of 35 with chunks of 7 passes; 36 leaves a remainder of 1 and is reported.
        if (map <= 0 || map % size != 0) {
            problems.push_back(
                fmt::format("mapSize.{} is {}; it must be a positive whole number of chunks of {}",
                            AXES[a], map, size));
        }
        // Both comparisons are negated so that a NaN padding is reported too. At size 7 a padding
        // of 3.5 fails, as the two margins would use up the whole chunk.
        if (!(pad >= 0.0f) || !(2.0f * pad < static_cast<float>(size))) {
            problems.push_back(
                fmt::format("chunkPadding.{} is {}; it must be at least 0 and less than half "
                            "the chunk size {}",
                            AXES[a], pad, size));
        }
    }
    if (s.m_numsOfOresPerChunk < 0) {
        problems.push_back(
            fmt::format("numsOfOresPerChunk is {}; it cannot be negative", s.m_numsOfOresPerChunk));
    }
    if (s.m_numOfGroundOres < 0) {
        problems.push_back(
            fmt::format("numOfGroundOres is {}; it cannot be negative", s.m_numOfGroundOres));
    }
    const float padY = s.m_chunkPadding.y;
    // The ground height plus the lower margin must not rise above the upper margin below y = 0.
    // With padding 0.5 the highest value allowed is -1; a height of -3 gives -2.5 against -0.5 and
    // passes.
    if (!(s.m_groundHeight + padY <= -padY)) {
        problems.push_back(
            fmt::format("groundHeight is {}; with chunkPadding.y {} it must be at most {} so the "
                        "ground ores have room",
                        s.m_groundHeight, padY, -2.0f * padY));
    }
    // The top layer runs from 0 down to minus the chunk height, so with chunks 10 high -3 passes
    // and -12 is reported.
    if (!(s.m_groundHeight >= -static_cast<float>(s.m_chunkSize.y))) {
        problems.push_back(
            fmt::format("groundHeight is {}; it must stay within the top layer (at least {}), or "
                        "ground ores would sit in a chunk that does not list them",
                        s.m_groundHeight, -s.m_chunkSize.y));
    }
    return problems;
}

std::vector<std::string> OreDataCheck::CheckSpawnPreset(const OreSpawnPreset& preset,
                                                        const OreGeneratorSettings& settings) {
    std::vector<std::string> problems;
    if (preset.neoPresets.empty()) {
        problems.emplace_back("neoPresets is empty; every ore would have no type");
        // Returns early because front() below needs at least one band.
        return problems;
    }
    for (std::size_t i = 0; i < preset.neoPresets.size(); ++i) {
        const NeoOrePreset& band = preset.neoPresets[i];
        const std::string name = fmt::format("neoPresets[{}] (depth {})", i, band.depth);
        // Equal depths count as a problem too. Each band is compared only with the one directly
        // before it.
        if (i > 0 && band.depth <= preset.neoPresets[i - 1].depth) {
            problems.push_back(
                fmt::format("{} is not deeper than the band before it ({}); it is never used", name,
                            preset.neoPresets[i - 1].depth));
        }
        if (band.oreRatio.empty()) {
            problems.push_back(fmt::format("{} has no ore entries", name));
            // Skips the sum test, which would only add a second message about a total of 0 for the
            // same empty band.
            continue;
        }
        if (band.oreRatio.size() > static_cast<std::size_t>(OreMapGenerator::MAX_WALKED_ENTRIES)) {
            problems.push_back(
                fmt::format("{} has {} entries; the roll never goes past the first {}", name,
                            band.oreRatio.size(), OreMapGenerator::MAX_WALKED_ENTRIES));
        }
        // Wider than the ratios, so that adding up large int values from a bad file does not
        // overflow.
        long long sum = 0;
        for (std::size_t k = 0; k < band.oreRatio.size(); ++k) {
            const NeoOreRatio& e = band.oreRatio[k];
            if (e.type == nullptr) {
                problems.push_back(fmt::format("{}.oreRatio[{}] has no ore type", name, k));
            }
            // Needed beside the sum test: 110 and -10 add up to 100 and would otherwise pass.
            if (e.ratio < 0) {
                problems.push_back(fmt::format("{}.oreRatio[{}].ratio is {}; it cannot be negative",
                                               name, k, e.ratio));
            }
            sum += e.ratio;
        }
        if (sum != 100) {
            problems.push_back(fmt::format("{}: the ratios add up to {}, not 100", name, sum));
        }
    }
    // The maximum over all bands, not the last band's depth, because a preset with bands out of
    // order still gets this far.
    int deepest = preset.neoPresets.front().depth;
    for (const NeoOrePreset& band : preset.neoPresets) {
        deepest = band.depth > deepest ? band.depth : deepest;
    }
    // A deepest band of 150 on a map 200 deep is reported, while a depth equal to the map's is
    // enough.
    if (deepest < settings.m_mapSize.y) {
        problems.push_back(
            fmt::format("the deepest band reaches depth {} but the map goes down to {}; ores "
                        "below {} would have no type",
                        deepest, settings.m_mapSize.y, deepest));
    }
    return problems;
}

} // namespace game
