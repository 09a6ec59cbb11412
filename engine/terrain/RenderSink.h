#pragma once
// Receives terrain meshes for drawing. Implemented by the renderer; called on the main
// thread from Terrain::ProcessFinished(). The data is only valid during the call: copy or
// upload what you keep.

#include "engine/terrain/ChunkCoord.h"
#include "engine/terrain/ChunkMesh.h"

namespace engine::terrain {

class RenderSink {
public:
    virtual ~RenderSink() = default;
    // The chunk's new mesh replaces any earlier one. Never empty.
    virtual void OnChunkMesh(ChunkCoord chunk, const ChunkMesh& mesh) = 0;
    // The chunk has no surface any more; drop its mesh.
    virtual void OnChunkRemoved(ChunkCoord chunk) = 0;
};

} // namespace engine::terrain
