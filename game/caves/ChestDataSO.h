#pragma once
// A chest's rewards as the designer keeps them (data/assets/chests.json, by name). SetData
// gives the Chest on an object this reward list.
#include "game/caves/s_ItemReward.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class ChestDataSO {
public:
    std::string m_name;
    std::vector<s_ItemReward> m_rewards;

    // False when the object carries no Chest.
    bool SetData(engine::GameObject& object) const;
};

} // namespace game
