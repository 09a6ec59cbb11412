#pragma once
// Gives the terrain's chunks their colliders: one child object per chunk under the terrain's
// game object, each with a MeshCollider on the ground layer. A new chunk mesh replaces that
// chunk's collider in place, so queries see the new ground at once and bodies at the next
// physics step; bodies resting on the old ground wake up. A chunk whose surface vanished
// keeps its object with the collider switched off, ready for the next mesh.
//
// Main thread only, like the terrain's hand-over that calls it.
#include "engine/core/Ref.h"
#include "engine/terrain/ColliderSink.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace engine {

class MeshCollider;
class PreparedMesh;
struct CollisionMesh;
class Transform;

class TerrainColliderSink final : public terrain::ColliderSink {
public:
    // Chunk objects are made under `root`, which must stay at the world origin, unrotated and
    // unscaled: the terrain's meshes are in world coordinates. `layer` is the ground's physics
    // layer (LayerMask::NameToLayer("Ground") in the game).
    TerrainColliderSink(Transform& root, int layer);

    // Worker: copies the mesh and builds its collider shape there.
    [[nodiscard]] std::unique_ptr<terrain::ColliderBuild>
    BuildOnWorker(terrain::ChunkCoord chunk, const terrain::CollisionMeshView& mesh) override;
    void OnChunkColliderBuilt(terrain::ChunkCoord chunk, const terrain::CollisionMeshView& mesh,
                              std::unique_ptr<terrain::ColliderBuild> built) override;
    void OnChunkCollider(terrain::ChunkCoord chunk,
                         const terrain::CollisionMeshView& mesh) override;
    void OnChunkRemoved(terrain::ChunkCoord chunk) override;

    // The chunk's collider, or null if the chunk never had one (or its object was destroyed).
    [[nodiscard]] MeshCollider* ColliderOf(terrain::ChunkCoord chunk) const;
    // Chunks whose collider is currently in the world.
    [[nodiscard]] std::size_t activeChunkCount() const;

private:
    void Swap(terrain::ChunkCoord chunk, std::unique_ptr<PreparedMesh> prepared,
              std::shared_ptr<CollisionMesh> copy);

    Transform* _root;
    int _layer;
    std::unordered_map<terrain::ChunkCoord, Ref<MeshCollider>, terrain::ChunkCoordHash> _chunks;
};

} // namespace engine
