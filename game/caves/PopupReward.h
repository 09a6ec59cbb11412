#pragma once
// The reward popup of an opened chest: one row per reward line ("x{0}", rows of nothing
// hidden), a button that doubles everything through a rewarded video, and the rewards
// taken whenever it closes (by the close button or after the doubling).
//
// A reward list longer than the rows shows only as many lines as there are rows; every line
// is still given on close (the designer data check refuses such a list, so this only guards
// data made in code).
#include "engine/tween/Tween.h"
#include "game/caves/s_ItemReward.h"
#include "game/ui/BasePopup.h"

#include <vector>

namespace game {

class ButtonEffectLogic;
class ItemReward;

class PopupReward : public BasePopup {
public:
    static inline PopupReward* Instance = nullptr;

    explicit PopupReward(const PopupParts& parts = {});

    std::vector<ItemReward*> itemRewards;        // row i shows reward line i
    ButtonEffectLogic* m_doubleButton = nullptr; // optional

    void ShowInfor(const std::vector<s_ItemReward>& data);
    void Show() override;
    void Hide() override;

    // The double button: asks for the rewarded video.
    void AdsReward_DoubleTake();
    // The video's reward: every amount of this opening doubled, then the popup closes.
    void DoubleTake();

    [[nodiscard]] const std::vector<s_ItemReward>& shownRewards() const { return _curData; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Take();

    std::vector<s_ItemReward> _curData; // this opening's copy; the chest's own list stays
    engine::Tween _doubleReveal;
};

} // namespace game
