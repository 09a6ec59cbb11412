/*
 * Keeps one process-wide list of released texture ids, filled only while listening is on.
 */
#include "engine/image/internal/TextureReleases.h"

namespace engine::internal {

namespace {
struct Releases {
    bool listening = false;
    std::vector<std::uint64_t> textures;
};
Releases& R() {
    static Releases r;
    return r;
}
} // namespace

void ReleaseTexture(std::uint64_t id) {
    if (R().listening) {
        R().textures.push_back(id);
    }
}

void TakeReleasedTextures(std::vector<std::uint64_t>& out) {
    out.insert(out.end(), R().textures.begin(), R().textures.end());
    R().textures.clear();
}

void SetTextureReleaseListening(bool listening) {
    R().listening = listening;
    // Ids still waiting are dropped, so a later listener does not receive those left for an
    // earlier one.
    if (!listening) {
        R().textures.clear();
    }
}

} // namespace engine::internal
