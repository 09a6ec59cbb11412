#pragma once
// A buried coin bag: dug free like an ore, then picked up by the pick-up ray for its money.
// Once taken its flag in "spcoin" turns to "1" (flushed at once) and the bag goes back to
// its pool, so it never returns in a later game.
#include "game/finds/ISpecialData.h"
#include "game/ores/PhysicsCollectable.h"

namespace game {

class CoinBagCollectable : public PhysicsCollectable, public ISpecialData {
public:
    int m_value = 0; // money, set by the bag's asset when placed
    RareData m_data;

    // Only once dug free (launched); a buried bag ignores the ray.
    void Collect() override;

    [[nodiscard]] const RareData& SpecialRareData() const override { return m_data; }
    void SetSpecialRareData(const RareData& data) override { m_data = data; }
};

} // namespace game
