#pragma once
// An ore object: a collectable that knows which generated ore it is (its data, its chunk
// and its index in that chunk), so that its fate can be written into the chunk's status.
#include "engine/core/Math.h"
#include "game/ores/OreData.h"
#include "game/ores/PhysicsCollectable.h"

namespace game {

// Completes tutorial step `step` when a tutorial runs and that step is the one in progress.
void ReportTutorStep(int step);

class OreBase : public PhysicsCollectable {
public:
    OreData m_data;
    engine::IVec3 m_chunkPos{0};
    int m_oreIndex = -1;

    void SetData(const OreData& Ore, const engine::IVec3& blockOrigin, int OreIndex);

    // After the throw: tells the tutorial (step 4) and joins the game manager's loose ores,
    // which the periodic save marks LAUNCHED in the chunk.
    void PerformLaunch() override;
};

} // namespace game
