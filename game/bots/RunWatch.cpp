/*
 * Turns the run's totals into a sale count and a greatest depth by comparing them at the end of
 * each frame while registered.
 */
#include "game/bots/RunWatch.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/model/RunStats.h"
#include "game/player/CharacterMovement.h"

#include <algorithm>

namespace game::bots {

RunWatch::RunWatch(engine::Runtime& runtime) : _runtime(&runtime) {
    _oresSold = RunStats::Current().oresSold;
    _runtime->AddSystem(*this);
}

RunWatch::~RunWatch() {
    _runtime->RemoveSystem(*this);
}

void RunWatch::OnFrameEnd() {
    RunStats& stats = RunStats::Current();
    // Ores sold going from 3 to 8 in one frame is one sale; a drop only moves the baseline.
    if (stats.oresSold > _oresSold) {
        ++stats.sales;
    }
    _oresSold = stats.oresSold;
    if (const CharacterMovement* movement = CharacterMovement::m_instance) {
        const float depth = SURFACE_Y - movement->transform().position().y;
        stats.depthReached = std::max(stats.depthReached, depth);
    }
}

} // namespace game::bots
