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
#include "engine/physics/CollisionMesh.h"

#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btAabbUtil2.h>
#include <cstdint>
#include <memory>
#include <vector>

class btTriangleRaycastCallback;

namespace engine::internal {

class GridMeshShape final : public btConcaveShape {
public:
    GridMeshShape(std::shared_ptr<const CollisionMesh> mesh, const btVector3& scale);
    ~GridMeshShape() override;
    GridMeshShape(const GridMeshShape&) = delete;
    GridMeshShape& operator=(const GridMeshShape&) = delete;

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void calculateLocalInertia(btScalar mass, btVector3& inertia) const override;
    void setLocalScaling(const btVector3& scaling) override;
    const btVector3& getLocalScaling() const override { return _scale; }
    const char* getName() const override { return "GridMesh"; }

    // Triangles kept (with valid indices and a non-zero area).
    [[nodiscard]] int triangleCount() const { return _kept; }

    // Calls `test(const btVector3* triangle, int index)` for the triangles whose boxes meet the
    // given box (shape space) until it returns true; returns whether one did.
    template <typename F>
    bool AnyTriangle(const btVector3& boxMin, const btVector3& boxMax, F&& test) const {
        return VisitBox(boxMin, boxMax, test);
    }

private:
    void Build();
    [[nodiscard]] static btTriangleRaycastCallback* AsRay(btTriangleCallback* callback);
    void WalkRay(btTriangleRaycastCallback& ray) const;
    // Calls `visit(const btVector3* triangle, int index)` for the triangles whose boxes meet
    // the box, looking only in the cells that can hold such a triangle, until it returns true.
    template <typename F>
    bool VisitBox(const btVector3& boxMin, const btVector3& boxMax, F& visit) const;
    [[nodiscard]] btVector3 Vertex(uint32_t index) const {
        const Vec3& v = _positions[index];
        return btVector3(v.x, v.y, v.z);
    }
    [[nodiscard]] size_t CellIndex(int x, int y, int z) const {
        return static_cast<size_t>(x) +
               static_cast<size_t>(_dims[0]) *
                   (static_cast<size_t>(y) +
                    static_cast<size_t>(_dims[1]) * static_cast<size_t>(z));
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
    // Four lanes each so that the build can store a box with two vector stores; the fourth
    // lane is unused.
    struct QuantBox {
        uint16_t lo[4];
        uint16_t hi[4];
    };
    [[nodiscard]] QuantBox Quantise(const btVector3& boxMin, const btVector3& boxMax) const;
    // Empty-box sentinel for cell bounds not yet worked out.
    static constexpr QuantBox UNKNOWN_BOUNDS{{65535, 65535, 65535, 65535}, {0, 0, 0, 0}};

    // One record per cell, kept together so that a query touches one cache line per cell.
    struct Cell {
        uint32_t start = 0; // first entry in _cellTriangles / _cellBoxes
        uint32_t count = 0;
        // Around the cell's triangles; worked out the first time a ray looks at the cell (most
        // cells of a chunk never see a ray before the chunk is replaced again).
        mutable QuantBox bounds{};
        mutable uint32_t stamp = 0; // last ray that scanned the cell
    };
    std::vector<Cell> _cells;
    friend struct GridBuffers;
    const QuantBox& CellBounds(const Cell& cell) const;
    // One bit per cell, set when it lists triangles: a ray crossing air skips the cell without
    // touching its record (rays are bound by memory, not arithmetic).
    std::vector<uint64_t> _occupied;
    [[nodiscard]] bool Occupied(size_t cell) const {
        return (_occupied[cell >> 6] >> (cell & 63) & 1u) != 0;
    }
    // Whether any cell from `first` to `last` (inclusive) is occupied.
    [[nodiscard]] bool AnyOccupied(size_t first, size_t last) const {
        for (size_t word = first >> 6; word <= last >> 6; ++word) {
            uint64_t bits = _occupied[word];
            if (word == first >> 6) {
                bits &= ~uint64_t{0} << (first & 63);
            }
            if (word == last >> 6 && (last & 63) != 63) {
                bits &= (uint64_t{1} << ((last & 63) + 1)) - 1;
            }
            if (bits != 0) {
                return true;
            }
        }
        return false;
    }
    std::vector<uint32_t> _cellTriangles; // triangle numbers (index triple / 3), by cell
    std::vector<QuantBox> _cellBoxes;     // their boxes, in the same order
    btVector3 _quantScale;                // grid units to quantised units
    mutable uint32_t _query = 0;          // ray number, for the cells' stamps
};

template <typename F>
bool GridMeshShape::VisitBox(const btVector3& boxMin, const btVector3& boxMax, F& visit) const {
    if (_kept == 0) {
        return false;
    }
    int lo[3];
    int hi[3];
    for (int axis = 0; axis < 3; ++axis) {
        if (boxMax[axis] < _min[axis] || boxMin[axis] > _max[axis]) {
            return false;
        }
        lo[axis] =
            static_cast<int>((boxMin[axis] - _reach[axis] - _gridMin[axis]) * _invCellSize[axis]);
        hi[axis] =
            static_cast<int>((boxMax[axis] + _reach[axis] - _gridMin[axis]) * _invCellSize[axis]);
        lo[axis] = lo[axis] < 0 ? 0 : (lo[axis] >= _dims[axis] ? _dims[axis] - 1 : lo[axis]);
        hi[axis] = hi[axis] < 0 ? 0 : (hi[axis] >= _dims[axis] ? _dims[axis] - 1 : hi[axis]);
    }
    const QuantBox q = Quantise(boxMin, boxMax);
    btVector3 triangle[3];
    for (int z = lo[2]; z <= hi[2]; ++z) {
        for (int y = lo[1]; y <= hi[1]; ++y) {
            const size_t row = CellIndex(0, y, z);
            if (!AnyOccupied(row + static_cast<size_t>(lo[0]), row + static_cast<size_t>(hi[0]))) {
                continue; // only air here: skip without touching the cell records
            }
            const Cell& first = _cells[row + static_cast<size_t>(lo[0])];
            const Cell& last = _cells[row + static_cast<size_t>(hi[0])];
            const uint32_t begin = first.start;
            const uint32_t end = last.start + last.count;
            for (uint32_t k = begin; k < end; ++k) {
                const QuantBox& b = _cellBoxes[k];
                if (b.lo[0] > q.hi[0] || b.hi[0] < q.lo[0] || b.lo[1] > q.hi[1] ||
                    b.hi[1] < q.lo[1] || b.lo[2] > q.hi[2] || b.hi[2] < q.lo[2]) {
                    continue;
                }
                const uint32_t t = _cellTriangles[k];
                triangle[0] = Vertex(_indices[t * 3]);
                triangle[1] = Vertex(_indices[t * 3 + 1]);
                triangle[2] = Vertex(_indices[t * 3 + 2]);
                if (!TestTriangleAgainstAabb2(triangle, boxMin, boxMax)) {
                    continue;
                }
                if (visit(static_cast<const btVector3*>(triangle), static_cast<int>(t))) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace engine::internal
