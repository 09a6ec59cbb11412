#include "game/economy/PopupMoney.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/Money.h"
#include "game/model/IStartupNotice.h"
#include "game/monetisation/AdsAdapter.h"

#include <string>

namespace game {

PopupMoney::PopupMoney(const PopupParts& parts) : BasePopup(parts) {}

void PopupMoney::Awake() {
    BasePopup::Awake();
    if (m_acceptBtn != nullptr) {
        m_acceptBtn->onClick.Subscribe([self = engine::Ref<PopupMoney>(this)] {
            if (self) {
                self->AdsReward_FillMoney();
            }
        });
    }
    if (m_amountText != nullptr) {
        m_amountText->text = std::to_string(m_amount) + " $";
    }
}

void PopupMoney::AdsReward_FillMoney() {
    const auto fail = [] {
        if (IStartupNotice::Instance != nullptr) {
            IStartupNotice::Instance->Notify("noti_rw_ads_fail");
        }
    };
    if (AdsAdapter::Instance == nullptr) {
        fail();
        return;
    }
    AdsAdapter::Instance->ShowRewardedVideo(
        1,
        [self = engine::Ref<PopupMoney>(this)] {
            if (self) {
                self->FillMoney();
            }
        },
        fail, AdsAdapter::where::rw_get_money);
}

void PopupMoney::FillMoney() {
    Money::Change(m_amount);
    Hide();
}

} // namespace game
