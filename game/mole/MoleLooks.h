#pragma once
// The mole's body made from the engine's shapes (a round body, a pink snout, digging claws on
// four paws, a stub of a tail) under a child "Model", and its walk: a looping clip whose paws
// paddle and whose body rolls, played at the speed of the animator's "Blend" parameter.
#include <memory>

namespace engine {
class AnimatorController;
class GameObject;
} // namespace engine

namespace game {

inline constexpr float MOLE_WALK_SECONDS = 0.5f; // one paddle of all four paws at Blend 1

// Builds the model under `mole` (scaled by `scale`, 1 for a mole 0.75 m long).
void AddMoleLook(engine::GameObject& mole, float scale = 1.0f);
// The walk controller: one looping state, "Walk", whose speed is the "Blend" parameter.
[[nodiscard]] std::shared_ptr<const engine::AnimatorController> MoleWalkController();

} // namespace game
