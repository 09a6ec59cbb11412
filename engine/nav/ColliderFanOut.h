#pragma once
// Hands each terrain collision mesh to several sinks in the order they were added (the
// physics first, so that its colliders are current before anything else looks).
//
// Main thread only, like the terrain's hand-over that calls it.

#include "engine/terrain/ColliderSink.h"

#include <initializer_list>
#include <vector>

namespace engine::nav {

class ColliderFanOut final : public terrain::ColliderSink {
public:
    ColliderFanOut() = default;
    // The sinks must outlive the fan-out.
    ColliderFanOut(std::initializer_list<terrain::ColliderSink*> sinks);
    void Add(terrain::ColliderSink& sink) { _sinks.push_back(&sink); }

    void OnChunkCollider(terrain::ChunkCoord chunk,
                         const terrain::CollisionMeshView& mesh) override;
    void OnChunkRemoved(terrain::ChunkCoord chunk) override;

private:
    std::vector<terrain::ColliderSink*> _sinks;
};

} // namespace engine::nav
