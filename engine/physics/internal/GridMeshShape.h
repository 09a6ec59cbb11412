#pragma once
// A static triangle-mesh shape whose acceleration structure is a uniform grid of triangle
// lists. Building it is two linear passes over the triangles (count, then fill), which is what
// lets a terrain chunk's collider be replaced on the main thread within a small share of a
// frame: Bullet's own btBvhTriangleMeshShape spends about a millisecond building the BVH of a
// thousand-triangle chunk here. Queries visit only the cells the query's box touches.
//
// It registers as FAST_CONCAVE_MESH_PROXYTYPE, a concave type that Bullet's dispatcher, ray
// test and sweep test handle through the generic processAllTriangles path.
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/CollisionMesh.h"

namespace engine::physics_detail {

class GridMeshShape final : public btConcaveShape {
public:
    GridMeshShape(std::shared_ptr<const CollisionMesh> mesh, const btVector3& scale);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void calculateLocalInertia(btScalar mass, btVector3& inertia) const override;
    void setLocalScaling(const btVector3& scaling) override;
    const btVector3& getLocalScaling() const override { return _scale; }
    const char* getName() const override { return "GridMesh"; }

    [[nodiscard]] int triangleCount() const { return static_cast<int>(_triangles.size() / 3); }
    // Unit normal of a triangle from its winding (for walkability checks).
    [[nodiscard]] btVector3 TriangleNormal(int triangle) const;

private:
    void Build();
    [[nodiscard]] const btVector3& Vertex(uint32_t index) const { return _vertices[index]; }

    std::shared_ptr<const CollisionMesh> _mesh;
    btVector3 _scale;
    std::vector<btVector3> _vertices;  // scaled copy of the mesh's vertices
    std::vector<uint32_t> _triangles;  // three vertex indices per kept (non-degenerate) triangle
    std::vector<uint32_t> _sourceIndex; // kept triangle -> triangle index in the mesh
    btVector3 _min;
    btVector3 _max;
    btVector3 _cellSize;
    btVector3 _invCellSize;
    int _dims[3] = {1, 1, 1};
    std::vector<uint32_t> _cellStart; // cells + 1 offsets into _cellTriangles
    std::vector<uint32_t> _cellTriangles;
    // Visit stamps so a triangle listed in several cells is reported once per query.
    mutable std::vector<uint32_t> _stamp;
    mutable uint32_t _query = 0;
};

} // namespace engine::physics_detail
