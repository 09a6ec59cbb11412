#pragma once
// Receives terrain collision meshes. Implemented by the physics module; called on the main
// thread from Terrain::ProcessFinished(), always before any dig completion callback of the
// same call, so a callback that queries physics sees the new ground. The data is only
// valid during the call.

#include "engine/terrain/ChunkCoord.h"
#include "engine/terrain/ChunkMesh.h"

namespace engine::terrain {

class ColliderSink {
public:
    virtual ~ColliderSink() = default;
    // The chunk's new collision mesh replaces any earlier one. Never empty.
    virtual void OnChunkCollider(ChunkCoord chunk, const CollisionMeshView& mesh) = 0;
    // The chunk has no surface any more; remove its collider.
    virtual void OnChunkRemoved(ChunkCoord chunk) = 0;
};

} // namespace engine::terrain
