/*
 * Trades a rewarded video for m_amount of money. The accept button leads to AdsReward_FillMoney,
 * and only the video's reward callback goes on to FillMoney, which pays and closes the popup.
 */
#include "game/economy/PopupMoney.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/Money.h"
#include "game/model/RewardedVideo.h"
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
    // The reward arrives later, when the popup may be gone; the Ref is tested so that nothing is
    // paid through a dead object.
    ShowRewardedVideo(AdsAdapter::where::rw_get_money, [self = engine::Ref<PopupMoney>(this)] {
        if (self) {
            self->FillMoney();
        }
    });
}

void PopupMoney::FillMoney() {
    Money::Change(m_amount);
    Hide();
}

} // namespace game
