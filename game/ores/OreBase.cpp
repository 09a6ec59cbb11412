/*
 * Ties an ore object to its entry in the map and passes each launch on to the tutorial, the
 * loose-ore cache and the run's counters.
 */
#include "game/ores/OreBase.h"

#include "game/model/ITutorSteps.h"
#include "game/model/RunStats.h"
#include "game/ores/ILooseOreCache.h"

namespace game {

void ReportTutorStep(int step) {
    if (ITutorSteps* tutor = ITutorSteps::Instance;
        tutor != nullptr && tutor->CurrentStep() == step) {
        tutor->NextTutor(step);
    }
}

void OreBase::SetData(const OreData& Ore, const engine::IVec3& blockOrigin, int OreIndex) {
    m_data = Ore;
    m_chunkPos = blockOrigin;
    m_oreIndex = OreIndex;
}

void OreBase::PerformLaunch() {
    // Sampled before the base class runs, so that launching an ore that was already loose doesn't
    // count it again.
    const bool wasLoose = m_launched;
    PhysicsCollectable::PerformLaunch();
    ReportTutorStep(4);
    if (ILooseOreCache::Instance != nullptr) {
        ILooseOreCache::Instance->AddToPhysiscsPersistCache(this);
    }
    if (!wasLoose) {
        RunStats::Current().oresLoose++;
    }
}

} // namespace game
