/*
 * Turns terrain chunk meshes into scene colliders by two routes that meet in Swap. BuildOnWorker
 * makes a PreparedMesh from a copy of the mesh, and OnChunkColliderBuilt later installs it;
 * OnChunkCollider hands over a plain copy instead. Swap creates the chunk's object or refits the
 * one recorded in _chunks, the map that removal and the queries also read. BuildOnWorker reads and
 * writes no member, so it shares no sink state with the main thread.
 */
#include "engine/physics/TerrainColliderSink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"

#include <memory>
#include <string>

namespace engine {

TerrainColliderSink::TerrainColliderSink(Transform& root, int layer)
    : _root(&root), _layer(layer) {}

namespace {

std::shared_ptr<CollisionMesh> Copy(const terrain::CollisionMeshView& mesh) {
    // The terrain's data lives only during the call: the collider keeps its own copy.
    auto copy = std::make_shared<CollisionMesh>();
    copy->vertices.assign(mesh.m_positions.begin(), mesh.m_positions.end());
    copy->indices.assign(mesh.m_indices.begin(), mesh.m_indices.end());
    return copy;
}

class ChunkShapeBuild final : public terrain::ColliderBuild {
public:
    std::unique_ptr<PreparedMesh> m_prepared;
};

} // namespace

std::unique_ptr<terrain::ColliderBuild>
TerrainColliderSink::BuildOnWorker(terrain::ChunkCoord /*chunk*/,
                                   const terrain::CollisionMeshView& mesh) {
    auto build = std::make_unique<ChunkShapeBuild>();
    build->m_prepared = PreparedMesh::Build(Copy(mesh));
    return build;
}

void TerrainColliderSink::OnChunkColliderBuilt(terrain::ChunkCoord chunk,
                                               const terrain::CollisionMeshView& mesh,
                                               std::unique_ptr<terrain::ColliderBuild> built) {
    // The cast gives null for a null `built` as well as for another ColliderBuild type, so both
    // fall back to copying `mesh`, which must therefore still be valid here.
    auto* shape = dynamic_cast<ChunkShapeBuild*>(built.get());
    if (shape == nullptr || shape->m_prepared == nullptr) {
        OnChunkCollider(chunk, mesh);
        return;
    }
    Swap(chunk, std::move(shape->m_prepared), nullptr);
}

void TerrainColliderSink::OnChunkCollider(terrain::ChunkCoord chunk,
                                          const terrain::CollisionMeshView& mesh) {
    Swap(chunk, nullptr, Copy(mesh));
}

// Callers set exactly one of `prepared` and `copy`; the null one selects the branch.
void TerrainColliderSink::Swap(terrain::ChunkCoord chunk, std::unique_ptr<PreparedMesh> prepared,
                               std::shared_ptr<CollisionMesh> copy) {
    MeshCollider* collider = ColliderOf(chunk);
    if (collider == nullptr) {
        GameObject& object = _root->gameObject().scene().CreateObject(
            "Ground chunk (" + std::to_string(chunk.x) + ", " + std::to_string(chunk.y) + ", " +
                std::to_string(chunk.z) + ")",
            _root);
        object.layer = _layer;
        collider = prepared != nullptr ? &object.AddComponent<MeshCollider>(std::move(prepared))
                                       : &object.AddComponent<MeshCollider>(std::move(copy));
        collider->SetFixedInPlace(true); // hundreds of chunks: not worth checking every step
        // Assignment, not insertion: if the chunk's earlier object was destroyed, its dead Ref is
        // still under this key and must be replaced.
        _chunks[chunk] = Ref<MeshCollider>(collider);
        return;
    }
    collider->gameObject().layer = _layer;
    if (prepared != nullptr) {
        collider->SetPreparedMesh(std::move(prepared));
    } else {
        collider->SetMesh(std::move(copy));
    }
    // Comes last because OnChunkRemoved leaves the collider disabled and without a mesh: it gets
    // the new one before it is switched on again.
    collider->SetEnabled(true);
}

void TerrainColliderSink::OnChunkRemoved(terrain::ChunkCoord chunk) {
    if (MeshCollider* collider = ColliderOf(chunk)) {
        collider->SetEnabled(false); // leaves the world now, not at the end of the frame
        collider->SetMesh(nullptr);
    }
}

MeshCollider* TerrainColliderSink::ColliderOf(terrain::ChunkCoord chunk) const {
    const auto it = _chunks.find(chunk);
    return it == _chunks.end() ? nullptr : it->second.Get();
}

std::size_t TerrainColliderSink::activeChunkCount() const {
    std::size_t n = 0;
    // Removed chunks keep their entries, so the map's size would overcount: after five chunks are
    // built and two removed it still holds five.
    for (const auto& [coord, ref] : _chunks) {
        if (const MeshCollider* c = ref.Get(); c != nullptr && c->isInWorld()) {
            ++n;
        }
    }
    return n;
}

} // namespace engine
