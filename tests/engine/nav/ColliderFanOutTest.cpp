// The fan-out that lets the physics and the navigation mesh share the terrain's one collider
// sink.
#include "engine/nav/ColliderFanOut.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::nav {
namespace {

// Several recorders append to one shared log, so the order of calls across sinks can be read from
// a single sequence. The test sends one mesh and one removal through the fan-out and compares the
// whole log, so a lost, repeated or reordered call fails it.
class Recorder final : public terrain::ColliderSink {
public:
    Recorder(std::string name, std::vector<std::string>& log)
        : _name(std::move(name)), _log(&log) {}
    void OnChunkCollider(terrain::ChunkCoord chunk,
                         const terrain::CollisionMeshView& mesh) override {
        _log->push_back(_name + " mesh " + std::to_string(chunk.x) + " " +
                        std::to_string(mesh.m_indices.size()));
    }
    void OnChunkRemoved(terrain::ChunkCoord chunk) override {
        _log->push_back(_name + " removed " + std::to_string(chunk.x));
    }

private:
    std::string _name;
    std::vector<std::string>* _log;
};

TEST(ColliderFanOutTest, EverySinkGetsEveryCallInTheOrderAdded) {
    std::vector<std::string> log;
    Recorder physics("physics", log);
    Recorder nav("nav", log);
    Recorder late("late", log);
    // The null between the two sinks has to be passed over without ending the fan-out: nav, listed
    // after it, must still be called, and late, added after construction, comes last.
    ColliderFanOut fanOut{&physics, nullptr, &nav};
    fanOut.Add(late);
    const glm::vec3 positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const std::uint32_t indices[] = {0, 2, 1};
    fanOut.OnChunkCollider({3, 0, 0}, {positions, indices});
    fanOut.OnChunkRemoved({4, 0, 0});
    EXPECT_EQ(log,
              (std::vector<std::string>{"physics mesh 3 3", "nav mesh 3 3", "late mesh 3 3",
                                        "physics removed 4", "nav removed 4", "late removed 4"}));
}

} // namespace
} // namespace engine::nav
