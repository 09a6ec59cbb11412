#include "engine/physics/internal/GridMeshShape.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <LinearMath/btAabbUtil2.h>
#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {
// About three triangles per cell a surface passes through keeps both the grid small (a few
// thousand cells per chunk) and the triangles tested per query low.
constexpr int MAX_CELLS_PER_AXIS = 48;
} // namespace

GridMeshShape::GridMeshShape(std::shared_ptr<const CollisionMesh> mesh, const btVector3& scale)
    : _mesh(std::move(mesh)), _scale(scale) {
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    Build();
}

void GridMeshShape::setLocalScaling(const btVector3& scaling) {
    _scale = scaling;
    Build();
}

void GridMeshShape::calculateLocalInertia(btScalar /*mass*/, btVector3& inertia) const {
    inertia.setZero(); // only ever static
}

btVector3 GridMeshShape::TriangleNormal(int triangle) const {
    const size_t t = static_cast<size_t>(triangle) * 3;
    const btVector3& a = Vertex(_triangles[t]);
    const btVector3 n = (Vertex(_triangles[t + 1]) - a).cross(Vertex(_triangles[t + 2]) - a);
    const btScalar len = n.length();
    return len > 0 ? n / len : btVector3(0, 1, 0);
}

void GridMeshShape::Build() {
    _vertices.clear();
    _triangles.clear();
    _sourceIndex.clear();
    _cellStart.assign(2, 0);
    _cellTriangles.clear();
    _dims[0] = _dims[1] = _dims[2] = 1;
    _min.setZero();
    _max.setZero();
    _cellSize.setValue(1, 1, 1);
    _invCellSize.setValue(1, 1, 1);
    if (!_mesh) {
        _stamp.clear();
        return;
    }

    const std::vector<Vec3>& source = _mesh->vertices;
    const std::vector<uint32_t>& indices = _mesh->indices;
    _vertices.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        _vertices[i] = btVector3(source[i].x * _scale.x(), source[i].y * _scale.y(), source[i].z * _scale.z());
    }

    // Keep the triangles with valid indices and an area; track the bounds of what is kept.
    const size_t sourceTriangles = indices.size() / 3;
    _triangles.reserve(sourceTriangles * 3);
    _sourceIndex.reserve(sourceTriangles);
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 hi = -lo;
    for (size_t t = 0; t < sourceTriangles; ++t) {
        const uint32_t ia = indices[t * 3];
        const uint32_t ib = indices[t * 3 + 1];
        const uint32_t ic = indices[t * 3 + 2];
        if (ia >= _vertices.size() || ib >= _vertices.size() || ic >= _vertices.size()) {
            continue;
        }
        const btVector3& a = _vertices[ia];
        const btVector3& b = _vertices[ib];
        const btVector3& c = _vertices[ic];
        if ((b - a).cross(c - a).length2() <= btScalar(1e-14)) {
            continue;
        }
        _triangles.insert(_triangles.end(), {ia, ib, ic});
        _sourceIndex.push_back(static_cast<uint32_t>(t));
        lo.setMin(a);
        lo.setMin(b);
        lo.setMin(c);
        hi.setMax(a);
        hi.setMax(b);
        hi.setMax(c);
    }
    const size_t count = _triangles.size() / 3;
    _stamp.assign(count, 0);
    _query = 0;
    if (count == 0) {
        return;
    }
    _min = lo;
    _max = hi;

    // Cells roughly cubic; the longest axis gets cbrt(3 * triangles) of them.
    const btVector3 extent = _max - _min;
    const btScalar longest = std::max({extent.x(), extent.y(), extent.z(), btScalar(1e-3)});
    const int target = std::clamp(static_cast<int>(std::ceil(std::cbrt(3.0 * static_cast<double>(count)))), 1,
                                  MAX_CELLS_PER_AXIS);
    const btScalar cell = longest / static_cast<btScalar>(target);
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar e = extent[axis];
        _dims[axis] = std::clamp(static_cast<int>(std::ceil(e / cell)), 1, MAX_CELLS_PER_AXIS);
        const btScalar size = e > 0 ? e / static_cast<btScalar>(_dims[axis]) : cell;
        _cellSize[axis] = size;
        _invCellSize[axis] = btScalar(1) / size;
    }

    const size_t cells = static_cast<size_t>(_dims[0]) * static_cast<size_t>(_dims[1]) * static_cast<size_t>(_dims[2]);
    auto cellRange = [&](const btVector3& tmin, const btVector3& tmax, int outLo[3], int outHi[3]) {
        for (int axis = 0; axis < 3; ++axis) {
            outLo[axis] = std::clamp(static_cast<int>((tmin[axis] - _min[axis]) * _invCellSize[axis]), 0, _dims[axis] - 1);
            outHi[axis] = std::clamp(static_cast<int>((tmax[axis] - _min[axis]) * _invCellSize[axis]), 0, _dims[axis] - 1);
        }
    };
    const int strideY = _dims[0];
    const int strideZ = _dims[0] * _dims[1];

    // Pass 1: count triangles per cell. Pass 2: fill.
    _cellStart.assign(cells + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint32_t> cursor;
        if (pass == 1) {
            for (size_t c = 0; c < cells; ++c) {
                _cellStart[c + 1] += _cellStart[c];
            }
            _cellTriangles.resize(_cellStart[cells]);
            cursor.assign(_cellStart.begin(), _cellStart.end() - 1);
        }
        for (size_t t = 0; t < count; ++t) {
            const btVector3& a = _vertices[_triangles[t * 3]];
            const btVector3& b = _vertices[_triangles[t * 3 + 1]];
            const btVector3& c = _vertices[_triangles[t * 3 + 2]];
            btVector3 tmin = a;
            tmin.setMin(b);
            tmin.setMin(c);
            btVector3 tmax = a;
            tmax.setMax(b);
            tmax.setMax(c);
            int cl[3];
            int ch[3];
            cellRange(tmin, tmax, cl, ch);
            for (int z = cl[2]; z <= ch[2]; ++z) {
                for (int y = cl[1]; y <= ch[1]; ++y) {
                    for (int x = cl[0]; x <= ch[0]; ++x) {
                        const size_t cellIndex = static_cast<size_t>(x + y * strideY + z * strideZ);
                        if (pass == 0) {
                            ++_cellStart[cellIndex + 1];
                        } else {
                            _cellTriangles[cursor[cellIndex]++] = static_cast<uint32_t>(t);
                        }
                    }
                }
            }
        }
    }
}

void GridMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                        const btVector3& aabbMax) const {
    if (_stamp.empty()) {
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (aabbMax[axis] < _min[axis] || aabbMin[axis] > _max[axis]) {
            return;
        }
    }
    int lo[3];
    int hi[3];
    for (int axis = 0; axis < 3; ++axis) {
        lo[axis] = std::clamp(static_cast<int>((aabbMin[axis] - _min[axis]) * _invCellSize[axis]), 0, _dims[axis] - 1);
        hi[axis] = std::clamp(static_cast<int>((aabbMax[axis] - _min[axis]) * _invCellSize[axis]), 0, _dims[axis] - 1);
    }
    if (++_query == 0) {
        std::fill(_stamp.begin(), _stamp.end(), 0u);
        _query = 1;
    }
    const int strideY = _dims[0];
    const int strideZ = _dims[0] * _dims[1];
    btVector3 triangle[3];
    for (int z = lo[2]; z <= hi[2]; ++z) {
        for (int y = lo[1]; y <= hi[1]; ++y) {
            for (int x = lo[0]; x <= hi[0]; ++x) {
                const size_t cell = static_cast<size_t>(x + y * strideY + z * strideZ);
                for (uint32_t k = _cellStart[cell]; k < _cellStart[cell + 1]; ++k) {
                    const uint32_t t = _cellTriangles[k];
                    if (_stamp[t] == _query) {
                        continue;
                    }
                    _stamp[t] = _query;
                    triangle[0] = _vertices[_triangles[t * 3]];
                    triangle[1] = _vertices[_triangles[t * 3 + 1]];
                    triangle[2] = _vertices[_triangles[t * 3 + 2]];
                    if (!TestTriangleAgainstAabb2(triangle, aabbMin, aabbMax)) {
                        continue;
                    }
                    callback->processTriangle(triangle, 0, static_cast<int>(t));
                }
            }
        }
    }
}

void GridMeshShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    if (_stamp.empty()) {
        aabbMin = t.getOrigin();
        aabbMax = t.getOrigin();
        return;
    }
    btTransformAabb(_min, _max, getMargin(), t, aabbMin, aabbMax);
}

} // namespace engine::physics_detail
