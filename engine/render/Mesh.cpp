/*
 * Derives bounds and normals from a mesh's arrays and checks that the arrays fit together. The id
 * ties the mesh to its GPU copy, which the destructor asks to have released, and the version
 * counts edits made known through MarkChanged. Editing an array changes neither bounds nor version
 * by itself.
 */
#include "engine/render/Mesh.h"

#include "engine/render/internal/GpuReleases.h"

namespace engine {

Mesh::Mesh() : _id(internal::NextResourceId()) {}
Mesh::~Mesh() {
    internal::ReleaseMesh(_id);
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++_version;
}

void Mesh::RecalculateBounds() {
    // Starts from the inverted empty box so that old extents cannot linger; without vertices the
    // bounds stay empty.
    _bounds = Bounds{};
    for (const Vec3& p : positions) {
        _bounds.Encapsulate(p);
    }
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Triangles with an index out of range are skipped; Validate is what reports them.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) {
            continue;
        }
        // Not normalised: larger triangles weigh more.
        const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices that no triangle uses, or whose normals cancel out, point up instead of
        // dividing by zero.
        n = len > 1e-12f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
    }
}

std::string Mesh::Validate() const {
    const std::size_t n = positions.size();
    auto check = [n](std::size_t size, const char* what) -> std::string {
        // An empty array counts as absent and passes.
        if (size != 0 && size != n) {
            return std::string(what) + " has " + std::to_string(size) + " entries for " +
                   std::to_string(n) + " vertices";
        }
        return {};
    };
    // Only the first problem found is returned.
    for (const std::string& e : {check(normals.size(), "normals"), check(uvs.size(), "uvs"),
                                 check(colors.size(), "colors"), check(weights0.size(), "weights0"),
                                 check(weights1.size(), "weights1")}) {
        if (!e.empty()) {
            return e;
        }
    }
    if (indices.size() % 3 != 0) {
        return std::to_string(indices.size()) + " indices do not make whole triangles";
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= n) {
            return "index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
                   ", past the " + std::to_string(n) + " vertices";
        }
    }
    return {};
}

} // namespace engine
