#pragma once
// The procedural looks of the economy's objects: meshes and lights only (the builder adds
// the physics), so they can be made without the physics headers.
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {

// A wall lamp standing along the object's up: plate, arm, cage and a glowing bulb with a
// point light of `color` x `intensity` reaching `range` metres.
void AddLampLook(engine::GameObject& lamp, const engine::Color& color, float intensity,
                 float range);
// A red stick with a paper band and a glowing fuse, its length along the object's forward.
void AddDynamiteLook(engine::GameObject& stick);
// A wooden market stall in the colour (sRGB hex) of its trade: counter, front board, a
// striped awning on four poles and a sign, standing on the object, its front facing +z.
void AddTableLook(engine::GameObject& table, std::uint32_t topColor);

} // namespace game
