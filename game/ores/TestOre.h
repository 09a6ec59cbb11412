#pragma once
// The pick-up of a loose ore: into the bag if it has room, with the pick-up sound and the
// "+1 <ore name>" notice; then the ore is marked collected in its chunk and goes back to the
// pooler. An ore still in the ground, or one the full bag refuses, stays where it is.
#include "game/ores/OreBase.h"

namespace game {

class TestOre : public OreBase {
public:
    void Collect() override;
};

} // namespace game
