#include "engine/terrain/ChunkMesh.h"

#include "engine/terrain/internal/Fnv1a64.h"

namespace engine::terrain {

namespace {

template <typename T> void AddArray(internal::Fnv1a64& hash, std::span<const T> values) {
    // The length first, so that moving data from one array to the next changes the hash.
    hash.AddValue(static_cast<std::uint64_t>(values.size()));
    hash.Add(values.data(), values.size_bytes());
}

} // namespace

std::uint64_t MeshHash(const ChunkMesh& mesh) {
    internal::Fnv1a64 hash;
    AddArray(hash, std::span<const glm::vec3>(mesh.m_positions));
    AddArray(hash, std::span<const glm::vec3>(mesh.m_normals));
    AddArray(hash, std::span<const TextureWeights>(mesh.m_textureWeights));
    AddArray(hash, std::span<const std::uint32_t>(mesh.m_indices));
    return hash.value();
}

std::uint64_t MeshHash(const CollisionMeshView& mesh) {
    internal::Fnv1a64 hash;
    AddArray(hash, mesh.m_positions);
    AddArray(hash, mesh.m_indices);
    return hash.value();
}

} // namespace engine::terrain
