/*
 * Turns each tuned power-up into an owned asset and a wheel entry that points at it, both lists in
 * the same order.
 */
#include "game/digging/PowerupLibrary.h"

#include "game/digging/DiggingTuning.h"
#include "game/digging/ToolMeshes.h"

namespace game {

PowerupLibrary::PowerupLibrary(const DiggingTuning& tuning) {
    for (const PowerupTuning& p : tuning.powerups) {
        auto asset = std::make_unique<ShovelIncreaseStatSO>();
        asset->m_name = p.name;
        asset->m_statIncreaseDict = p.stats;
        asset->m_duration = p.duration;
        asset->m_color = p.color;
        asset->m_mesh = MakeSpadeBlade(p.bladeWidth, p.bladeLength, 0.012f);
        // The raw pointer is taken before the move empties `asset`; it stays valid because only
        // the owning pointer moves, not the object.
        m_ratios.push_back({asset.get(), p.ratio});
        m_assets.push_back(std::move(asset));
    }
}

} // namespace game
