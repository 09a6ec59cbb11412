/*
 * Shows a copy of a chest's rewards and pays them out on closing. ShowInfor fills the rows and
 * calls Show, which brings in the double button late; nothing is paid yet. Closing goes through
 * Hide, which calls Take while isShow is still set. The video's path doubles the copy and then
 * uses the same Hide, so both ways out pay in one place.
 */
#include "game/caves/PopupReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/caves/ItemReward.h"
#include "game/model/Belongings.h"
#include "game/model/RewardedVideo.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/util/SaturatingMath.h"

namespace game {

PopupReward::PopupReward(const PopupParts& parts) : BasePopup(parts) {}

void PopupReward::Awake() {
    BasePopup::Awake();
    // The first popup to wake keeps the place; a later one does not replace it.
    if (Instance == nullptr) {
        Instance = this;
    }
    if (m_doubleButton != nullptr) {
        m_doubleButton->onClick.Subscribe([self = engine::Ref<PopupReward>(this)] {
            if (self) {
                self->AdsReward_DoubleTake();
            }
        });
    }
}

void PopupReward::OnDestroy() {
    // The tween holds a bare pointer to the button's transform, so it must stop before the popup
    // goes.
    _doubleReveal.Kill();
    BasePopup::OnDestroy();
    if (Instance == this) {
        Instance = nullptr;
    }
}

void PopupReward::ShowInfor(const std::vector<s_ItemReward>& data) {
    // Copied, so doubling and clearing leave the chest's list alone.
    _curData = data;
    for (std::size_t i = 0; i < itemRewards.size(); ++i) {
        if (itemRewards[i] == nullptr) {
            continue;
        }
        if (i < _curData.size()) {
            itemRewards[i]->Set(_curData[i].typeReward, _curData[i].amount);
        } else {
            // Clears what a longer list left behind: two lines in three rows hide row 2.
            itemRewards[i]->Hide();
        }
    }
    Show();
}

void PopupReward::Show() {
    BasePopup::Show();
    if (m_doubleButton == nullptr) {
        return;
    }
    // Stops a reveal left from an earlier opening, or two tweens would write the same scale.
    _doubleReveal.Kill();
    engine::Transform& button = m_doubleButton->transform();
    m_doubleButton->gameObject().SetActive(true);
    // The button starts at no size, then after _timeScale + CLOSE_EXTRA_DELAY grows to full size
    // over another _timeScale.
    button.SetLocalScale(engine::Vec3(0.0f));
    _doubleReveal = engine::Tweens::Runner()
                        .To<engine::Vec3>([t = &button] { return t->localScale(); },
                                          [t = &button](engine::Vec3 s) { t->SetLocalScale(s); },
                                          engine::Vec3(1.0f), _timeScale)
                        .SetDelay(_timeScale + CLOSE_EXTRA_DELAY)
                        .SetTarget(&button);
}

void PopupReward::AdsReward_DoubleTake() {
    ShowRewardedVideo(AdsAdapter::where::rw_double_rewards,
                      [self = engine::Ref<PopupReward>(this)] {
                          // The video can end after the popup is destroyed, so the reference is
                          // tested first.
                          if (self) {
                              self->DoubleTake();
                          }
                      });
}

void PopupReward::DoubleTake() {
    if (!isShow) {
        return; // the video ended after the popup was closed: its rewards are taken already
    }
    for (s_ItemReward& line : _curData) {
        // A plain sum of 1,500,000,000 with itself would pass 2,147,483,647, the most a 32-bit int
        // holds.
        line.amount = SaturatingAdd(line.amount, line.amount);
    }
    Hide();
}

void PopupReward::Hide() {
    // Tested before the base Hide, so hiding a popup that is not shown pays nothing.
    if (isShow) {
        Take();
    }
    _doubleReveal.Kill();
    BasePopup::Hide();
}

void PopupReward::Take() {
    for (std::size_t i = 0; i < _curData.size(); ++i) {
        const s_ItemReward& line = _curData[i];
        if (line.amount > 0) {
            switch (line.typeReward) {
            case TypeReward::Dynamite:
                Belongings::SetupDynamite(line.amount);
                break;
            case TypeReward::Lamp:
                Belongings::SetupLamp(line.amount);
                break;
            case TypeReward::Money:
                Belongings::SetupMoney(line.amount);
                break;
            case TypeReward::None:
                break;
            }
        }
        if (i < itemRewards.size() && itemRewards[i] != nullptr) {
            itemRewards[i]->Hide();
        }
    }
    _curData.clear(); // a second close gives nothing more
}

} // namespace game
