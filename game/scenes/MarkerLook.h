#pragma once
// The look of the first-dig marker: a flat glowing orange disc. Kept apart from the scene
// builder, which works with the physics side of the same object.
namespace engine {
class GameObject;
}

namespace game {

void AddMarkerLook(engine::GameObject& marker, float radius, float height); // metres

} // namespace game
