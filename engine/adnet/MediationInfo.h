#pragma once
// What a mediation network hands to its load, display, click and revenue events: the ad
// that was served, or why none was.
#include "engine/adnet/AdFormat.h"

#include <string>

namespace engine::adnet {

struct MediationAdInfo {
    std::string m_networkName;      // the network that filled the request ("AppLovin", ...)
    std::string m_adUnitIdentifier; // the ad unit the request named
    AdFormat m_format = AdFormat::INTERSTITIAL;
    std::string m_placement; // empty: the request named none
    double m_revenue = -1.0; // US dollars for this impression; negative: no figure

    // "MediationAdInfo{network=..., unit=..., format=..., revenue=...}", for logs.
    [[nodiscard]] std::string ToString() const;
};

struct MediationErrorInfo {
    int m_code = 0;
    std::string m_message;

    [[nodiscard]] std::string ToString() const;
};

// The error codes the simulated network answers with, as a real mediation SDK's do.
struct MediationErrorCode {
    MediationErrorCode() = delete;

    static constexpr int NO_FILL = 204;
    static constexpr int NO_NETWORK = -1009;
    static constexpr int NOT_INITIALIZED = -5601;
    static constexpr int NOT_READY = -24;
    static constexpr int DISPLAY_FAILED = -4205;
};

} // namespace engine::adnet
