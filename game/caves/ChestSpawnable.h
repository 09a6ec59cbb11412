#pragma once
// A buried chest, dug free like an ore: opening it marks its rare find collected (the "chest"
// kind's flag of its record, written at once), and when the lid is open the reward popup
// offers its rewards: its own list, or when it has none the money, lamps and dynamite of the
// chest asset its record carries. A loose chest lying on its body is held where it lies
// when its collision shape goes.
#include "engine/core/Prefab.h"
#include "game/caves/Chest.h"

namespace engine {
class Transform;
}

namespace game {

class PopupReward;

class ChestSpawnable : public Chest {
public:
    engine::Transform* m_specialData = nullptr; // carries the find's record; null: this object
    PopupReward* m_popup = nullptr;             // null: the UI manager's reward popup

    void ClickInteract() override;
    void OpenDone() override;
};

struct OreObjectSettings;

// The buried chest the rare finds place (its look, body, sensing volume and pick-up), for
// their pool; `settings` gives the layers, as for the ores.
[[nodiscard]] engine::Prefab MakeBuriedChestPrefab(const OreObjectSettings& settings);

} // namespace game
