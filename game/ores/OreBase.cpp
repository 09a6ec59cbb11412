#include "game/ores/OreBase.h"

#include "game/ores/ITutorSteps.h"
#include "game/state/RunStats.h"

namespace game {

void OreBase::SetData(const OreData& Ore, const engine::IVec3& blockOrigin, int OreIndex) {
    m_data = Ore;
    m_chunkPos = blockOrigin;
    m_oreIndex = OreIndex;
}

void OreBase::PerformLaunch() {
    const bool wasLoose = m_launched;
    PhysicsCollectable::PerformLaunch();
    ReportTutorStep(4);
    if (!wasLoose) {
        RunStats::Current().oresLoose++;
    }
}

} // namespace game
