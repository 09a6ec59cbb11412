/*
 * Drives the offline popup. A press of the reconnect button swaps it for the waiting indicator and
 * starts a routine that polls the network, which ends by hiding the popup or by offering the
 * button again. Show and Reconnect both stop the routine held in _check first, so two checks do
 * not run side by side.
 */
#include "game/ui/PopupNoInternet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/Services.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/util/Yielder.h"

namespace game {

PopupNoInternet::PopupNoInternet(const PopupNoInternetParts& parts)
    : BasePopup(parts.popup), btnReconnect(parts.btnReconnect), btnWait(parts.btnWait),
      btnWifi(parts.btnWifi) {}

void PopupNoInternet::Awake() {
    BasePopup::Awake();
    if (btnReconnect != nullptr) {
        btnReconnect->onClick.Subscribe([self = engine::Ref<PopupNoInternet>(this)] {
            if (self) {
                self->Reconnect();
            }
        });
    }
    if (btnWifi != nullptr) {
        btnWifi->onClick.Subscribe([self = engine::Ref<PopupNoInternet>(this)] {
            if (self) {
                static_cast<void>(self->OpenWifi());
            }
        });
    }
}

void PopupNoInternet::OfferReconnect(bool offer) {
    if (btnReconnect != nullptr) {
        btnReconnect->gameObject().SetActive(offer);
    }
    if (btnWait != nullptr) {
        btnWait->SetActive(!offer);
    }
}

void PopupNoInternet::Show() {
    BasePopup::Show();
    // A check left from an earlier showing could hide the popup anew. Stopped midway, it does not
    // reach its own reset of _checking, so the flag is cleared here.
    StopRoutine(_check);
    _checking = false;
    OfferReconnect(true);
}

void PopupNoInternet::Reconnect() {
    OfferReconnect(false);
    StopRoutine(_check);
    _check = StartRoutine(ReconnectCheck());
}

engine::Routine PopupNoInternet::ReconnectCheck() {
    _checking = true;
    for (int waited = 0;;) {
        if (engine::Services::Network().IsReachable()) {
            _checking = false;
            Hide();
            co_return;
        }
        co_await Yielder::Get(TEST_INTERVAL_SECONDS);
        // Counts finished waits: after the fifth, waited becomes 5 and the check gives up without
        // a sixth test.
        if (++waited >= RECONNECT_TESTS) {
            _checking = false;
            OfferReconnect(true);
            co_return;
        }
    }
}

engine::OpenResult PopupNoInternet::OpenWifi() {
    return openSettings ? openSettings() : engine::Device::OpenNetworkSettings();
}

} // namespace game
