#pragma once
// What the mediation network tells about one advertisement (loaded, shown, clicked, paid).
#include <string>

namespace game {

struct AdInfo {
    std::string m_adUnitIdentifier;
    std::string m_adFormat;    // "INTER", "REWARDED", "BANNER", ...
    std::string m_networkName; // the network that filled it
    std::string m_placement;
    double m_revenue = -1.0; // US dollars; negative when the network gives no figure

    // The text form analytics events carry as "adInfo".
    [[nodiscard]] std::string ToString() const;
};

} // namespace game
