#pragma once
// How the simulated mediation network behaves: what it fills, how fast, how it fails and
// what an impression pays. The game reads these from its designer data.
#include "engine/adnet/AdFormat.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::adnet {

struct SimulatedFormatSettings {
    float fillRate = 0.9f;              // 0..1: share of loads that are filled
    float loadLatencyMinSeconds = 0.5f; // real seconds from a load to its answer, drawn
    float loadLatencyMaxSeconds = 2.0f; // uniformly between the two
    float displayFailRate = 0.0f;       // 0..1: share of shows that fail to display
    float lengthSeconds = 15.0f;        // real seconds a full-screen ad plays
    float closableAfterSeconds = 5.0f;  // real seconds before it may be closed
    float refreshSeconds = 30.0f;       // banner and MRec: real seconds between refreshes
};

// One network of the mediation waterfall: a filled ad comes from one of these, drawn by
// weight, and pays its figure per impression.
struct SimulatedNetworkEntry {
    std::string name;
    float weight = 1.0f;
    double revenuePerImpression = 0.001; // US dollars; negative: the network gives no figure
};

struct SimulatedAdNetworkSettings {
    std::uint64_t seed = 1;         // the same seed draws the same run
    float initializeSeconds = 1.0f; // real seconds until the SDK is initialised
    std::array<SimulatedFormatSettings, AD_FORMAT_COUNT> formats{};
    std::vector<SimulatedNetworkEntry> networks{{"AppLovin", 1.0f, 0.001}};
};

} // namespace engine::adnet
