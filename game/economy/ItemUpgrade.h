#pragma once
// One upgrade row of the upgrade popup: a progress bar of the levels bought, the next
// level's price ("MAX" at the top), and a description in the current language of the value
// now and after the next level ("Max level" at the top, the drill-swap text when the next
// purchase swaps the shovel for the drill).
#include "game/economy/BuyableItemScript.h"
#include "game/economy/UpgradeEnum.h"

namespace engine::ui {
class Image;
}

namespace game {

class UpgradableBase;

class ItemUpgrade : public BuyableItemScript {
public:
    static constexpr const char* MAX_TEXT = "MAX"; // shown as it is, in every language

    UpgradeEnum m_upgradeEnum = UpgradeEnum::SHOVEL_SPEED; // designer
    engine::ui::Image* m_upgradeFill = nullptr;            // fill 0..1: levels bought / levels
    engine::ui::Text* m_txtDes = nullptr;                  // the description
    UpgradableBase* m_upgradableBase = nullptr;            // looked up from the manager
    int m_level = 0;                                       // cached level

    void InitBuyable() override;
    void CalculatePrice() override;
    void OnChangeLanguage() override;
    void BuyAction() override;

    // The description the row shows now.
    [[nodiscard]] std::string DescriptionText() const;

protected:
    void Start() override;
};

} // namespace game
