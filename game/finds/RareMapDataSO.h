#pragma once
// The rare finds of the level: per kind, the generated list (data/generated/rare_map.json)
// and the depth bands it was generated from (data/assets/rare_finds.json). Fixed for a
// build; the flag strings in the save follow the lists' order.
#include "game/finds/RareData.h"
#include "game/finds/RarePreset.h"

#include <vector>

namespace game {

struct RareMapDataSO {
    std::vector<RareData> m_shovelList;
    std::vector<RarePreset> m_shovelPresets;
    std::vector<RareData> m_coinList;
    std::vector<RarePreset> m_coinPresets;
    // Buried chests: placed like the others when the scene has a chest template.
    std::vector<RareData> m_chestList;
    std::vector<RarePreset> m_chestPresets;
};

} // namespace game
