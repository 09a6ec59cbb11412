#pragma once
// Making the game scene's particle manager with its four shared effects in code: the
// shovel's dust, the drill's steady grit, the dynamite blast (fire with a smoke child)
// and the chest's gold glitter, each on its own object under the manager's, idle until
// something plays it.
namespace engine {
class Scene;
}

namespace game {

class ParticleManager;

ParticleManager& CreateParticleManager(engine::Scene& scene);

} // namespace game
