#pragma once
// A buried chest, dug free like an ore: opening it marks its rare find collected (the "chest"
// kind's flag of its record, written at once), and when the lid is open the reward popup
// offers its rewards.
#include "game/caves/Chest.h"

namespace engine {
class Transform;
}

namespace game {

class PopupReward;

class ChestSpawnable : public Chest {
public:
    engine::Transform* m_specialData = nullptr; // carries the find's record; null: this object
    PopupReward* m_popup = nullptr;             // null: PopupReward::Instance

    void ClickInteract() override;
    void OpenDone() override;
};

} // namespace game
