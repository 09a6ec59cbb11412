/*
 * Pays out a picked-up bag, then saves its flag, counts it for the run and returns it to the pool.
 */
#include "game/finds/CoinBagCollectable.h"

#include "engine/core/GameObject.h"
#include "game/finds/RareGenerator.h"
#include "game/model/Belongings.h"
#include "game/model/RunStats.h"
#include "game/ores/OrePooler.h"
#include "game/ui/SoundManager.h"

#include <spdlog/spdlog.h>

namespace game {

void CoinBagCollectable::Collect() {
    // Before the launch nothing below runs, so a buried bag neither pays nor gets marked as taken.
    if (!m_launched) {
        return;
    }
    spdlog::info("COLLECTING");
    PhysicsCollectable::Collect();
    if (SoundManager::Instance != nullptr) {
        SoundManager::Instance->PlayShot(SoundManager::Instance->m_pickup);
    }
    Belongings::SetupMoney(m_value);
    RareGenerator::SetRareCollected(m_data.m_index, RareGenerator::COIN_KEY);
    RunStats::Current().coinsFound++;
    if (OrePooler::Instance != nullptr) {
        // The return comes last because m_value and m_data are read from this same object above.
        OrePooler::Instance->Return(gameObject());
    }
}

} // namespace game
