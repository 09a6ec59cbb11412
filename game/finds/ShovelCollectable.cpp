#include "game/finds/ShovelCollectable.h"

#include "engine/core/GameObject.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/ShovelIncreaseStatSO.h"
#include "game/finds/RareGenerator.h"
#include "game/model/RunStats.h"
#include "game/ores/OrePooler.h"

namespace game {

void ShovelCollectable::Collect() {
    const auto* stat = dynamic_cast<const ShovelIncreaseStatSO*>(m_data.m_specialStats);
    if (DigToolManager* tools = DigToolManager::Instance; tools != nullptr && stat != nullptr) {
        tools->OpenPowerupMenu(stat, true);
    }
    RareGenerator::SetRareCollected(m_data.m_index, RareGenerator::SHOVEL_KEY);
    RunStats::Current().powerupsFound++;
    // The shovel pool is the generator's to prepare and is not routed by the pooler.
    if (OrePooler::Instance != nullptr) {
        OrePooler::Instance->m_shovels.Return(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

} // namespace game
