/*
 * Moves a launched ore from the world into the bag in one pass. Both early returns come before any
 * change, so a refused ore stays launched and can be tried again.
 */
#include "game/ores/TestOre.h"

#include "engine/core/GameObject.h"
#include "engine/locale/Locale.h"
#include "game/model/RunStats.h"
#include "game/ores/ILooseOreCache.h"
#include "game/ores/Inventory.h"
#include "game/ores/OreGenerator.h"
#include "game/ores/OrePooler.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"

#include <string>

namespace game {

void TestOre::Collect() {
    if (!m_launched || m_data.m_type == nullptr) {
        return;
    }
    // The bag must accept first: a missing inventory or a refusal then leaves no sound, notice or
    // count behind.
    if (Inventory::Instance == nullptr ||
        !Inventory::Instance->AttemptTakeItem(*m_data.m_type, 1)) {
        return;
    }
    if (SoundManager::Instance != nullptr) {
        SoundManager::Instance->PlayShot(SoundManager::Instance->m_pickup);
    }
    if (UIManager::Instance != nullptr) {
        UIManager::Instance->Notify("+1 " + engine::Locale::Translate(m_data.m_type->m_name),
                                    TypeNoti::BLUE, false);
    }
    if (ILooseOreCache::Instance != nullptr) {
        ILooseOreCache::Instance->RemoveFromPhysiscsPersistCache(this);
    }
    if (OreGenerator::Instance != nullptr) {
        OreGenerator::Instance->TakeOre(*this, false);
    }
    ReportTutorStep(5);
    RunStats::Current().oresCollected++;
    OreBase::Collect();
    // The pooler comes last because the steps above still use this ore's type and identity.
    if (OrePooler::Instance != nullptr) {
        OrePooler::Instance->Return(gameObject());
    }
}

} // namespace game
