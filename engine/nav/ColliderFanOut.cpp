/*
 * Forwards collider updates and removals to a list of borrowed sinks, one after another on the
 * caller's thread, passing the mesh view on as it came.
 */
#include "engine/nav/ColliderFanOut.h"

namespace engine::nav {

// Null entries are dropped here, so the loops below can call through their pointers unchecked.
ColliderFanOut::ColliderFanOut(std::initializer_list<terrain::ColliderSink*> sinks) {
    for (terrain::ColliderSink* sink : sinks) {
        if (sink != nullptr) {
            _sinks.push_back(sink);
        }
    }
}

void ColliderFanOut::OnChunkCollider(terrain::ChunkCoord chunk,
                                     const terrain::CollisionMeshView& mesh) {
    for (terrain::ColliderSink* sink : _sinks) {
        sink->OnChunkCollider(chunk, mesh);
    }
}

void ColliderFanOut::OnChunkRemoved(terrain::ChunkCoord chunk) {
    for (terrain::ColliderSink* sink : _sinks) {
        sink->OnChunkRemoved(chunk);
    }
}

} // namespace engine::nav
