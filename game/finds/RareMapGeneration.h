#pragma once
// The design-time generation of the rare finds, as plain functions over plain data: floor by
// floor from the top, `amount` finds per floor, each at a whole-metre x and z inside the map
// and a height inside its floor, with an asset drawn by weight from the band its floor's top
// falls in. The same inputs and seed give the same draws on every platform (Pcg32).
//
// Draw order per find: x, z, height, then the weight roll. A band whose weights sum to W
// draws d from 1 to W - 1 and walks its entries subtracting each weight, stopping at the first
// entry after which d is at most 0, or at the last; with weights 1 and 1 the first entry
// always wins. (The roll never reaches W: a band's last entry only wins by elimination.)
#include "engine/core/Math.h"
#include "game/ores/Pcg32.h"

#include <algorithm>
#include <vector>

namespace game {

struct RareFloors {
    float startingHeight = 4.0f; // metres below y = 0 of the first floor's top
    float floorHeight = 12.0f;   // metres
    int floorAmount = 16;
    // Metres: no find lies above this height (finds stay under the surface's skin).
    float currentHeight = -1.0f;
};

// One drawn find: where, and which entry of which band (entry -1: the band was empty).
struct RareDraw {
    engine::Vec3 position{0.0f};
    int band = 0;
    int entry = -1;
};

class RareMapGeneration {
public:
    // A whole number from lo to hiExclusive - 1 (lo when the range is empty).
    static int WholeNumber(Pcg32& rng, int lo, int hiExclusive);

    // The first band (shallow to deep) whose depth is at or below `height`, else the last.
    template <class Band> static int BandOf(const std::vector<Band>& bands, float height) {
        int index = 0;
        const int last = static_cast<int>(bands.size()) - 1;
        while (
            index<last&& static_cast<float>(bands[static_cast<std::size_t>(index)].depth)> height) {
            ++index;
        }
        return index;
    }

    // The weighted walk over one band's entries for roll d; -1 for an empty band.
    template <class Band> static int PickEntry(const Band& band, int d) {
        const int count = static_cast<int>(band.rareRatio.size());
        for (int k = 0; k < count; ++k) {
            d -= band.rareRatio[static_cast<std::size_t>(k)].ratio;
            if (d <= 0 || k == count - 1) {
                return k;
            }
        }
        return -1;
    }

    template <class Band> static int TotalWeight(const Band& band) {
        int w = 0;
        for (const auto& e : band.rareRatio) {
            w += e.ratio;
        }
        return w;
    }

    // Every find of one kind, floor by floor. No bands: no finds.
    template <class Band>
    static std::vector<RareDraw> Generate(const std::vector<Band>& bands, const RareFloors& floors,
                                          const engine::IVec3& mapSize, int amount, Pcg32& rng) {
        std::vector<RareDraw> out;
        if (bands.empty()) {
            return out;
        }
        for (int i = 0; i < floors.floorAmount; ++i) {
            const float height =
                -floors.startingHeight - floors.floorHeight * static_cast<float>(i);
            const int bandIndex = BandOf(bands, height);
            const Band& band = bands[static_cast<std::size_t>(bandIndex)];
            const int w = TotalWeight(band);
            const float top = std::min(floors.currentHeight, height);
            for (int n = 0; n < amount; ++n) {
                RareDraw draw;
                const int x = WholeNumber(rng, 0, mapSize.x);
                const int z = WholeNumber(rng, 0, mapSize.z);
                const float y = rng.Range(top, height - floors.floorHeight);
                const int d = WholeNumber(rng, 1, w);
                draw.position = {static_cast<float>(x), y, static_cast<float>(z)};
                draw.band = bandIndex;
                draw.entry = PickEntry(band, d);
                out.push_back(draw);
            }
        }
        return out;
    }
};

} // namespace game
