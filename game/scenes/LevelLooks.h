#pragma once
// The procedural looks of the level's deadly pockets: meshes and a light only (the builder
// adds the trigger). Both glow, so the rock around a pocket is lit by it before a tunnel
// breaks into it: a warning the player can see coming.
#include "game/scenes/LevelLayout.h"

namespace engine {
class GameObject;
}

namespace game {

// A ball of molten rock (crusted orange and yellow, glowing, a veil of melt churning over it,
// sparks rising from it) or of green gas (translucent, an inner denser core breathing, puffs
// drifting off), `radius` metres, centred on the object, with its flickering light.
void AddHazardLook(engine::GameObject& pocket, HazardKind kind, float radius);

} // namespace game
