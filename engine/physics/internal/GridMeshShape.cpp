#include "engine/physics/internal/GridMeshShape.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace engine::internal {

namespace {
constexpr int MAX_CELLS_PER_AXIS = 64;
constexpr uint32_t SKIPPED = ~0u;

// The build's per-triangle arithmetic, four lanes at a time where the compiler offers vector
// types (GCC and Clang, including the browser build); it is most of a collider replacement.
#if defined(__GNUC__) || defined(__clang__)
using F4 = float __attribute__((vector_size(16)));
using I4 = int __attribute__((vector_size(16)));
inline F4 Load(const Vec3& v) {
    return F4{v.x, v.y, v.z, 0.0f};
}
inline F4 Splat(const Vec3& v) {
    return Load(v);
}
inline F4 Min(F4 a, F4 b) {
    return a < b ? a : b;
}
inline F4 Max(F4 a, F4 b) {
    return a > b ? a : b;
}
inline float AreaSquared(F4 a, F4 b, F4 c) {
    const F4 e1 = b - a;
    const F4 e2 = c - a;
    const F4 n =
        __builtin_shufflevector(e1, e1, 1, 2, 0, 3) * __builtin_shufflevector(e2, e2, 2, 0, 1, 3) -
        __builtin_shufflevector(e1, e1, 2, 0, 1, 3) * __builtin_shufflevector(e2, e2, 1, 2, 0, 3);
    const F4 n2 = n * n;
    return n2[0] + n2[1] + n2[2];
}
inline I4 Truncate(F4 v) {
    return __builtin_convertvector(v, I4);
}
using U4 = uint16_t __attribute__((vector_size(8)));
// Lanes 0..3 of a non-negative vector below 65536 into four 16-bit values.
inline void Store16(F4 v, uint16_t* out) {
    const U4 packed = __builtin_convertvector(Truncate(v), U4);
    std::memcpy(out, &packed, sizeof packed);
}
inline float Lane(F4 v, int i) {
    return v[i];
}
inline int Lane(I4 v, int i) {
    return v[i];
}
#else
struct F4 {
    Vec3 v;
};
struct I4 {
    glm::ivec3 v;
};
inline F4 Load(const Vec3& v) {
    return F4{v};
}
inline F4 Splat(const Vec3& v) {
    return F4{v};
}
inline F4 operator+(F4 a, F4 b) {
    return F4{a.v + b.v};
}
inline F4 operator-(F4 a, F4 b) {
    return F4{a.v - b.v};
}
inline F4 operator*(F4 a, F4 b) {
    return F4{a.v * b.v};
}
inline F4 operator+(F4 a, float b) {
    return F4{a.v + b};
}
inline F4 Min(F4 a, F4 b) {
    return F4{glm::min(a.v, b.v)};
}
inline F4 Max(F4 a, F4 b) {
    return F4{glm::max(a.v, b.v)};
}
inline float AreaSquared(F4 a, F4 b, F4 c) {
    const Vec3 n = glm::cross(b.v - a.v, c.v - a.v);
    return glm::dot(n, n);
}
inline I4 Truncate(F4 v) {
    return I4{glm::ivec3(v.v)};
}
inline void Store16(F4 v, uint16_t* out) {
    for (int i = 0; i < 3; ++i) {
        out[i] = static_cast<uint16_t>(v.v[i]);
    }
    out[3] = 0;
}
inline float Lane(F4 v, int i) {
    return v.v[i];
}
inline int Lane(I4 v, int i) {
    return v.v[i];
}
#endif
} // namespace

// Buffers of shapes that went away, kept for the next build. A chunk's collider is replaced by
// one of about the same size, so its arrays usually fit without growing, and the heap is spared
// giving pages back and taking fresh ones (which costs page faults on every replacement).
// Shapes are built and destroyed on the main thread only.
struct GridBuffers {
    std::vector<Vec3> scaled;
    std::vector<uint32_t> cellTriangles;
    std::vector<GridMeshShape::QuantBox> cellBoxes;
    std::vector<GridMeshShape::Cell> cells;
    std::vector<uint64_t> occupied;

    // Shapes are built on workers (terrain chunks) and destroyed on the main thread.
    static std::vector<GridBuffers>& Spare() {
        static std::vector<GridBuffers> spare;
        return spare;
    }
    static std::mutex& SpareMutex() {
        static std::mutex mutex;
        return mutex;
    }
    void TakeFrom(GridMeshShape& shape) {
        scaled.swap(shape._scaled);
        cellTriangles.swap(shape._cellTriangles);
        cellBoxes.swap(shape._cellBoxes);
        cells.swap(shape._cells);
        occupied.swap(shape._occupied);
    }
};

namespace {
constexpr size_t SPARE_BUFFERS = 8;
}

GridMeshShape::GridMeshShape(std::shared_ptr<const CollisionMesh> mesh, const btVector3& scale)
    : _mesh(std::move(mesh)), _scale(scale) {
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    {
        std::lock_guard lock(GridBuffers::SpareMutex());
        std::vector<GridBuffers>& spare = GridBuffers::Spare();
        if (!spare.empty()) {
            // This shape's (empty) arrays go back, the spare ones come in.
            spare.back().TakeFrom(*this);
            spare.pop_back();
        }
    }
    Build();
}

GridMeshShape::~GridMeshShape() {
    std::lock_guard lock(GridBuffers::SpareMutex());
    std::vector<GridBuffers>& spare = GridBuffers::Spare();
    if (spare.size() < SPARE_BUFFERS) {
        spare.emplace_back().TakeFrom(*this);
    }
}

void GridMeshShape::setLocalScaling(const btVector3& scaling) {
    _scale = scaling;
    Build();
}

void GridMeshShape::calculateLocalInertia(btScalar /*mass*/, btVector3& inertia) const {
    inertia.setZero(); // only ever static
}

void GridMeshShape::Build() {
    _kept = 0;
    _cellTriangles.clear();
    _cellBoxes.clear();
    _cells.assign(1, Cell{});
    _occupied.assign(1, 0);
    _dims[0] = _dims[1] = _dims[2] = 1;
    _min.setZero();
    _max.setZero();
    _gridMin.setZero();
    _reach.setZero();
    _positions = nullptr;
    _indices = nullptr;
    if (!_mesh || _mesh->indices.size() < 3 || _mesh->vertices.empty()) {
        return;
    }
    const std::vector<Vec3>& source = _mesh->vertices;
    if (_scale == btVector3(1, 1, 1)) {
        _scaled.clear();
        _positions = source.data();
    } else {
        const Vec3 s(_scale.x(), _scale.y(), _scale.z());
        _scaled.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            _scaled[i] = source[i] * s;
        }
        _positions = _scaled.data();
    }
    _indices = _mesh->indices.data();
    const size_t vertexCount = source.size();
    const size_t triangles = _mesh->indices.size() / 3;

    Vec3 lo(BT_LARGE_FLOAT);
    Vec3 hi(-BT_LARGE_FLOAT);
    for (size_t i = 0; i < vertexCount; ++i) {
        lo = glm::min(lo, _positions[i]);
        hi = glm::max(hi, _positions[i]);
    }
    // Roughly cubic cells, about cbrt(triangles / 2) along the longest axis.
    const Vec3 extent = hi - lo;
    const float longest = std::max({extent.x, extent.y, extent.z, 1e-3f});
    const int target = std::clamp(static_cast<int>(std::cbrt(0.5 * static_cast<double>(triangles))),
                                  1, MAX_CELLS_PER_AXIS);
    const float cell = longest / static_cast<float>(target);
    Vec3 inv;
    for (int axis = 0; axis < 3; ++axis) {
        _dims[axis] =
            std::clamp(static_cast<int>(std::ceil(extent[axis] / cell)), 1, MAX_CELLS_PER_AXIS);
        const float size =
            extent[axis] > 0.0f ? extent[axis] / static_cast<float>(_dims[axis]) : cell;
        _cellSize[axis] = size;
        inv[axis] = 1.0f / size;
        _invCellSize[axis] = inv[axis];
    }
    const size_t cells = static_cast<size_t>(_dims[0]) * static_cast<size_t>(_dims[1]) *
                         static_cast<size_t>(_dims[2]);
    const Vec3 top(static_cast<float>(_dims[0]) - 0.5f, static_cast<float>(_dims[1]) - 0.5f,
                   static_cast<float>(_dims[2]) - 0.5f);

    // Pass 1: each usable triangle's cell (from the centre of its box), the count per cell,
    // and the reach. Locals rather than members keep the compiler from reloading through
    // `this` after every store.
    // Build scratch, kept between builds for the same reason as GridBuffers; one per thread,
    // since terrain chunks' shapes are built on the workers that meshed them.
    thread_local std::vector<uint32_t> triangleCell; // each triangle's cell, or SKIPPED
    thread_local std::vector<uint32_t> cellStart;
    triangleCell.resize(triangles);
    cellStart.assign(cells + 1, 0);
    uint32_t* const counts = cellStart.data() + 1;
    uint32_t* const cellOf = triangleCell.data();
    const Vec3* const p = _positions;
    const uint32_t* const index = _indices;
    const uint32_t vertexLimit = static_cast<uint32_t>(vertexCount);
    const int dx = _dims[0];
    const int dxy = _dims[0] * _dims[1];
    const F4 twiceLo = Splat(lo + lo);
    const F4 halfInv = Splat(0.5f * inv);
    const F4 topCell = Splat(top);
    F4 span = Splat(Vec3(0.0f)); // largest triangle box
    int kept = 0;
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t ia = index[t * 3];
        const uint32_t ib = index[t * 3 + 1];
        const uint32_t ic = index[t * 3 + 2];
        if (std::max({ia, ib, ic}) >= vertexLimit) {
            cellOf[t] = SKIPPED;
            continue;
        }
        const F4 a = Load(p[ia]);
        const F4 b = Load(p[ib]);
        const F4 c = Load(p[ic]);
        if (AreaSquared(a, b, c) <= 1e-14f) {
            cellOf[t] = SKIPPED;
            continue;
        }
        const F4 tmin = Min(Min(a, b), c);
        const F4 tmax = Max(Max(a, b), c);
        span = Max(span, tmax - tmin);
        const I4 g = Truncate(Min((tmin + tmax - twiceLo) * halfInv, topCell));
        const int cellIndex = Lane(g, 0) + dx * Lane(g, 1) + dxy * Lane(g, 2);
        cellOf[t] = static_cast<uint32_t>(cellIndex);
        ++counts[cellIndex];
        ++kept;
    }
    _kept = kept;
    if (_kept == 0) {
        _dims[0] = _dims[1] = _dims[2] = 1;
        return;
    }
    _gridMin.setValue(lo.x, lo.y, lo.z);
    _min.setValue(lo.x, lo.y, lo.z);
    _max.setValue(hi.x, hi.y, hi.z);
    _reach.setValue(Lane(span, 0) * 0.5f, Lane(span, 1) * 0.5f, Lane(span, 2) * 0.5f);
    for (size_t c = 0; c < cells; ++c) {
        cellStart[c + 1] += cellStart[c];
    }

    // Pass 2: place each triangle and its quantised box, using the start offsets as cursors
    // and shifting them back afterwards. Boxes round outwards so they never miss.
    for (int axis = 0; axis < 3; ++axis) {
        const float e = static_cast<float>(_max[axis] - _gridMin[axis]);
        _quantScale[axis] = e > 0.0f ? 65535.0f / e : 0.0f;
    }
    const F4 scale = Splat(Vec3(_quantScale.x(), _quantScale.y(), _quantScale.z()));
    const F4 low = Splat(lo);
    const F4 limit = Splat(Vec3(65535.0f));
    _cellTriangles.resize(static_cast<size_t>(_kept));
    _cellBoxes.resize(static_cast<size_t>(_kept));
    uint32_t* const cursor = cellStart.data();
    uint32_t* const placed = _cellTriangles.data();
    QuantBox* const boxes = _cellBoxes.data();
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t cellIndex = cellOf[t];
        if (cellIndex == SKIPPED) {
            continue;
        }
        const F4 a = Load(p[index[t * 3]]);
        const F4 b = Load(p[index[t * 3 + 1]]);
        const F4 c = Load(p[index[t * 3 + 2]]);
        // Coordinates are at least `lo`, so truncation floors; one unit up stands in for the
        // ceiling (floor and ceil are library calls on the baseline instruction set).
        const uint32_t slot = cursor[cellIndex]++;
        placed[slot] = static_cast<uint32_t>(t);
        Store16(Min((Min(Min(a, b), c) - low) * scale, limit), boxes[slot].lo);
        Store16(Min((Max(Max(a, b), c) - low) * scale + 1.0f, limit), boxes[slot].hi);
    }
    // The cursors now hold each cell's end: one record per cell with its range.
    _cells.resize(cells);
    _occupied.assign((cells + 63) / 64, 0);
    for (size_t c = 0; c < cells; ++c) {
        Cell& record = _cells[c];
        record.start = c == 0 ? 0 : cellStart[c - 1];
        record.count = cellStart[c] - record.start;
        record.stamp = 0;
        record.bounds = UNKNOWN_BOUNDS;
        if (record.count > 0) {
            _occupied[c >> 6] |= uint64_t{1} << (c & 63);
        }
    }
    _query = 0;
}

const GridMeshShape::QuantBox& GridMeshShape::CellBounds(const Cell& cell) const {
    if (cell.bounds.lo[0] > cell.bounds.hi[0]) {
        QuantBox bounds = UNKNOWN_BOUNDS;
        for (uint32_t k = cell.start; k < cell.start + cell.count; ++k) {
            for (int axis = 0; axis < 3; ++axis) {
                bounds.lo[axis] = std::min(bounds.lo[axis], _cellBoxes[k].lo[axis]);
                bounds.hi[axis] = std::max(bounds.hi[axis], _cellBoxes[k].hi[axis]);
            }
        }
        cell.bounds = bounds;
    }
    return cell.bounds;
}

GridMeshShape::QuantBox GridMeshShape::Quantise(const btVector3& boxMin,
                                                const btVector3& boxMax) const {
    // Rounded outwards, like the triangles' boxes: truncation of a clamped non-negative value
    // floors, and one unit up covers the ceiling.
    QuantBox q{};
    for (int axis = 0; axis < 3; ++axis) {
        const float a = (boxMin[axis] - _gridMin[axis]) * _quantScale[axis];
        const float b = (boxMax[axis] - _gridMin[axis]) * _quantScale[axis] + 1.0f;
        q.lo[axis] = static_cast<uint16_t>(std::clamp(a, 0.0f, 65535.0f));
        q.hi[axis] = static_cast<uint16_t>(std::clamp(b, 0.0f, 65535.0f));
    }
    return q;
}

btTriangleRaycastCallback* GridMeshShape::AsRay(btTriangleCallback* callback) {
    // A dynamic_cast across Bullet's library compares type names and costs about a
    // microsecond; the answer depends only on the dynamic type, so it is remembered by the
    // object's vtable pointer (the first word of a polymorphic object here).
    static const void* lastVtable = nullptr;
    static bool lastIsRay = false;
    const void* vtable = nullptr;
    std::memcpy(&vtable, static_cast<const void*>(callback), sizeof vtable);
    if (vtable != lastVtable) {
        lastVtable = vtable;
        lastIsRay = dynamic_cast<btTriangleRaycastCallback*>(callback) != nullptr;
    }
    return lastIsRay ? static_cast<btTriangleRaycastCallback*>(callback) : nullptr;
}

void GridMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                        const btVector3& aabbMax) const {
    if (_kept == 0) {
        return;
    }
    // Bullet's ray test hands the whole ray's box; walking along the ray is far cheaper.
    if (auto* ray = AsRay(callback)) {
        WalkRay(*ray);
        return;
    }
    auto report = [callback](const btVector3* triangle, int index) {
        callback->processTriangle(const_cast<btVector3*>(triangle), 0, index);
        return false;
    };
    VisitBox(aabbMin, aabbMax, report);
}

void GridMeshShape::WalkRay(btTriangleRaycastCallback& ray) const {
    if (++_query == 0) {
        for (const Cell& record : _cells) {
            record.stamp = 0;
        }
        _query = 1;
    }
    const btVector3 from = ray.m_from;
    const btVector3 d = ray.m_to - ray.m_from;
    btVector3 inv;
    for (int axis = 0; axis < 3; ++axis) {
        inv[axis] = std::fabs(d[axis]) > 1e-12f ? btScalar(1) / d[axis] : btScalar(BT_LARGE_FLOAT);
    }
    // Clip the segment (t in 0..1) to the shape's box.
    float t0 = 0.0f;
    float t1 = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = _min[axis] - 1e-4f;
        const float hi = _max[axis] + 1e-4f;
        if (std::fabs(d[axis]) <= 1e-12f) {
            if (from[axis] < lo || from[axis] > hi) {
                return;
            }
            continue;
        }
        float a = (lo - from[axis]) * inv[axis];
        float b = (hi - from[axis]) * inv[axis];
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) {
            return;
        }
    }
    // The ray in quantised box units: t = (q - qFrom) * qInv.
    btVector3 qFrom;
    btVector3 qInv;
    for (int axis = 0; axis < 3; ++axis) {
        qFrom[axis] = (from[axis] - _gridMin[axis]) * _quantScale[axis];
        const btScalar qd = d[axis] * _quantScale[axis];
        qInv[axis] = std::fabs(qd) > 1e-12f ? btScalar(1) / qd : btScalar(BT_LARGE_FLOAT);
    }
    // Whether the ray meets a quantised box before the closest hit so far.
    auto meets = [&](const QuantBox& b) {
        float enter = 0.0f;
        float leave = ray.m_hitFraction;
        for (int axis = 0; axis < 3; ++axis) {
            const float lo = static_cast<float>(b.lo[axis]);
            const float hi = static_cast<float>(b.hi[axis]);
            if (qInv[axis] >= BT_LARGE_FLOAT) {
                if (qFrom[axis] < lo || qFrom[axis] > hi) {
                    return false;
                }
                continue;
            }
            float ta = (lo - qFrom[axis]) * qInv[axis];
            float tb = (hi - qFrom[axis]) * qInv[axis];
            if (ta > tb) {
                std::swap(ta, tb);
            }
            enter = std::max(enter, ta);
            leave = std::min(leave, tb);
            if (enter > leave) {
                return false;
            }
        }
        return true;
    };

    // Steps of about one cell, nearest first. Each step scans the cells within reach of its
    // part of the ray that no earlier step scanned; a triangle the ray meets in a later step
    // lies in a cell within reach of that step, so it is found no later than there, and once
    // the closest hit lies before a step's start nothing further can be closer.
    const float length = d.length() * (t1 - t0);
    const float cell = std::min({_cellSize.x(), _cellSize.y(), _cellSize.z()});
    const int steps = std::max(1, static_cast<int>(std::ceil(length / cell)));
    const float dt = (t1 - t0) / static_cast<float>(steps);
    btVector3 triangle[3];
    for (int i = 0; i < steps; ++i) {
        const float a = t0 + dt * static_cast<float>(i);
        if (a > ray.m_hitFraction) {
            return;
        }
        const btVector3 p = from + d * a;
        const btVector3 q = from + d * std::min(a + dt, t1);
        int lo[3];
        int hi[3];
        for (int axis = 0; axis < 3; ++axis) {
            const float low = std::min(p[axis], q[axis]) - _reach[axis];
            const float high = std::max(p[axis], q[axis]) + _reach[axis];
            lo[axis] = std::clamp(static_cast<int>((low - _gridMin[axis]) * _invCellSize[axis]), 0,
                                  _dims[axis] - 1);
            hi[axis] = std::clamp(static_cast<int>((high - _gridMin[axis]) * _invCellSize[axis]), 0,
                                  _dims[axis] - 1);
        }
        for (int z = lo[2]; z <= hi[2]; ++z) {
            for (int y = lo[1]; y <= hi[1]; ++y) {
                for (int x = lo[0]; x <= hi[0]; ++x) {
                    const size_t c = CellIndex(x, y, z);
                    if (!Occupied(c)) {
                        continue;
                    }
                    const Cell& cellInfo = _cells[c];
                    if (cellInfo.stamp == _query) {
                        continue;
                    }
                    cellInfo.stamp = _query;
                    if (!meets(CellBounds(cellInfo))) {
                        continue;
                    }
                    const uint32_t end = cellInfo.start + cellInfo.count;
                    for (uint32_t k = cellInfo.start; k < end; ++k) {
                        if (!meets(_cellBoxes[k])) {
                            continue;
                        }
                        const uint32_t t = _cellTriangles[k];
                        triangle[0] = Vertex(_indices[t * 3]);
                        triangle[1] = Vertex(_indices[t * 3 + 1]);
                        triangle[2] = Vertex(_indices[t * 3 + 2]);
                        ray.processTriangle(triangle, 0, static_cast<int>(t));
                    }
                }
            }
        }
    }
}

void GridMeshShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    if (_kept == 0) {
        aabbMin = t.getOrigin();
        aabbMax = t.getOrigin();
        return;
    }
    btTransformAabb(_min, _max, getMargin(), t, aabbMin, aabbMax);
}

} // namespace engine::internal
