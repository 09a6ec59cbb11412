#pragma once
// A mediation network as an ad adapter drives it: the consent flags, initialisation, then
// per format load, is-ready and show with its events; the banner and the MRec created at a
// position and shown or hidden. One ad of a format is held at a time (per ad unit).
#include "engine/adnet/AdFormat.h"
#include "engine/adnet/MediationListener.h"

#include <functional>
#include <string_view>

namespace engine::adnet {

enum class AdPosition { BOTTOM_CENTER, TOP_CENTER, CENTER_LEFT, CENTERED };

class IMediationNetwork {
public:
    virtual ~IMediationNetwork() = default;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    // `onInitialized` runs once, on a later frame; loads before it fail NOT_INITIALIZED.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;

    // The listener of one format; a later one replaces it.
    virtual void SetListener(AdFormat format, MediationListener listener) = 0;

    // Interstitials, rewarded videos and the MRec.
    virtual void Load(AdFormat format, std::string_view adUnitId) = 0;
    [[nodiscard]] virtual bool IsReady(AdFormat format, std::string_view adUnitId) const = 0;
    // Shows the ad held for the unit; with none, the display fails NOT_READY.
    virtual void Show(AdFormat format, std::string_view adUnitId) = 0;

    // The banner and the MRec: creating the banner is its only request (it loads and then
    // refreshes by itself); the MRec is created, then loaded like the others.
    virtual void CreateSlot(AdFormat format, std::string_view adUnitId, AdPosition position) = 0;
    virtual void ShowSlot(AdFormat format, std::string_view adUnitId) = 0;
    virtual void HideSlot(AdFormat format, std::string_view adUnitId) = 0;
};

} // namespace engine::adnet
