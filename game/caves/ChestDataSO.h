#pragma once
// A chest's rewards as the designer keeps them (data/assets/chests.json, by name). SetData
// gives the Chest on an object this reward list (a placed find's asset does it when placed).
#include "game/caves/s_ItemReward.h"
#include "game/digging/SpecialStatsSO.h"

#include <string>
#include <vector>

namespace game {

class ChestDataSO : public SpecialStatsSO {
public:
    std::string m_name;
    std::vector<s_ItemReward> m_rewards;

    // An object without a Chest is left as it is.
    void SetData(engine::GameObject& object) const override;
};

} // namespace game
