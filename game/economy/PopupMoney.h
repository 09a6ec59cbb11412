#pragma once
// The money offer the HUD opens when a spend is refused: watch a rewarded video for a fixed
// amount of money. A failed or skipped video grants nothing; the offer stays open.
#include "game/ui/BasePopup.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace game {

class PopupMoney : public BasePopup {
public:
    explicit PopupMoney(const PopupParts& parts = {});

    engine::ui::Button* m_acceptBtn = nullptr; // optional: the watch-video button
    int m_amount = 100;                        // money given
    engine::ui::Text* m_amountText = nullptr;

    // The accept button: asks for the rewarded video.
    void AdsReward_FillMoney();
    // The reward: adds m_amount and closes the offer.
    void FillMoney();

protected:
    void Awake() override;
};

} // namespace game
