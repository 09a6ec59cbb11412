#pragma once
// The look of the first-dig marker: a glowing orange ring on the ground round the spot and a
// sign beside it with a shovel on its board, tall enough to read across the field from the
// start. Kept apart from the scene builder, which works with the physics side of the same
// object; every part is a child of the marker, so hiding the marker hides all of it.
namespace engine {
class GameObject;
}

namespace game {

// `radius`: metres of the ring; `signTurn`: degrees about y of the sign, whose board faces -z
// at 0 (towards a player looking along +z).
void AddMarkerLook(engine::GameObject& marker, float radius, float signTurn);

} // namespace game
