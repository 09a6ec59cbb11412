#pragma once
// Feeds the terrain's collision meshes to a navigation mesh. The terrain takes one collider
// sink; chain this one next to the physics' sink with a ColliderFanOut.
//
// Main thread only, like the terrain's hand-over that calls it.

#include "engine/terrain/ColliderSink.h"

namespace engine::nav {

class NavMesh;

class NavMeshSink final : public terrain::ColliderSink {
public:
    // `mesh` must outlive the sink.
    explicit NavMeshSink(NavMesh& mesh) : _mesh(&mesh) {}

    void OnChunkCollider(terrain::ChunkCoord chunk,
                         const terrain::CollisionMeshView& mesh) override;
    void OnChunkRemoved(terrain::ChunkCoord chunk) override;

private:
    NavMesh* _mesh;
};

} // namespace engine::nav
