/*
 * Hands out ids counting from 1 and holds the ids of dead meshes, in one function-local state,
 * until they are taken.
 */
#include "engine/render/internal/GpuReleases.h"

#include "engine/image/internal/TextureReleases.h"

namespace engine::internal {

namespace {
struct Releases {
    std::uint64_t lastId = 0;
    bool listening = false;
    std::vector<std::uint64_t> meshes;
};
Releases& R() {
    static Releases r;
    return r;
}
} // namespace

std::uint64_t NextResourceId() {
    return ++R().lastId;
}
void ReleaseMesh(std::uint64_t id) {
    if (R().listening) {
        R().meshes.push_back(id);
    }
}
void TakeReleasedMeshes(std::vector<std::uint64_t>& out) {
    out.insert(out.end(), R().meshes.begin(), R().meshes.end());
    R().meshes.clear();
}
void SetReleaseListening(bool listening) {
    R().listening = listening;
    SetTextureReleaseListening(listening);
    // Ids nobody took are dropped, so a renderer that starts listening later does not receive
    // them.
    if (!listening) {
        R().meshes.clear();
    }
}

} // namespace engine::internal
