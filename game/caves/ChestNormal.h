#pragma once
// A cave chest: opening it marks it opened in the cave chests' flags at once (so it is gone
// in the next game even if this one ends during the animation), and when the lid is open the
// reward popup offers its rewards.
#include "game/caves/Chest.h"

namespace game {

class PopupReward;

class ChestNormal : public Chest {
public:
    PopupReward* m_popup = nullptr; // null: PopupReward::Instance

    void ClickInteract() override;
    void OpenDone() override;
};

} // namespace game
