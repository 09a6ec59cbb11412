/*
 * Opens the rating popup once and remembers the offer in PrefData. Awake reads the stored mark,
 * ShowRate checks and sets it, and CallRatePopup hides the MRec before making the popup from its
 * template.
 */
#include "game/rate/RateControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/model/PrefData.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/rate/RatePackage.h"

namespace game {

void RateControl::Awake() {
    Instance = this;
    _rated = PrefData::show_rate();
    if (_rated && canvasTrans != nullptr) {
        engine::Destroy(canvasTrans->gameObject());
        canvasTrans = nullptr;
    }
}

void RateControl::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void RateControl::ShowRate() {
    if (PrefData::show_rate_off_country() || _rated) {
        return;
    }
    // Marked before the popup is made, so a repeated call stops at the check above even if no
    // template is set.
    PrefData::set_show_rate(true);
    _rated = true;
    CallRatePopup();
}

void RateControl::CallRatePopup() {
    if (hideMrec) {
        hideMrec();
    } else if (AdsAdapter::Instance != nullptr) {
        AdsAdapter::Instance->HideMrec();
    }
    if (!m_popupTemplate || canvasTrans == nullptr) {
        return;
    }
    _popup = &m_popupTemplate(*canvasTrans);
    _popup->ShowPopup();
}

} // namespace game
