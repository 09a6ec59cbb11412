/*
 * Passes each chunk hand-over and removal straight on to the navigation mesh, keeping no triangles
 * itself.
 */
#include "engine/nav/NavMeshSink.h"

#include "engine/nav/NavMesh.h"

namespace engine::nav {

void NavMeshSink::OnChunkCollider(terrain::ChunkCoord chunk,
                                  const terrain::CollisionMeshView& mesh) {
    _mesh->SetChunkTriangles(chunk, mesh);
}

void NavMeshSink::OnChunkRemoved(terrain::ChunkCoord chunk) {
    _mesh->RemoveChunk(chunk);
}

} // namespace engine::nav
