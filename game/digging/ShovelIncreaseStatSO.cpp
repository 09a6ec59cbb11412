/*
 * Gives a placed object the power-up's mesh by sharing the asset's pointer, so placed copies show
 * the same mesh.
 */
#include "game/digging/ShovelIncreaseStatSO.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void ShovelIncreaseStatSO::SetData(engine::GameObject& placed) const {
    if (!m_mesh) {
        return;
    }
    if (auto* renderer = placed.GetComponentInChildren<engine::MeshRenderer>(true)) {
        renderer->mesh = m_mesh;
    }
}

} // namespace game
