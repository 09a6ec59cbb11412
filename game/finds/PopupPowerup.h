#pragma once
// The power-up offer: a timed shovel power-up (found in the ground or won at the tool shop's
// wheel) with the tool's stats before and after. Accepting always goes through a rewarded
// video; the reward starts the power-up and closes the offer. A failed video grants nothing
// and the offer stays open; closing it discards the power-up.
//
// Rows: row i shows the stat whose StatEnum value is i, and only when the power-up changes
// that stat by at least MIN_SHOWN_CHANGE either way (a smaller change would read "1 -> 1").
#include "game/digging/IPowerupPopup.h"
#include "game/ui/BasePopup.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace game {

class ItemPowerup;

class PopupPowerup : public BasePopup, public IPowerupPopup {
public:
    static constexpr float MIN_SHOWN_CHANGE = 0.01f;

    explicit PopupPowerup(const PopupParts& parts = {});

    std::vector<ItemPowerup*> m_itemPowerups; // by StatEnum value
    ButtonEffectLogic* m_acceptBtn = nullptr;
    engine::ui::Text* m_shovelNameTxt = nullptr;
    engine::ui::Image* m_displayImage = nullptr; // the power-up's picture, tinted its colour
    engine::GameObject* m_adsSprite = nullptr;   // the advertisement icon
    engine::ui::Text* m_takeAds = nullptr;       // the advertisement label

    void Show() override;
    void SetAppearance(const ShovelIncreaseStatSO& stat, bool ads) override;
    void SetInfo(const StatDict& original, const StatDict& increase) override;
    // The accept button: asks for the rewarded video.
    void AdsReward_PowerUp();
    // The reward: starts the power-up and closes the offer.
    void PowerUp();

protected:
    void Awake() override;
};

} // namespace game
