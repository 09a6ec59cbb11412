#pragma once
// The moles' shared crowd on the ground's navigation mesh: made when its object wakes, stepped
// once per frame before the moles (it is made before them), so each mole reads where its agent
// got to this frame. Without a mesh it stays empty and every mole stays buried.
#include "engine/core/Behaviour.h"
#include "engine/nav/NavCrowd.h"

#include <memory>

namespace engine::nav {
class NavMesh;
}

namespace game {

class MoleCrowd : public engine::Behaviour {
public:
    // Keeps the mesh alive until the crowd on it has gone (the mesh's owner may end first).
    MoleCrowd(std::shared_ptr<engine::nav::NavMesh> mesh,
              const engine::nav::NavCrowdSettings& settings);
    ~MoleCrowd() override;

    // Null without a mesh, or before the object woke.
    [[nodiscard]] engine::nav::NavCrowd* crowd() { return _crowd.get(); }
    [[nodiscard]] engine::nav::NavMesh* mesh() { return _mesh.get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::nav::NavMesh> _mesh;
    engine::nav::NavCrowdSettings _settings;
    std::unique_ptr<engine::nav::NavCrowd> _crowd;
};

} // namespace game
