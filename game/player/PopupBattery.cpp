/*
 * Offers a battery refill by rewarded video or by purchase, and closes once either one succeeds.
 * The video route fills the battery here through Recharge, while the paid route leaves the whole
 * purchase to the shop item.
 */
#include "game/player/PopupBattery.h"

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/model/RewardedVideo.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/player/EnergyScript.h"
#include "game/player/IBatteryShop.h"
#include "game/ui/ButtonEffectLogic.h"

namespace game {

PopupBattery::PopupBattery(const PopupBatteryParts& parts)
    : BasePopup(parts.popup), m_acceptBtn(parts.acceptBtn), m_fillNormalBtn(parts.fillNormalBtn),
      m_fillText(parts.fillText) {}

void PopupBattery::Awake() {
    BasePopup::Awake();
    // The callbacks run later, so they hold a Ref and test it before touching the popup.
    const engine::Ref<PopupBattery> self(this);
    if (m_acceptBtn != nullptr) {
        m_acceptBtn->onClick.Subscribe([self] {
            if (self) {
                self->AdsReward_FillBattery();
            }
        });
    }
    if (m_fillNormalBtn != nullptr) {
        m_fillNormalBtn->onClick.Subscribe([self] {
            if (self) {
                self->BuyFillBattery();
            }
        });
    }
}

void PopupBattery::Show() {
    BasePopup::Show();
    // The price is read again at each showing, so a changed price appears the next time the popup
    // opens.
    if (m_fillText != nullptr && m_batteryItem != nullptr) {
        m_fillText->text = m_batteryItem->GetPrice();
    }
}

void PopupBattery::AdsReward_FillBattery() {
    if (AdsAdapter::Instance == nullptr) {
        return;
    }
    // The refill sits in the callback, so starting the video grants nothing by itself.
    ShowRewardedVideo(AdsAdapter::where::rw_popup_recharge,
                      [self = engine::Ref<PopupBattery>(this)] {
                          if (self) {
                              self->FillBattery();
                          }
                      });
}

// Hides even when no battery is attached, so the popup cannot stay stuck open.
void PopupBattery::FillBattery() {
    if (m_energy != nullptr) {
        m_energy->Recharge();
    }
    Hide();
}

void PopupBattery::BuyFillBattery() {
    // Too little money keeps the offer open; the HUD has shown the refusal.
    if (m_batteryItem != nullptr && m_batteryItem->AttemptBuyAction()) {
        Hide();
    }
}

} // namespace game
