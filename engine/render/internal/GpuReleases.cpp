/*
 * Hands out resource ids and queues the ids of dead resources until they are taken. The functions
 * share one static record, and a release made while listening is off is dropped.
 */
#include "engine/render/internal/GpuReleases.h"

namespace engine::internal {

namespace {
struct Releases {
    std::uint64_t lastId = 0;
    bool listening = false;
    std::vector<std::uint64_t> meshes;
    std::vector<std::uint64_t> textures;
};
Releases& R() {
    static Releases r;
    return r;
}
} // namespace

std::uint64_t NextResourceId() {
    // Incrementing first makes the first id 1.
    return ++R().lastId;
}
void ReleaseMesh(std::uint64_t id) {
    if (R().listening) {
        R().meshes.push_back(id);
    }
}
void ReleaseTexture(std::uint64_t id) {
    if (R().listening) {
        R().textures.push_back(id);
    }
}
void TakeReleasedMeshes(std::vector<std::uint64_t>& out) {
    out.insert(out.end(), R().meshes.begin(), R().meshes.end());
    R().meshes.clear();
}
void TakeReleasedTextures(std::vector<std::uint64_t>& out) {
    out.insert(out.end(), R().textures.begin(), R().textures.end());
    R().textures.clear();
}
void SetReleaseListening(bool listening) {
    R().listening = listening;
    // Ids still waiting are dropped, so a later listener does not receive them.
    if (!listening) {
        R().meshes.clear();
        R().textures.clear();
    }
}

} // namespace engine::internal
