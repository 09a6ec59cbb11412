#pragma once
// The designer data of the simulated ad networks (data/ads/network.json): fill, latency,
// display failures and lengths per format, the waterfall's networks with their revenue, the
// app-open ad and the consent service's latency, all drawn from one seed.
#include "engine/adnet/SimulatedAdNetworkSettings.h"
#include "engine/adnet/SimulatedConsentService.h"
#include "engine/adnet/SimulatedMobileAds.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct AdNetworkData {
    engine::adnet::SimulatedAdNetworkSettings network;
    engine::adnet::SimulatedMobileAdsSettings mobileAds;
    engine::adnet::SimulatedConsentSettings consent;

    static constexpr std::string_view FILE_NAME = "ads/network.json";

    // "<file>: <field path>: <what was expected>" in `error` when the document is wrong.
    [[nodiscard]] static std::optional<AdNetworkData>
    Parse(std::string_view text, std::string_view source, std::string& error);
    [[nodiscard]] static std::optional<AdNetworkData> Load(const std::filesystem::path& assetsDir,
                                                           std::string& error);
};

} // namespace game
