/*
 * Owns the crowd the moles walk in and the mesh under it, creating the crowd on waking and
 * stepping it by the frame time. If creation fails, the reason is printed and the crowd stays
 * null, which the moles test before each use.
 */
#include "game/mole/MoleCrowd.h"

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"

#include <cstdio>

namespace game {

MoleCrowd::MoleCrowd(std::shared_ptr<engine::nav::NavMesh> mesh,
                     const engine::nav::NavCrowdSettings& settings)
    : _mesh(std::move(mesh)), _settings(settings) {}

MoleCrowd::~MoleCrowd() {
    _crowd.reset(); // before the mesh it walks on
}

void MoleCrowd::Awake() {
    if (_mesh == nullptr || _crowd != nullptr) {
        return;
    }
    auto made = engine::nav::NavCrowd::Create(*_mesh, _settings);
    if (!made.m_crowd) {
        std::fprintf(stderr, "orevein: the moles have no crowd: %s\n", made.m_error.c_str());
        return;
    }
    _crowd = std::move(made.m_crowd);
}

void MoleCrowd::Update() {
    if (_crowd != nullptr) {
        _crowd->Update(engine::Time::deltaTime());
    }
}

// Same order as in the destructor: the crowd goes before its mesh.
void MoleCrowd::OnDestroy() {
    _crowd.reset();
    _mesh.reset();
}

} // namespace game
