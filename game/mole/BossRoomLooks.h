#pragma once
// What the boss room shows once switched on: basalt pillars ringed with glowing crystal
// bands, crystal clusters on the floor, a giant mole at the far end, and the room's own
// red-violet light. Children of `room` (whose object stands at the chamber's centre).
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

struct BossRoomSettings;

void AddBossRoomLook(engine::GameObject& room, const engine::Vec3& size,
                     const BossRoomSettings& settings);

} // namespace game
