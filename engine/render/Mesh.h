#pragma once
// Triangles on the CPU. The renderer uploads a mesh when it is first drawn and again after
// MarkChanged(); the GPU copy is freed when the mesh is destroyed. Shared between renderers
// with std::shared_ptr.
//
// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a) points to. In the
// game's left-handed world (x right, y up, z forward) that side sees its corners clockwise.
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // One entry per vertex; every array but positions may be empty.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;          // linear RGBA multiplied into the material colour
    std::vector<Vec4> weights0;         // ground texture weights 0..3 (terrain material)
    std::vector<Vec4> weights1;         // ground texture weights 4..7
    std::vector<std::uint32_t> indices; // three per triangle

    // After editing the arrays: bounds again, and a new upload on the next draw.
    void MarkChanged();
    [[nodiscard]] const Bounds& bounds() const { return _bounds; }
    void RecalculateBounds();
    // Smooth normals: each vertex takes the area-weighted normals of its triangles.
    void RecalculateNormals();
    [[nodiscard]] std::size_t vertexCount() const { return positions.size(); }
    [[nodiscard]] std::size_t triangleCount() const { return indices.size() / 3; }
    // Empty when the arrays agree (lengths, indices in range, whole triangles), else what is wrong.
    [[nodiscard]] std::string Validate() const;

    [[nodiscard]] std::uint64_t id() const { return _id; }
    [[nodiscard]] std::uint64_t version() const { return _version; }

private:
    Bounds _bounds;
    std::uint64_t _id;
    std::uint64_t _version = 1;
};

} // namespace engine
