#pragma once
// A static triangle-mesh shape whose acceleration structure is a uniform grid: each triangle
// is listed once, in the cell holding its centroid. Building it is a counting sort (one pass
// to count, one to place), which is what lets a terrain chunk's collider be replaced on the
// main thread within a small share of a frame: Bullet's own btBvhTriangleMeshShape spends
// about a millisecond building the BVH of a thousand-triangle chunk here.
//
// A triangle reaches at most `_reach` beyond its cell's centre point, so a box query visits
// the cells of the box grown by that reach; within a cell each triangle's box, quantised to 16
// bits per axis and stored next to its neighbours, rejects most triangles without touching
// their vertices. A ray is walked in steps of about a cell, nearest first, and stops once the
// closest hit so far lies before the next step.
//
// It registers as FAST_CONCAVE_MESH_PROXYTYPE, a concave type that Bullet's dispatcher, ray
// test and sweep test handle through the generic processAllTriangles path.
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/CollisionMesh.h"

class btTriangleRaycastCallback;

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

    // Triangles kept (with valid indices and a non-zero area).
    [[nodiscard]] int triangleCount() const { return _kept; }

private:
    void Build();
    void WalkRay(btTriangleRaycastCallback& ray) const;
    // Reports the triangles listed in the cells that can hold one touching the box.
    void ReportBox(btTriangleCallback* callback, const btVector3& boxMin, const btVector3& boxMax,
                   bool onceOnly) const;
    [[nodiscard]] btVector3 Vertex(uint32_t index) const {
        const Vec3& v = _positions[index];
        return btVector3(v.x, v.y, v.z);
    }
    [[nodiscard]] size_t CellIndex(int x, int y, int z) const {
        return static_cast<size_t>(x) + static_cast<size_t>(_dims[0]) *
                                            (static_cast<size_t>(y) + static_cast<size_t>(_dims[1]) * static_cast<size_t>(z));
    }

    std::shared_ptr<const CollisionMesh> _mesh;
    btVector3 _scale;
    // Vertices in shape space: the mesh's own when the scale is 1, else a scaled copy.
    std::vector<Vec3> _scaled;
    const Vec3* _positions = nullptr;
    const uint32_t* _indices = nullptr;
    int _kept = 0;
    btVector3 _min;
    btVector3 _max;
    btVector3 _cellSize;
    btVector3 _invCellSize;
    btVector3 _gridMin; // corner of cell (0, 0, 0)
    btVector3 _reach;
    int _dims[3] = {1, 1, 1};
    struct QuantBox {
        uint16_t lo[3];
        uint16_t hi[3];
    };
    [[nodiscard]] QuantBox Quantise(const btVector3& boxMin, const btVector3& boxMax) const;

    std::vector<uint32_t> _cellStart;     // cells + 1 offsets into _cellTriangles
    std::vector<uint32_t> _cellTriangles; // triangle numbers (index triple / 3), by cell
    std::vector<QuantBox> _cellBoxes;     // their boxes, in the same order
    btVector3 _quantScale;                // grid units to quantised units
    std::vector<uint32_t> _triangleCell;  // build scratch: each triangle's cell, or ~0 if skipped
    // Visit stamps so that the overlapping steps of one ray report a triangle once.
    mutable std::vector<uint32_t> _stamp;
    mutable uint32_t _query = 0;
};

} // namespace engine::physics_detail
