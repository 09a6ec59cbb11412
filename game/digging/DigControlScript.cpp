/*
 * Handles a key press that either collects an uncovered ore or sends a dig request for the point
 * the view ray meets. DevDig tries the ore path first and falls through to the terrain path when
 * that does not apply. A bag that refuses the ore ends the press without digging. Start has to run
 * first, because it sizes the buffer used by the cover query and looks up the terrain.
 */
#include "game/digging/DigControlScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/terrain/Terrain.h"
#include "game/model/IWorldTerrain.h"
#include "game/ores/ILooseOreCache.h"
#include "game/ores/Inventory.h"
#include "game/ores/OreBase.h"
#include "game/ores/OreGenerator.h"
#include "game/ores/OrePooler.h"

#include <span>
#include <spdlog/spdlog.h>

namespace game {

void DigControlScript::Start() {
    if (m_terrain == nullptr && IWorldTerrain::Instance != nullptr) {
        m_terrain = IWorldTerrain::Instance->WorldTerrain();
    }
    // Three slots are enough because DevDig only asks whether the count is zero; which colliders
    // cover the ore does not matter.
    _buffer.assign(3, nullptr);
}

void DigControlScript::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F)) {
        DevDig();
    }
}

bool DigControlScript::DevDig() {
    const engine::Vec3 forward = transform().forward();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform().position(), forward, m_digRange,
                                  engine::LayerMask::All(), hit)) {
        return false;
    }
    OreGenerator* generator = m_generator != nullptr ? m_generator : OreGenerator::Instance;
    engine::GameObject& target = hit.gameObject();
    if (m_itemLayer.Contains(target.layer)) {
        const int covering =
            engine::Physics::OverlapSphere(target.transform().position(), m_checkRadius, m_layers,
                                           std::span<engine::Collider*>(_buffer));
        auto* ore = target.GetComponent<OreBase>();
        if (covering == 0 && ore != nullptr) {
            // Through the bag's own admission test: a full bag refuses (and says so) and the
            // ore stays where it is, still to be collected.
            if (Inventory::Instance == nullptr || ore->m_data.m_type == nullptr ||
                !Inventory::Instance->AttemptTakeItem(*ore->m_data.m_type, 1)) {
                return false;
            }
            if (generator != nullptr) {
                generator->TakeOre(*ore, false);
            }
            if (ILooseOreCache::Instance != nullptr) {
                ILooseOreCache::Instance->RemoveFromPhysiscsPersistCache(ore);
            }
            // The qualified name calls PhysicsCollectable's own version directly, bypassing
            // virtual dispatch.
            ore->PhysicsCollectable::Collect();
            // A pooled ore goes back to its pool (destroying it would leave the pool's
            // active list pointing at a dead object); only a stray one is destroyed.
            OrePooler* pooler = OrePooler::Instance;
            if (pooler != nullptr && pooler->dicClones.contains(target.GetInstanceID())) {
                pooler->Return(target);
            } else {
                engine::Destroy(target);
            }
            return true;
        }
    }
    // Also reached when the ray met an ore that is still covered, or an item without OreBase; the
    // press then digs at that hit point.
    if (m_terrain == nullptr) {
        return false;
    }
    auto request = engine::terrain::DigRequest::At(hit.point + forward * m_digOffset);
    request.m_brush = brush;
    request.m_action = action;
    request.m_textureIndex = textureIndex;
    request.m_opacity = opacity;
    request.m_size = size;
    if (const engine::terrain::DigResult sent = m_terrain->Dig(std::move(request)); !sent) {
        spdlog::warn("dev dig refused by the terrain: {}", sent.m_reason);
    }
    if (generator != nullptr) {
        // The chunk is looked up from the surface point, not from the brush centre, which lies
        // m_digOffset further along the ray.
        generator->UnlockChunkAtChunkPos(generator->GetChunkAtPos(hit.point));
    }
    return true;
}

} // namespace game
