#include "engine/terrain/internal/VoxelField.h"

#include "engine/terrain/ChunkMesh.h"
#include "engine/terrain/internal/Material.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>

namespace engine::terrain::internal {

// Full recount over all samples, for a chunk whose samples were written wholesale. Edits avoid it
// by passing a difference to FinishChunk.
void ChunkData::UpdateSign() {
    std::size_t negative = 0;
    for (std::int16_t v : m_field) {
        negative += static_cast<std::size_t>(v < 0);
    }
    m_solid = negative;
    UpdateSignFromCount();
}

// Requires m_solid to be exact, as the state is taken from the count alone. Samples equal to 0 are
// not in the count, so a chunk made only of zeros is ALL_AIR.
void ChunkData::UpdateSignFromCount() {
    if (m_solid == 0) {
        m_sign = SignState::ALL_AIR;
    } else if (m_solid == m_field.size()) {
        m_sign = SignState::ALL_SOLID;
    } else {
        m_sign = SignState::MIXED;
    }
}

// An empty box has to be skipped, since its corners are not real points and would stretch this
// one. For a box with content, adding its two extreme corners gives the union.
void SampleBox::Add(const SampleBox& other) {
    if (other.Empty()) {
        return;
    }
    Add(other.m_min);
    Add(other.m_max);
}

// The first point sets both corners, because an empty box has no meaningful bounds to take a
// minimum with. Both corners are inclusive.
void SampleBox::Add(glm::ivec3 p) {
    if (Empty()) {
        m_min = p;
        m_max = p;
        return;
    }
    m_min = glm::min(m_min, p);
    m_max = glm::max(m_max, p);
}

namespace {

// For upper bounds: rounding down keeps only samples inside the range. CeilToSample does the same
// for lower bounds.
glm::ivec3 FloorToSample(glm::vec3 v) {
    // Clamped in float first so brushes far outside the world cannot overflow the cast.
    const glm::vec3 c = glm::clamp(glm::floor(v), glm::vec3(-1e8f), glm::vec3(1e8f));
    return glm::ivec3(c);
}

glm::ivec3 CeilToSample(glm::vec3 v) {
    const glm::vec3 c = glm::clamp(glm::ceil(v), glm::vec3(-1e8f), glm::vec3(1e8f));
    return glm::ivec3(c);
}

} // namespace

VoxelField::VoxelField(const TerrainSettings& settings)
    : _settings(settings), _n(settings.m_chunkVoxels),
      _shift(std::countr_zero(static_cast<unsigned>(settings.m_chunkVoxels))),
      _chunks(glm::ivec3(
          glm::round((settings.m_worldMax - settings.m_worldMin) /
                     (settings.m_voxelSize * static_cast<float>(settings.m_chunkVoxels))))),
      _base(settings, _chunks.x * _n, _chunks.z * _n, _n + 4),
      _baseMaterial(SolidMaterial(settings.m_baseTexture)) {
    const float vs = settings.m_voxelSize;
    // A small tolerance keeps samples lying exactly on the dig box faces inside it.
    _digLow = glm::max(CeilToSample((settings.m_digMin - settings.m_worldMin) / vs - 1e-3f),
                       glm::ivec3(0));
    _digHigh = glm::min(FloorToSample((settings.m_digMax - settings.m_worldMin) / vs + 1e-3f),
                        sampleCounts() - 1);
    _data.resize(static_cast<std::size_t>(chunkTotal()));
    _baseSign.resize(static_cast<std::size_t>(chunkTotal()));
    for (int i = 0; i < chunkTotal(); ++i) {
        const ChunkCoord c = CoordOf(i);
        const int x0 = c.x * _n;
        const int z0 = c.z * _n;
        float low = 0.0f;
        float high = 0.0f;
        _base.HeightRange(x0, x0 + _n - 1, z0, z0 + _n - 1, low, high);
        const float yLow = settings.m_worldMin.y + static_cast<float>(c.y * _n) * vs;
        const float yHigh = yLow + static_cast<float>(_n - 1) * vs;
        // Margins of a millimetre keep samples that quantise to 0 out of the uniform states.
        SignState s = SignState::MIXED;
        if (yHigh < low - 1e-3f) {
            s = SignState::ALL_SOLID;
        } else if (yLow > high + 1e-3f) {
            s = SignState::ALL_AIR;
        }
        _baseSign[static_cast<std::size_t>(i)] = s;
    }
}

// Takes ownership and destroys whatever the slot held, so earlier pointers to that chunk become
// invalid. A null `data` returns the chunk to its base shape. The count follows both cases, and
// replacing one chunk by another leaves it unchanged.
void VoxelField::Install(int index, std::unique_ptr<ChunkData> data) {
    auto& slot = _data[static_cast<std::size_t>(index)];
    if (slot) {
        _stored.fetch_sub(1, std::memory_order_relaxed);
    }
    slot = std::move(data);
    if (slot) {
        _stored.fetch_add(1, std::memory_order_relaxed);
    }
}

std::int16_t VoxelField::FieldAt(glm::ivec3 g) const {
    const ChunkCoord c{g.x >> _shift, g.y >> _shift, g.z >> _shift};
    if (InWorld(c)) {
        if (const ChunkData* d = Chunk(ChunkIndex(c))) {
            const int mask = _n - 1;
            return d->m_field[static_cast<std::size_t>((g.x & mask) + ((g.y & mask) << _shift) +
                                                       ((g.z & mask) << (2 * _shift)))];
        }
    }
    return _base.Value(g.x, g.y, g.z);
}

std::uint16_t VoxelField::MaterialAt(glm::ivec3 g) const {
    const ChunkCoord c{g.x >> _shift, g.y >> _shift, g.z >> _shift};
    if (InWorld(c)) {
        if (const ChunkData* d = Chunk(ChunkIndex(c))) {
            const int mask = _n - 1;
            return d->m_material[static_cast<std::size_t>((g.x & mask) + ((g.y & mask) << _shift) +
                                                          ((g.z & mask) << (2 * _shift)))];
        }
    }
    return _baseMaterial;
}

// The row runs along x, so the sample height is worked out once and only the ground height varies.
// The stored value is the height above ground: a sample at 3 m over ground at 5 m gives -2 m,
// which is solid.
void VoxelField::_FillBaseRow(int gy, int gz, int gx0, int count, std::int16_t* out) const {
    const float y = _settings.m_worldMin.y + static_cast<float>(gy) * _settings.m_voxelSize;
    for (int i = 0; i < count; ++i) {
        out[i] = _base.Quantise(y - _base.Height(gx0 + i, gz));
    }
}

namespace {

// Row copies of a size known at compile time inline to a few vector moves.
template <int N>
void CopyRow(std::int16_t* field, std::uint16_t* material, const std::int16_t* fromField,
             const std::uint16_t* fromMaterial) {
    std::memcpy(field, fromField, N * sizeof(std::int16_t));
    std::memcpy(material, fromMaterial, N * sizeof(std::uint16_t));
}

void CopyRow(int n, std::int16_t* field, std::uint16_t* material, const std::int16_t* fromField,
             const std::uint16_t* fromMaterial) {
    // Turns the run-time size into one of the fixed-size copies. Everything except 32 and 16
    // copies 8 samples, so n has to be 8, 16 or 32 for the whole row to be filled.
    switch (n) {
    case 32:
        CopyRow<32>(field, material, fromField, fromMaterial);
        return;
    case 16:
        CopyRow<16>(field, material, fromField, fromMaterial);
        return;
    default:
        CopyRow<8>(field, material, fromField, fromMaterial);
        return;
    }
}

} // namespace

void VoxelField::_FillBaseRowWithin(int gy, int gz, int gx0, int count, const HeightSpan& span,
                                    std::int16_t* out) const {
    // Quantise is monotonic in height above the ground: when the row's lowest value (over the
    // highest column) is already the clamp, every value is, and likewise below.
    const float y = _settings.m_worldMin.y + static_cast<float>(gy) * _settings.m_voxelSize;
    if (_base.Quantise(y - span.m_high) == FIELD_MAX) {
        std::fill_n(out, count, static_cast<std::int16_t>(FIELD_MAX));
    } else if (_base.Quantise(y - span.m_low) == -FIELD_MAX) {
        std::fill_n(out, count, static_cast<std::int16_t>(-FIELD_MAX));
    } else {
        _FillBaseRow(gy, gz, gx0, count, out);
    }
}

VoxelField::HeightSpan VoxelField::_SpanOf(int gx0, int gx1, int gz0, int gz1) const {
    HeightSpan span;
    _base.HeightRange(gx0, gx1, gz0, gz1, span.m_low, span.m_high);
    return span;
}

void VoxelField::Gather(ChunkCoord c, std::int16_t* field, std::uint16_t* material) const {
    const int n = _n;
    const int p = n + 2;
    auto stored = [this](ChunkCoord cc) -> const ChunkData* {
        return InWorld(cc) ? Chunk(ChunkIndex(cc)) : nullptr;
    };
    // The base shape is filled sample by sample only in rows the surface comes near; far
    // above or below it a row is one clamped value. The columns' height range is taken once,
    // when a row first needs it.
    HeightSpan span;
    bool spanKnown = false;
    auto baseSpan = [&]() -> const HeightSpan& {
        if (!spanKnown) {
            span = _SpanOf(c.x * n, c.x * n + p - 1, c.z * n, c.z * n + p - 1);
            spanKnown = true;
        }
        return span;
    };
    for (int z = 0; z < p; ++z) {
        const int oz = z >= n ? 1 : 0;
        const int lz = z - oz * n;
        for (int y = 0; y < p; ++y) {
            const int oy = y >= n ? 1 : 0;
            const int ly = y - oy * n;
            std::int16_t* rowField = field + (y + p * z) * p;
            std::uint16_t* rowMaterial = material + (y + p * z) * p;
            const int local = ly * n + lz * n * n;
            const ChunkCoord ca{c.x, c.y + oy, c.z + oz};
            const ChunkCoord cb{c.x + 1, c.y + oy, c.z + oz};
            if (const ChunkData* a = stored(ca)) {
                CopyRow(n, rowField, rowMaterial, &a->m_field[static_cast<std::size_t>(local)],
                        &a->m_material[static_cast<std::size_t>(local)]);
            } else {
                _FillBaseRowWithin(c.y * n + y, c.z * n + z, c.x * n, n, baseSpan(), rowField);
                std::fill_n(rowMaterial, n, _baseMaterial);
            }
            if (const ChunkData* b = stored(cb)) {
                rowField[n] = b->m_field[static_cast<std::size_t>(local)];
                rowField[n + 1] = b->m_field[static_cast<std::size_t>(local + 1)];
                rowMaterial[n] = b->m_material[static_cast<std::size_t>(local)];
                rowMaterial[n + 1] = b->m_material[static_cast<std::size_t>(local + 1)];
            } else {
                _FillBaseRowWithin(c.y * n + y, c.z * n + z, (c.x + 1) * n, 2, baseSpan(),
                                   rowField + n);
                rowMaterial[n] = _baseMaterial;
                rowMaterial[n + 1] = _baseMaterial;
            }
        }
    }
}

// A stored chunk's own state takes precedence, as edits may have moved it away from the base
// shape. A MIXED answer for a base chunk can be cautious, since it rests on a range of heights and
// not on the samples.
SignState VoxelField::_StateOf(ChunkCoord c) const {
    if (InWorld(c)) {
        const int i = ChunkIndex(c);
        if (const ChunkData* d = Chunk(i)) {
            return d->m_sign;
        }
        return _baseSign[static_cast<std::size_t>(i)];
    }
    // Outside the world box the base shape goes on; judge it the same way.
    float low = 0.0f;
    float high = 0.0f;
    _base.HeightRange(c.x * _n, c.x * _n + _n - 1, c.z * _n, c.z * _n + _n - 1, low, high);
    const float vs = _settings.m_voxelSize;
    const float yLow = _settings.m_worldMin.y + static_cast<float>(c.y * _n) * vs;
    const float yHigh = yLow + static_cast<float>(_n - 1) * vs;
    if (yHigh < low - 1e-3f) {
        return SignState::ALL_SOLID;
    }
    if (yLow > high + 1e-3f) {
        return SignState::ALL_AIR;
    }
    return SignState::MIXED;
}

// Gather reads into the seven chunks above in x, y and z, so all eight must be uniform with the
// same sign before a crossing can be ruled out. False means only that a surface is possible: a
// neighbour may be mixed far away from the layers that are read.
bool VoxelField::MeshSurelyEmpty(ChunkCoord c) const {
    const SignState s = _StateOf(c);
    if (s == SignState::MIXED) {
        return false;
    }
    for (int dz = 0; dz < 2; ++dz) {
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                if ((dx | dy | dz) != 0 && _StateOf({c.x + dx, c.y + dy, c.z + dz}) != s) {
                    return false;
                }
            }
        }
    }
    return true;
}

std::unique_ptr<ChunkData> VoxelField::MakeBaseChunk(ChunkCoord c) const {
    auto d = std::make_unique<ChunkData>(_n * _n * _n);
    const HeightSpan span = _SpanOf(c.x * _n, c.x * _n + _n - 1, c.z * _n, c.z * _n + _n - 1);
    for (int z = 0; z < _n; ++z) {
        for (int y = 0; y < _n; ++y) {
            _FillBaseRowWithin(c.y * _n + y, c.z * _n + z, c.x * _n, _n, span,
                               &d->m_field[static_cast<std::size_t>((y + z * _n) * _n)]);
        }
    }
    std::fill(d->m_material.begin(), d->m_material.end(), _baseMaterial);
    d->UpdateSign();
    return d;
}

// Copies an inclusive box, x fastest. Going through FieldAt lets the box cross chunk borders and
// leave the world. EditChunk computes its snapshot index from the same order and size.
void VoxelField::_SnapshotField(const SampleBox& box, std::vector<std::int16_t>& out) const {
    const glm::ivec3 size = box.m_max - box.m_min + 1;
    out.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) *
               static_cast<std::size_t>(size.z));
    std::size_t i = 0;
    for (int z = box.m_min.z; z <= box.m_max.z; ++z) {
        for (int y = box.m_min.y; y <= box.m_max.y; ++y) {
            for (int x = box.m_min.x; x <= box.m_max.x; ++x) {
                out[i++] = FieldAt({x, y, z});
            }
        }
    }
}

bool VoxelField::PlanEdit(const DigRequest& e, std::vector<std::int16_t>& scratch,
                          EditPlan& plan) const {
    plan.m_request = &e;
    plan.m_opacity = std::clamp(e.m_opacity / 100.0f, 0.0f, 1.0f);
    if (plan.m_opacity <= 0.0f || e.m_size <= 0.0f) {
        return false;
    }
    const float vs = _settings.m_voxelSize;
    plan.m_brush = MakeBrushShape(e, _settings.m_cubeRounding);
    glm::vec3 low{0.0f};
    glm::vec3 high{0.0f};
    plan.m_brush.Bounds(low, high);
    plan.m_carving = e.m_action == DigAction::DIG || e.m_action == DigAction::ADD;
    // A dig paints the walls it exposes and an add the ground it adds. The new surface can
    // lie just outside the brush (a full-strength dig opens the brush shape up to its rim),
    // so the paint reaches two voxels beyond it.
    plan.m_paintMargin = plan.m_carving ? 2.0f * vs : 0.0f;
    low += e.m_position - plan.m_paintMargin;
    high += e.m_position + plan.m_paintMargin;
    plan.m_low = glm::max(CeilToSample((low - _settings.m_worldMin) / vs), _digLow);
    plan.m_high = glm::min(FloorToSample((high - _settings.m_worldMin) / vs), _digHigh);
    if (plan.m_high.x < plan.m_low.x || plan.m_high.y < plan.m_low.y ||
        plan.m_high.z < plan.m_low.z) {
        return false;
    }
    plan.m_chunkLow = plan.m_low >> _shift;
    plan.m_chunkHigh = plan.m_high >> _shift;
    plan.m_invFalloff = 1.0f / std::max(_settings.m_brushFalloff * e.m_size, 2.0f * vs);
    plan.m_strength = plan.m_opacity * _settings.m_digStrength * _base.scale(); // units at the core
    plan.m_paintStrength =
        std::min(1.0f, plan.m_opacity * _settings.m_digStrength / _settings.m_band);
    plan.m_snapshot = nullptr;
    if (e.m_action == DigAction::SMOOTH || e.m_action == DigAction::SHARPEN) {
        // Smoothing reads its neighbours as they were before this request.
        plan.m_snap.m_min = plan.m_low - 1;
        plan.m_snap.m_max = plan.m_high + 1;
        plan.m_snapSize = plan.m_snap.m_max - plan.m_snap.m_min + 1;
        _SnapshotField(plan.m_snap, scratch);
        plan.m_snapshot = scratch.data();
    }
    // Which stored value a request can skip outright (out of range of int16: none).
    plan.m_skipValue = 1 << 20;
    if (!e.m_opacityIsTarget && e.m_action == DigAction::DIG) {
        plan.m_skipValue = FIELD_MAX;
    } else if (!e.m_opacityIsTarget && e.m_action == DigAction::ADD) {
        plan.m_skipValue = -FIELD_MAX;
    }
    return true;
}

SampleBox VoxelField::ApplyEdit(const DigRequest& e, std::vector<std::int16_t>& scratch) {
    SampleBox changed;
    EditPlan plan;
    if (!PlanEdit(e, scratch, plan)) {
        return changed;
    }
    for (int cz = plan.m_chunkLow.z; cz <= plan.m_chunkHigh.z; ++cz) {
        for (int cy = plan.m_chunkLow.y; cy <= plan.m_chunkHigh.y; ++cy) {
            for (int cx = plan.m_chunkLow.x; cx <= plan.m_chunkHigh.x; ++cx) {
                const EditChunkResult r = EditChunk(plan, {cx, cy, cz});
                if (!r.m_changed.Empty()) {
                    FinishChunk({cx, cy, cz}, r.m_solidDelta);
                    changed.Add(r.m_changed);
                }
            }
        }
    }
    return changed;
}

EditChunkResult VoxelField::EditChunk(const EditPlan& plan, ChunkCoord cc, int zLow, int zHigh) {
    EditChunkResult result;
    const DigRequest& e = *plan.m_request;
    const float vs = _settings.m_voxelSize;
    const float opacity = plan.m_opacity;
    const float invFalloff = plan.m_invFalloff;
    const float strength = plan.m_strength;
    const float paintStrength = plan.m_paintStrength;
    const float paintMargin = plan.m_paintMargin;
    const int skipValue = plan.m_skipValue;
    const std::int16_t* snapshot = plan.m_snapshot;
    const SampleBox& snap = plan.m_snap;
    const glm::ivec3 snapSize = plan.m_snapSize;
    const int tex = e.m_textureIndex;
    const int n = _n;
    const int mask = n - 1;
    const int cx = cc.x;
    const int cy = cc.y;
    const int cz = cc.z;
    const glm::vec3 origin = _settings.m_worldMin - e.m_position;
    // Field units per metre, and the inverse of a dig's slope along the brush distance where
    // its strength ramps (field units of change per field unit of distance).
    const float scale = _base.scale();
    const float invSlope = scale / (strength * invFalloff);
    constexpr float FIELD_LIMIT = static_cast<float>(FIELD_MAX);
    // Distances are kept only near the new surface, where the mesher reads them (a cell's
    // corners lie within two voxels of it); farther off a dig's values go to the band, as
    // untouched ground has them. Runs of equal values keep saved chunks small.
    const float narrow = 2.0f * vs * scale;
    auto toBand = [narrow](float v) {
        return v > narrow ? FIELD_LIMIT : (v < -narrow ? -FIELD_LIMIT : v);
    };
    // A dig joins its opening to the air already there with a smooth maximum, which rounds
    // the ground where the two meet (field units). A request whose opacity is its target
    // keeps the plain maximum: repeated, it must change nothing, and a blend would widen the
    // opening each time.
    const float blend = e.m_opacityIsTarget ? 0.0f : _settings.m_digBlend * scale;
    const float invBlend = blend > 0.0f ? 1.0f / blend : 0.0f;
    // One copy of the sample loop per brush, so the distance inlines.
    auto run = [&](auto distance) {
        const int index = ChunkIndex(cc);
        ChunkData* chunk = Chunk(index);
        bool touched = false;
        // Bounds of this chunk's changes, merged into `changed` afterwards.
        glm::ivec3 lo{1 << 30};
        glm::ivec3 hi{-(1 << 30)};
        long solidDelta = 0;
        glm::ivec3 from = glm::max(plan.m_low, glm::ivec3(cx, cy, cz) * n);
        glm::ivec3 to = glm::min(plan.m_high, glm::ivec3(cx, cy, cz) * n + mask);
        from.z = std::max(from.z, zLow);
        to.z = std::min(to.z, zHigh);
        for (int gz = from.z; gz <= to.z; ++gz) {
            const float pz = origin.z + static_cast<float>(gz) * vs;
            for (int gy = from.y; gy <= to.y; ++gy) {
                const float py = origin.y + static_cast<float>(gy) * vs;
                for (int gx = from.x; gx <= to.x; ++gx) {
                    const std::size_t li = static_cast<std::size_t>(
                        (gx & mask) + ((gy & mask) << _shift) + ((gz & mask) << (2 * _shift)));
                    // Open air stays open under a dig, and solid ground solid under an
                    // add; neither paints there. Most of a dig in a dug tunnel is air.
                    if (chunk != nullptr && chunk->m_field[li] == skipValue) {
                        continue;
                    }
                    const float px = origin.x + static_cast<float>(gx) * vs;
                    const float s = distance(glm::vec3{px, py, pz});
                    if (s >= paintMargin) {
                        continue;
                    }
                    const float f = s < 0.0f ? std::min(1.0f, -s * invFalloff) : 0.0f;
                    const int old = chunk ? chunk->m_field[li] : _base.Value(gx, gy, gz);
                    const std::uint16_t oldMaterial = chunk ? chunk->m_material[li] : _baseMaterial;
                    int value = old;
                    std::uint16_t material = oldMaterial;
                    switch (e.m_action) {
                    case DigAction::DIG:
                    case DigAction::ADD: {
                        // The ground a dig opens is where old + strength * f turns positive
                        // (an add: where old - strength * f turns negative). Stored as that
                        // sum, the field would climb strength / falloff times faster than
                        // distance (eight times for the shovel): from solid to air within a
                        // voxel, so the mesher could only place vertices midway and take
                        // normals from a step, and walls came out in cubes. The same opening
                        // is stored as a distance instead: the sum divided by its slope
                        // where f ramps, the sum itself where f is full, joined to the old
                        // ground by max (min for an add). The opened shape is the same but for
                        // the blend where a dig meets the air already there; the samples
                        // around its walls keep their distance to the new surface.
                        const float fs = static_cast<float>(old);
                        const float ds = s * scale;
                        if (e.m_action == DigAction::DIG) {
                            const float o =
                                e.m_opacityIsTarget ? -static_cast<float>(FIELD_MAX) : fs;
                            const float open = std::min(o + strength, o * invSlope - ds);
                            const float h = std::max(blend - std::abs(fs - open), 0.0f) * invBlend;
                            const float joined = std::max(fs, open) + 0.25f * blend * h * h;
                            value = std::max(old, RoundToInt(toBand(joined)));
                        } else {
                            const float o =
                                e.m_opacityIsTarget ? static_cast<float>(FIELD_MAX) : fs;
                            const float fill = std::max(o - strength, o * invSlope + ds);
                            value = std::min(old, RoundToInt(toBand(fill)));
                        }
                        value = std::clamp(value, -FIELD_MAX, FIELD_MAX);
                        const bool wall = e.m_action == DigAction::DIG ? value < 0 : value >= 0;
                        if (value != old || wall) {
                            const float reach = s <= 0.0f ? 1.0f : 1.0f - s / paintMargin;
                            material = BlendMaterial(oldMaterial, tex, paintStrength * reach);
                        }
                        break;
                    }
                    case DigAction::PAINT: {
                        const float w = opacity * f;
                        if (e.m_opacityIsTarget) {
                            const float current = TextureWeight(oldMaterial, tex);
                            if (current < w) {
                                material = BlendMaterial(oldMaterial, tex,
                                                         (w - current) / (1.0f - current));
                            }
                        } else {
                            material = BlendMaterial(oldMaterial, tex, w);
                        }
                        break;
                    }
                    case DigAction::PAINT_HOLES:
                        material = BlendMaterial(oldMaterial, HOLE_TEXTURE, opacity * f);
                        break;
                    case DigAction::RESET: {
                        const float w = opacity * f;
                        const int target = _base.Value(gx, gy, gz);
                        value = old + RoundToInt(static_cast<float>(target - old) * w);
                        material = w >= 1.0f
                                       ? _baseMaterial
                                       : BlendMaterial(oldMaterial, _settings.m_baseTexture, w);
                        break;
                    }
                    case DigAction::SMOOTH:
                    case DigAction::SHARPEN: {
                        const int sx = gx - snap.m_min.x;
                        const int sy = gy - snap.m_min.y;
                        const int sz = gz - snap.m_min.z;
                        const std::size_t si =
                            static_cast<std::size_t>(sx + snapSize.x * (sy + snapSize.y * sz));
                        const std::size_t row = static_cast<std::size_t>(snapSize.x);
                        const std::size_t slice = row * static_cast<std::size_t>(snapSize.y);
                        const int sum = snapshot[si - 1] + snapshot[si + 1] + snapshot[si - row] +
                                        snapshot[si + row] + snapshot[si - slice] +
                                        snapshot[si + slice];
                        const float average = static_cast<float>(sum) / 6.0f;
                        const int center = snapshot[si];
                        const float delta = (average - static_cast<float>(center)) * opacity * f;
                        const int d = RoundToInt(delta);
                        value = std::clamp(e.m_action == DigAction::SMOOTH ? old + d : old - d,
                                           -FIELD_MAX, FIELD_MAX);
                        break;
                    }
                    }
                    if (value == old && material == oldMaterial) {
                        continue;
                    }
                    if (chunk == nullptr) {
                        Install(index, MakeBaseChunk(cc));
                        chunk = Chunk(index);
                    }
                    chunk->m_field[li] = static_cast<std::int16_t>(value);
                    chunk->m_material[li] = material;
                    touched = true;
                    solidDelta += static_cast<long>(value < 0) - static_cast<long>(old < 0);
                    lo.x = std::min(lo.x, gx);
                    hi.x = std::max(hi.x, gx);
                    lo.y = std::min(lo.y, gy);
                    hi.y = std::max(hi.y, gy);
                    lo.z = std::min(lo.z, gz);
                    hi.z = std::max(hi.z, gz);
                }
            }
        }
        if (touched) {
            result.m_changed = SampleBox{lo, hi};
            result.m_solidDelta = solidDelta;
        }
    };
    const BrushShape& brush = plan.m_brush;
    const float r = brush.m_radius;
    switch (brush.m_brush) {
    case Brush::SPHERE:
        run([r](glm::vec3 d) { return glm::length(d) - r; });
        break;
    case Brush::ROUNDED_CUBE:
        run([&brush](glm::vec3 d) { return brush.RoundedCube(d); });
        break;
    case Brush::HALF_SPHERE:
    case Brush::STALAGMITE:
        run([&brush](glm::vec3 d) { return brush.Distance(d); });
        break;
    }
    return result;
}

// Call once per edited chunk, after all its samples are written, with the sum of the differences
// if it was edited in slabs. The chunk must be stored; there is no check for null.
void VoxelField::FinishChunk(ChunkCoord cc, long solidDelta) {
    ChunkData* chunk = Chunk(ChunkIndex(cc));
    // Added as signed numbers because the difference is negative when ground was removed.
    chunk->m_solid = static_cast<std::size_t>(static_cast<long>(chunk->m_solid) + solidDelta);
    chunk->UpdateSignFromCount();
    // Set last and with release order, so a thread that sees the flag through an acquire load also
    // sees the samples and the state written before it.
    chunk->m_persistDirty.store(true, std::memory_order_release);
}

} // namespace engine::terrain::internal
