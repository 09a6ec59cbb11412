#pragma once
// The platform services' designer values (data/tuning/services.json): where the store is and
// which application is ours there.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct ServicesTuning {
    std::string storeAddress = "https://play.google.com"; // scheme and host, no path
    std::string packageId = "com.orevein.game";
    // The attribution service is stopped: its events are dropped (a setting of that service).
    bool attributionStopped = false;

    static constexpr const char* FILE = "tuning/services.json"; // under the data folder

    // The game's app-details page in the store.
    [[nodiscard]] std::string StorePage() const;

    // `source` names the document in messages.
    [[nodiscard]] static std::optional<ServicesTuning>
    Parse(std::string_view text, const std::string& source, std::string& error);
    [[nodiscard]] static std::optional<ServicesTuning> Load(const std::filesystem::path& dataDir,
                                                            std::string& error);
};

} // namespace game
