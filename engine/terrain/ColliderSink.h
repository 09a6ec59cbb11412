#pragma once
// Receives terrain collision meshes. Implemented by the physics module; called on the main
// thread from Terrain::ProcessFinished(), always before any dig completion callback of the
// same call, so a callback that queries physics sees the new ground. The data is only
// valid during the call.
//
// What a sink makes of a mesh (the physics' collider shape, a grid over the triangles) can be
// made on the worker that meshed the chunk (BuildOnWorker); the main thread then gets it with
// the mesh and only swaps it in.

#include "engine/terrain/ChunkCoord.h"
#include "engine/terrain/ChunkMesh.h"

#include <memory>

namespace engine::terrain {

// Whatever a sink built on a worker; it gets it back in OnChunkColliderBuilt.
class ColliderBuild {
public:
    virtual ~ColliderBuild() = default;
};

class ColliderSink {
public:
    virtual ~ColliderSink() = default;
    // Worker thread, right after the chunk was meshed (never empty). May be called on several
    // workers at once; must touch nothing the main thread uses. Null: nothing built.
    [[nodiscard]] virtual std::unique_ptr<ColliderBuild> BuildOnWorker(ChunkCoord /*chunk*/,
                                                                       const CollisionMeshView&
                                                                       /*mesh*/) {
        return nullptr;
    }
    // Main thread, in place of OnChunkCollider, with what BuildOnWorker made of this very mesh
    // (null when it made nothing).
    virtual void OnChunkColliderBuilt(ChunkCoord chunk, const CollisionMeshView& mesh,
                                      std::unique_ptr<ColliderBuild> /*built*/) {
        OnChunkCollider(chunk, mesh);
    }
    // The chunk's new collision mesh replaces any earlier one. Never empty.
    virtual void OnChunkCollider(ChunkCoord chunk, const CollisionMeshView& mesh) = 0;
    // The chunk has no surface any more; remove its collider.
    virtual void OnChunkRemoved(ChunkCoord chunk) = 0;
};

} // namespace engine::terrain
