#pragma once
// The asset of a coin bag: how much money it holds.
#include "game/digging/SpecialStatsSO.h"

#include <string>

namespace game {

struct CoinDataSO : SpecialStatsSO {
    std::string m_id; // the designer's name (rare_finds.json)
    int m_value = 0;  // money

    // The placed coin bag holds m_value.
    void SetData(engine::GameObject& placed) const override;
};

} // namespace game
