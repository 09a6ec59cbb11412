#pragma once
// The dressing of the surface round the mine, from the level's dressing data: trees, boulders
// and bushes, fences, the stepping-stone path. Looks only: none of them blocks the way, so
// no prop can trap the player against the world's walls. Every prop of a kind shares its mesh
// and material, so however many the designer places they cost a few instanced draws.
#include "game/scenes/LevelDressing.h"

namespace engine {
class GameObject;
struct PropKit;
namespace terrain {
class Terrain;
}
} // namespace engine

namespace game {

// The level's one prop kit, made on first use: the dressing, the first-dig sign and anything
// else outdoors share its meshes and materials, and so their draws.
[[nodiscard]] const engine::PropKit& LevelPropKit();

// Builds the dressing under `parent` (an object at the world origin). Props stand on
// `ground`'s surface where it is given, at y = 0 without it.
void AddSurfaceLooks(engine::GameObject& parent, const LevelDressing& dressing,
                     const engine::terrain::Terrain* ground);

} // namespace game
