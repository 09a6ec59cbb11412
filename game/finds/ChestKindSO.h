#pragma once
// The asset of a buried chest as the designer file gives it: what opening it grants. The
// chest behaviour that opens it reads these.
#include "game/digging/SpecialStatsSO.h"

#include <string>

namespace game {

struct ChestKindSO : SpecialStatsSO {
    std::string m_id;
    int m_money = 0;
    int m_lamps = 0;
    int m_dynamite = 0;
};

} // namespace game
