/*
 * Draws a frame with OpenGL. Create builds the programs, built-in textures and shared buffers;
 * OnFrameStart frees the GPU copies of released meshes and textures; OnRender collects the
 * sources' draws once, then runs the cameras by depth, and after them the overlays and a pending
 * screenshot. For a camera the shadow map comes first, then sky, opaque items, blended items and
 * particles, since later steps read what earlier ones left in Impl's shared state. Meshes and
 * textures are uploaded on first use and again when their version changes. All of it, destruction
 * included, needs the GL context current.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/image/Texture.h"
#include "engine/image/internal/TextureReleases.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderSource.h"
#include "engine/render/TerrainVein.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/GlTexture.h"
#include "engine/render/internal/GpuReleases.h"
#include "engine/render/internal/ShaderSources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <spdlog/spdlog.h>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

using internal::ProgramKind;

// Index into Program::u and UNIFORM_NAMES. The two lists have to keep the same order, as Create
// looks up name number u and stores its location in slot u.
enum U : int {
    U_VIEW_PROJ,
    U_CAMERA_POS,
    U_SUN_DIR,
    U_SUN_COLOR,
    U_SKY_AMBIENT,
    U_GROUND_AMBIENT,
    U_DEPTH_FADE,
    U_SUN_FADE,
    U_FOG_COLOR,
    U_FOG_DENSITY,
    U_EXPOSURE,
    U_LIGHT_COUNT,
    U_LIGHT_POS,
    U_LIGHT_COLOR,
    U_COLOR,
    U_EMISSION,
    U_SPEC_GLOSS,
    U_TEX_SCALE,
    U_TEX_MODE,
    U_TEXTURE,
    U_GROUND,
    U_GROUND_SCALE,
    U_SPRITES,
    U_LIT,
    U_ADDITIVE,
    U_INV_VIEW_PROJ,
    U_SKY_ZENITH,
    U_SKY_HORIZON,
    U_SKY_GROUND,
    U_TEX_LOOK,
    U_STRATA,
    U_STRATA_WOBBLE,
    U_BUMP,
    U_SHADOW_MAP,
    U_SHADOW_MATRIX,
    U_SHADOW,
    U_DEEP_DARK,
    U_DEPTH_TINT,
    U_SHOW_NORMALS,
    U_VEIN_COUNT,
    U_VEIN_POS,
    U_VEIN_COLOR,
    U_CLOUDS,
    U_COUNT
};

// Too many names fail to compile, but too few leave null pointers at the end and a swapped pair
// goes unnoticed, so add a uniform at the same place in both lists.
constexpr const char* UNIFORM_NAMES[U_COUNT] = {
    "uViewProj",      "uCameraPos",    "uSunDir",     "uSunColor",    "uSkyAmbient",
    "uGroundAmbient", "uDepthFade",    "uSunFade",    "uFogColor",    "uFogDensity",
    "uExposure",      "uLightCount",   "uLightPos",   "uLightColor",  "uColor",
    "uEmission",      "uSpecGloss",    "uTexScale",   "uTexMode",     "uTexture",
    "uGround",        "uGroundScale",  "uSprites",    "uLit",         "uAdditive",
    "uInvViewProj",   "uSkyZenith",    "uSkyHorizon", "uSkyGround",   "uTexLook",
    "uStrata",        "uStrataWobble", "uBump",       "uShadowMap",   "uShadowMatrix",
    "uShadow",        "uDeepDark",     "uDepthTint",  "uShowNormals", "uVeinCount",
    "uVeinPos",       "uVeinColor",    "uClouds"};

static_assert(DEPTH_TINT_COUNT == 4, "the terrain shader's uDepthTint holds four tints");

// Vertex attribute slots, as the shaders declare them.
enum Attrib : GLuint {
    A_POSITION = 0,
    A_NORMAL = 1,
    A_UV = 2,
    A_COLOR = 3,
    // Meshes put their first four weights here; the particle vertex array feeds the same slot with
    // its single sprite layer number.
    A_WEIGHTS0 = 4,
    A_WEIGHTS1 = 5,
    A_MODEL = 6,         // four columns, one per slot, advancing once per instance
    A_NORMAL_MATRIX = 10 // three columns
};

// What the mesh programs read per instance (A_MODEL.., A_NORMAL_MATRIX..).
struct InstanceData {
    Mat4 model;
    glm::mat3 normalMatrix;
};
// 16 floats of model and 9 of normal matrix make a 100-byte stride. Padding would shift the
// offsets PointInstances works out from sizeof(Mat4) and sizeof(Vec3).
static_assert(sizeof(InstanceData) == 25 * sizeof(float), "instance data is read as packed floats");

// Copies of one mesh with one material, drawn by one instanced call: instances
// [first, first + count) of the frame's instance buffer.
struct Batch {
    const Mesh* mesh;
    const Material* material;
    std::uint32_t first;
    std::uint32_t count;
    float nearest; // metres from the camera to the nearest copy
};

// A linked program with its uniform locations. A name the program lacks has location -1, which the
// glUniform calls ignore, so one function can set the frame's values on all programs.
struct Program {
    GLuint id = 0;
    std::array<GLint, U_COUNT> u{};
};

// The GPU copy of a mesh, found by mesh id. version is the one last uploaded; when the mesh's own
// differs, Upload refills the buffers and keeps their names.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
};

// The GPU copy of a texture, found by texture id. The target follows the layer count: one layer
// makes a plain 2D texture, more make an array.
struct GpuTexture {
    GLuint id = 0;
    GLenum target = GL_TEXTURE_2D;
    std::uint64_t version = 0;
};

// One visible copy of a mesh: the matrix is copied, while mesh and material are borrowed and have
// to outlive the drawing of the frame.
struct DrawItem {
    const Mesh* mesh;
    const Material* material;
    Mat4 model;
    float distance; // camera to bounds centre, metres
};

struct LightPick {
    float distance;
    const PointLight* light;
};

// Ten packed floats, 40 bytes. The attribute offsets set in Create (0, 12, 20 and 36 bytes) follow
// this field order.
struct ParticleVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
    float layer;
};

// An empty draw marks a pass as removed: Render skips it and drops it once the running passes are
// done.
struct Overlay {
    int order;
    OverlayToken token;
    std::function<void(const OverlayContext&)> draw;
};

// Which casters can darken a pixel that takes its sun from the shadow map. A caster's shadow
// falls along the light, onto what lies beyond it, and only two kinds of receiver read the
// map: those the sun still reaches (above `sunlessBelow`, world y) and those nearer the
// camera than `shadowDistance` (further out the shadows have faded away). So a caster whose
// shadow, swept from it down to the sunless depth, stays clear of that distance, or that
// lies wholly in the sunless depth, changes no pixel. `margin` (metres) covers the
// receivers' push along their normals and the filter's taps beside the point.
struct ShadowReach {
    Mat4 lightView; // world to the sun's view (x, y across the map, -z along the light)
    float radius;   // half the map's width, metres
    float depth;    // the map's far plane, metres along the light
    Vec3 dir;       // unit, the way the light travels
    Vec3 camPos;
    float sunlessBelow;
    float shadowDistance;
    float margin;

    // Goes from the cheapest test to the dearest: height alone, then the box as the sun sees it,
    // then the swept box against the camera. False has to mean that the caster cannot matter; true
    // just means that it might.
    [[nodiscard]] bool MayShadow(const Bounds& b) const {
        // With the default environment (surface at 0, sun gone 2.5 m down) and a 2048 map the
        // margin is about 0.56 m, so boxes wholly below y = -3.06 are dropped.
        const float floorY = sunlessBelow - margin;
        if (b.max.y < floorY) {
            return false;
        }
        // Across the map, as the sun sees the box: the frustum's planes alone let boxes
        // beside its edges through.
        Bounds seen;
        // The three low bits of i pick min or max for x, y and z, so 0 to 7 give the eight
        // corners: 5 is binary 101, which is max x, min y, max z.
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                              (i & 4) ? b.max.z : b.min.z);
            seen.Encapsulate(Vec3(lightView * Vec4(corner, 1.0f)));
        }
        // The sun looks along -z, so a box beyond the far plane has its largest z under -depth,
        // and one behind the near plane has its smallest z above -0.1.
        if (seen.min.x > radius || seen.max.x < -radius || seen.min.y > radius ||
            seen.max.y < -radius || seen.max.z < -depth || seen.min.z > -0.1f) {
            return false;
        }
        if (dir.y > -0.05f) {
            return true; // a low sun: shadows run too far to bound this way
        }
        Bounds swept = b;
        // Distance along the light at which the top of the box sinks to floorY: with a top at 2,
        // floorY at -3 and dir.y at -0.65 that is 5 / 0.65 = 7.7 m. The low-sun return above keeps
        // the divisor at 0.05 or more. Moving both corners by it bounds the whole shadow.
        const float t = (b.max.y - floorY) / -dir.y;
        swept.Encapsulate(b.min + dir * t);
        swept.Encapsulate(b.max + dir * t);
        // Clamping the camera into the box gives the box's nearest point, or the camera itself
        // when it is inside, for a distance of 0.
        const Vec3 nearest = glm::clamp(camPos, swept.min, swept.max);
        return glm::length(nearest - camPos) <= shadowDistance + margin;
    }
};

} // namespace

// All GL names and working state of one renderer. The picked lights and veins, the shadow matrix
// and the draw lists belong to the camera being drawn, so the order of calls in Render and
// DrawCamera matters.
struct Renderer::Impl {
    RendererSettings settings;
    RenderEnvironment env;
    std::array<Program, static_cast<std::size_t>(ProgramKind::COUNT)> programs{};
    // References to an unordered_map's values stay valid while it grows, which is why Upload can
    // return a pointer into it. It holds until FreeReleased erases the entry.
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    std::shared_ptr<Texture> white;
    std::shared_ptr<Texture> ground;
    std::shared_ptr<Texture> sprites;
    GLuint emptyVao = 0;
    GLuint shadowFbo = 0;
    GLuint shadowTex = 0;
    int shadowSize = 0;
    bool shadowsOn = false;
    // World to shadow map coordinates in 0..1, set by RenderShadows for the camera at hand and
    // read by SetFrameUniforms.
    Mat4 shadowMatrix{1.0f};
    // Metres of world that one shadow texel covers: 28.8 / 2048 = 0.014 at the default shadow
    // distance and a 2048 map.
    float shadowTexel = 0.0f;
    std::vector<DrawItem> shadowCasters;
    GLuint instanceVbo = 0;
    std::size_t instanceCapacity = 0; // InstanceData the buffer holds
    // Shared by the shadow, opaque and blended passes. Each refills and uploads it, so a batch's
    // range is valid just for the pass that built it.
    std::vector<InstanceData> instances;
    std::vector<Batch> batches;
    GLuint particleVao = 0;
    GLuint particleVbo = 0;
    GLuint particleIbo = 0;
    std::size_t particleCapacity = 0; // particles the buffers hold
    float maxAnisotropy = 1.0f;

    std::vector<RenderSource*> sources;
    std::vector<Overlay> overlays;
    std::vector<Overlay> addedOverlays; // added while the passes run; joined after them
    OverlayToken lastOverlayToken = 0;
    bool overlaysChanged = false;
    bool inOverlays = false;

    // Frame scratch, kept to avoid allocating every frame.
    std::vector<DrawRequest> requests;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> blended;
    std::vector<LightPick> lights;
    std::vector<Camera*> cameras;
    std::vector<std::pair<float, const ParticleSystem*>> particleSystems;
    std::vector<ParticleVertex> particleVertices;
    std::vector<std::uint32_t> particleOrder;
    std::vector<std::uint64_t> released;
    std::array<Vec4, internal::MAX_SHADER_LIGHTS> lightPos{};
    std::array<Vec3, internal::MAX_SHADER_LIGHTS> lightColor{};
    std::vector<std::pair<float, const TerrainVein*>> veins;
    std::array<Vec4, internal::MAX_SHADER_VEINS> veinPos{};
    std::array<Vec3, internal::MAX_SHADER_VEINS> veinColor{};
    int veinCount = 0;

    std::string screenshotPath;
    std::function<void(const std::string&)> screenshotDone;
    RenderStats stats;
    RenderQuality quality;
    bool qualityChanged = false;
    // The 3D pass's own framebuffer while the resolution is scaled down (0: the window's).
    GLuint sceneFbo = 0;
    GLuint sceneColor = 0;
    GLuint sceneDepth = 0;
    int sceneW = 0;
    int sceneH = 0;
    GLuint targetFbo = 0; // where the cameras draw this frame

    Program& P(ProgramKind k) { return programs[static_cast<std::size_t>(k)]; }

    // Runs for a half-built Impl too, when Create fails: the glDelete calls ignore names that are
    // still 0. Ends by switching off the release listening that Create switched on.
    ~Impl() {
        for (auto& [id, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        for (auto& [id, t] : textures) {
            glDeleteTextures(1, &t.id);
        }
        for (Program& p : programs) {
            if (p.id != 0) {
                glDeleteProgram(p.id);
            }
        }
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowTex);
        ReleaseSceneTarget();
        glDeleteVertexArrays(1, &particleVao);
        glDeleteBuffers(1, &particleVbo);
        glDeleteBuffers(1, &particleIbo);
        glDeleteBuffers(1, &instanceVbo);
        internal::SetReleaseListening(false);
    }

    // ---- resources -------------------------------------------------------------------------

    const GpuMesh* Upload(const Mesh& mesh) {
        // The lookup makes an empty entry for a mesh seen for the first time. When the version
        // matches, nothing is bound or sent, so callers bind the vertex array themselves.
        GpuMesh& g = meshes[mesh.id()];
        if (g.version == mesh.version() && g.vao != 0) {
            return &g;
        }
        // Done once per mesh. The divisor of 1 makes slots 6 to 12 advance per instance instead of
        // per vertex, and the vertex array remembers it. instanceVbo has to be bound while
        // PointInstances runs, because glVertexAttribPointer records the buffer bound at that
        // moment.
        if (g.vao == 0) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            for (GLuint a = A_MODEL; a < A_NORMAL_MATRIX + 3; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
            PointInstances(0);
        }
        g.version = mesh.version();
        const std::size_t n = mesh.positions.size();
        // A stream whose length differs from the position count is treated as absent, which keeps
        // a draw from reading past the end of a short one.
        auto bytes = [n](std::size_t count, std::size_t each) { return count == n ? n * each : 0; };
        const std::size_t sizes[6] = {n * sizeof(Vec3),
                                      bytes(mesh.normals.size(), sizeof(Vec3)),
                                      bytes(mesh.uvs.size(), sizeof(Vec2)),
                                      bytes(mesh.colors.size(), sizeof(Color)),
                                      bytes(mesh.weights0.size(), sizeof(Vec4)),
                                      bytes(mesh.weights1.size(), sizeof(Vec4))};
        const void* data[6] = {mesh.positions.data(), mesh.normals.data(),  mesh.uvs.data(),
                               mesh.colors.data(),    mesh.weights0.data(), mesh.weights1.data()};
        const GLint components[6] = {3, 3, 2, 4, 4, 4};
        std::size_t total = 0;
        for (std::size_t s : sizes) {
            total += s;
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // Reserves the whole buffer, then fills it stream after stream. For 100 vertices with
        // normals and colours but no uvs, positions start at byte 0, normals at 1200 and colours
        // at 2400.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, GL_STATIC_DRAW);
        std::size_t offset = 0;
        for (GLuint a = 0; a < 6; ++a) {
            // A disabled slot takes the generic value set early in Render: normal up, colour of
            // ones, first weight 1. Disabling matters on a refill, when the older version may have
            // had the stream.
            if (sizes[a] == 0) {
                glDisableVertexAttribArray(a);
                continue;
            }
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                            static_cast<GLsizeiptr>(sizes[a]), data[a]);
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, components[a], GL_FLOAT, GL_FALSE, 0,
                                  reinterpret_cast<const void*>(offset));
            offset += sizes[a];
        }
        // The index buffer binding is part of the vertex array, so it is made while that is bound.
        // The unbind at the end keeps a later index buffer from replacing it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<GLsizei>(mesh.indices.size());
        glBindVertexArray(0);
        return &g;
    }

    // Points the bound vertex array's instance attributes at instance `first` onwards.
    void PointInstances(std::uint32_t first) {
        // Instance 10 starts at byte 1000, with its model columns at 1000, 1016, 1032 and 1048 and
        // its normal matrix at 1064. Moving the pointers stands in for a base-instance draw, which
        // OpenGL 3.3 and ES 3.0 do not have.
        const std::size_t base = static_cast<std::size_t>(first) * sizeof(InstanceData);
        for (GLuint c = 0; c < 4; ++c) {
            glVertexAttribPointer(A_MODEL + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<const void*>(base + c * sizeof(Vec4)));
        }
        for (GLuint c = 0; c < 3; ++c) {
            glVertexAttribPointer(
                A_NORMAL_MATRIX + c, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                reinterpret_cast<const void*>(base + sizeof(Mat4) + c * sizeof(Vec3)));
        }
    }

    // The pass's instances into the GPU buffer, which grows (and never shrinks) to fit.
    void UploadInstances() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        if (instances.size() > instanceCapacity) {
            // Doubling keeps regrowth rare: room for 100 with 130 needed becomes 200, with 250
            // needed it becomes 250.
            instanceCapacity = std::max(instances.size(), instanceCapacity * 2);
        }
        // Orphaned first: a pass never waits for the previous pass's draws to read it.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instanceCapacity * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                        instances.data());
    }

    // Draws `batch` with the bound program: its mesh's vertices, its instances.
    GLsizei DrawBatch(const Batch& batch) {
        // Comes before the binds below, because a mesh that needs uploading leaves its own vertex
        // buffer bound and no vertex array. PointInstances then needs both the mesh's array and
        // the instance buffer in place.
        const GpuMesh* g = Upload(*batch.mesh);
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        PointInstances(batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        // Shadow batches come through here too, so drawCalls includes them; objectsDrawn and
        // triangles are counted in DrawItems and do not.
        ++stats.drawCalls;
        return g->indexCount;
    }

    GLuint Upload(const Texture& tex) {
        // An external texture is managed elsewhere: its name is passed on, and nothing here caches
        // it, sets its filters or deletes it.
        if (tex.isExternal()) {
            return tex.glName();
        }
        GpuTexture& g = textures[tex.id()];
        // On a match nothing is bound; otherwise the upload binds the texture to the active unit.
        // So callers choose the unit first and bind the returned name afterwards.
        if (g.version == tex.version() && g.id != 0) {
            return g.id;
        }
        if (g.id == 0) {
            glGenTextures(1, &g.id);
        }
        g.version = tex.version();
        g.target = tex.layers() > 1 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
        glBindTexture(g.target, g.id);
        internal::UploadTexturePixels(g.target, tex, tex.srgb);
        // Just trilinear textures get a mip chain, and the minifying filter below follows the same
        // flag: a filter that reads mips on a texture without them makes it incomplete.
        const bool mips = tex.filter == TextureFilter::TRILINEAR;
        if (mips) {
            glGenerateMipmap(g.target);
        }
        const GLint minFilter = tex.filter == TextureFilter::NEAREST ? GL_NEAREST
                                : mips                               ? GL_LINEAR_MIPMAP_LINEAR
                                                                     : GL_LINEAR;
        glTexParameteri(g.target, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(g.target, GL_TEXTURE_MAG_FILTER,
                        tex.filter == TextureFilter::NEAREST ? GL_NEAREST : GL_LINEAR);
        const GLint wrap = tex.wrap == TextureWrap::REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(g.target, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(g.target, GL_TEXTURE_WRAP_T, wrap);
        // maxAnisotropy stays 1 unless Create found the extension, so the parameter is not set on
        // drivers that lack it.
        if (mips && maxAnisotropy > 1.0f) {
            glTexParameterf(g.target, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAnisotropy);
        }
        return g.id;
    }

    void FreeReleased() {
        // Ids without an entry, from meshes that were released before they were drawn, are passed
        // over. The same scratch list serves the meshes and then the textures, hence the second
        // clear.
        released.clear();
        internal::TakeReleasedMeshes(released);
        for (std::uint64_t id : released) {
            if (auto it = meshes.find(id); it != meshes.end()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                meshes.erase(it);
            }
        }
        released.clear();
        internal::TakeReleasedTextures(released);
        for (std::uint64_t id : released) {
            if (auto it = textures.find(id); it != textures.end()) {
                glDeleteTextures(1, &it->second.id);
                textures.erase(it);
            }
        }
    }

    void EnsureParticleCapacity(std::size_t count) {
        // Sized for the largest single system, not for the sum, because DrawParticles reuses the
        // start of the buffer for each system.
        if (count <= particleCapacity) {
            return;
        }
        // Starts at 1024 and at least doubles: after 1024, a need for 1500 gives room for 2048 and
        // a need for 5000 gives 5000.
        particleCapacity =
            std::max<std::size_t>(count, std::max<std::size_t>(1024, particleCapacity * 2));
        std::vector<std::uint32_t> quads(particleCapacity * 6);
        // Two triangles per quad: particle 1 owns vertices 4 to 7 and gets the indices 4 5 6 4 6
        // 7. The pattern does not depend on the particles, so it is written just when the capacity
        // grows.
        for (std::size_t i = 0; i < particleCapacity; ++i) {
            const auto b = static_cast<std::uint32_t>(i * 4);
            const std::uint32_t q[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(q, q + 6, quads.begin() + static_cast<std::ptrdiff_t>(i * 6));
        }
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(particleCapacity * 4 * sizeof(ParticleVertex)),
                     nullptr, GL_STREAM_DRAW);
        // Bound while particleVao is bound, so the vertex array keeps it and DrawParticles need
        // not bind the indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(quads.size() * sizeof(std::uint32_t)), quads.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
        particleVertices.reserve(particleCapacity * 4);
        particleOrder.reserve(particleCapacity);
    }

    // ---- drawing ---------------------------------------------------------------------------

    void SetFrameUniforms(const Program& p, const Mat4& viewProj, const Vec3& camPos,
                          const Vec3& fogColor, float fogDensity, int lightCount) {
        // Leaves p as the current program. The values come partly from Impl's camera state, so
        // RenderShadows, PickLights and PickVeins must have run for this camera before.
        glUseProgram(p.id);
        glUniformMatrix4fv(p.u[U_VIEW_PROJ], 1, GL_FALSE, &viewProj[0][0]);
        glUniform3fv(p.u[U_CAMERA_POS], 1, &camPos[0]);
        const Vec3 sunDir = glm::normalize(env.sunDirection);
        glUniform3fv(p.u[U_SUN_DIR], 1, &sunDir[0]);
        glUniform3fv(p.u[U_SUN_COLOR], 1, &env.sunColor[0]);
        glUniform3fv(p.u[U_SKY_AMBIENT], 1, &env.skyAmbient[0]);
        glUniform3fv(p.u[U_GROUND_AMBIENT], 1, &env.groundAmbient[0]);
        glUniform4f(p.u[U_DEPTH_FADE], env.surfaceHeight, env.ambientFadeStart, env.ambientFadeEnd,
                    env.deepAmbient);
        glUniform2f(p.u[U_SUN_FADE], env.sunFadeStart, env.sunFadeEnd);
        glUniform3f(p.u[U_DEEP_DARK], env.darkFadeStart, env.darkFadeEnd, env.darkestAmbient);
        glUniform3fv(p.u[U_FOG_COLOR], 1, &fogColor[0]);
        glUniform1f(p.u[U_FOG_DENSITY], fogDensity);
        glUniform1f(p.u[U_EXPOSURE], env.exposure);
        glUniform1i(p.u[U_LIGHT_COUNT], lightCount);
        // Just the filled entries are sent; those after them may still hold lights of an earlier
        // camera.
        if (lightCount > 0) {
            glUniform4fv(p.u[U_LIGHT_POS], lightCount, &lightPos[0][0]);
            glUniform3fv(p.u[U_LIGHT_COLOR], lightCount, &lightColor[0][0]);
        }
        glUniform3fv(p.u[U_SKY_ZENITH], 1, &env.skyZenith[0]);
        glUniform3fv(p.u[U_SKY_HORIZON], 1, &env.skyHorizon[0]);
        glUniform3fv(p.u[U_SKY_GROUND], 1, &env.skyGround[0]);
        glUniform4f(p.u[U_CLOUDS], env.cloudCover, env.cloudScale, env.cloudOffset.x,
                    env.cloudOffset.y);
        // Texture units by use: 0 for a material's texture, 1 for the ground, 2 for sprites, 3 for
        // the shadow map. The glActiveTexture calls in DrawItems, DrawParticles and DrawCamera
        // rely on the same numbers.
        glUniform1i(p.u[U_TEXTURE], 0);
        glUniform1i(p.u[U_GROUND], 1);
        glUniform1i(p.u[U_SPRITES], 2);
        glUniform1i(p.u[U_SHADOW_MAP], 3);
        glUniformMatrix4fv(p.u[U_SHADOW_MATRIX], 1, GL_FALSE, &shadowMatrix[0][0]);
        // The last two values are the distances over which shadows fade, 18 and 24 m at the
        // default shadowDistance.
        glUniform4f(p.u[U_SHADOW], shadowsOn ? 1.0f : 0.0f, shadowTexel, env.shadowDistance * 0.75f,
                    env.shadowDistance);
        glUniform1f(p.u[U_GROUND_SCALE], env.groundTextureScale);
        // A program without uTexLook skips the terrain values, which saves building these arrays
        // for it.
        if (p.u[U_TEX_LOOK] >= 0) {
            std::array<Vec2, 8> looks{};
            for (std::size_t i = 0; i < looks.size(); ++i) {
                looks[i] = Vec2(static_cast<float>(env.terrain.looks[i].layer),
                                env.terrain.looks[i].scrapes);
            }
            glUniform2fv(p.u[U_TEX_LOOK], 8, &looks[0][0]);
            glUniform4f(p.u[U_STRATA], env.terrain.topsoilDepth, env.terrain.clayDepth,
                        env.terrain.stoneDepth, env.terrain.strataBlend);
            glUniform1f(p.u[U_STRATA_WOBBLE], env.terrain.strataWobble);
            glUniform1f(p.u[U_BUMP], env.terrain.relief);
            std::array<Vec4, DEPTH_TINT_COUNT> tints{};
            for (std::size_t i = 0; i < tints.size(); ++i) {
                // The tint goes in rgb and its depth in metres in w.
                tints[i] = Vec4(env.terrain.depthTints[i].color, env.terrain.depthTints[i].depth);
            }
            glUniform4fv(p.u[U_DEPTH_TINT], DEPTH_TINT_COUNT, &tints[0][0]);
            glUniform1f(p.u[U_SHOW_NORMALS], env.terrain.showNormals ? 1.0f : 0.0f);
            glUniform1i(p.u[U_VEIN_COUNT], veinCount);
            if (veinCount > 0) {
                glUniform4fv(p.u[U_VEIN_POS], veinCount, &veinPos[0][0]);
                glUniform3fv(p.u[U_VEIN_COLOR], veinCount, &veinColor[0][0]);
            }
        }
    }

    // Fills the opaque and blended lists for one camera. Mesh renderers and the sources' requests
    // go through the same tests; a renderer is first checked for its own draw distance, before its
    // matrix is asked for.
    void CollectDraws(const Camera& cam, const Frustum& frustum, const Vec3& camPos) {
        opaque.clear();
        blended.clear();
        auto consider = [&](const Mesh* mesh, const Material* material, const Mat4& model,
                            int layer) {
            if (mesh == nullptr || material == nullptr || mesh->indices.empty()) {
                return;
            }
            // Layer 3 tests bit 3 of the mask. The & 31 keeps the shift in range, so layer 33
            // shares bit 1.
            if ((cam.cullingMask & (1u << (static_cast<unsigned>(layer) & 31u))) == 0) {
                return;
            }
            const Bounds world = mesh->bounds().Transformed(model);
            if (!frustum.Intersects(world)) {
                ++stats.objectsCulled;
                return;
            }
            DrawItem item{mesh, material, model, glm::length(world.center() - camPos)};
            (material->blend == BlendMode::OPAQUE ? opaque : blended).push_back(item);
        };
        for (const MeshRenderer* r : MeshRenderer::all()) {
            if (!r->WithinDrawDistance(camPos)) {
                ++stats.objectsCulled;
                continue;
            }
            consider(r->mesh.get(), r->material.get(), r->transform().localToWorldMatrix(),
                     r->gameObject().layer);
        }
        for (const DrawRequest& d : requests) {
            consider(d.mesh, d.material, d.model, d.layer);
        }
        // Comparing material addresses gives no meaningful order, just runs of equal ones, which
        // save state changes in DrawItems. Distance comes last, so the first copy in a run of one
        // mesh is its nearest, as BuildBatches expects.
        std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.material->renderQueue != b.material->renderQueue) {
                return a.material->renderQueue < b.material->renderQueue;
            }
            if (a.material->shader != b.material->shader) {
                return a.material->shader < b.material->shader;
            }
            if (a.material != b.material) {
                return a.material < b.material;
            }
            if (a.mesh != b.mesh) {
                return a.mesh->id() < b.mesh->id(); // copies of a mesh side by side, to batch
            }
            return a.distance < b.distance;
        });
        // Farthest first within a queue, because blending builds on what is already behind.
        // Material is left out of the key even though that can cost more state changes.
        std::sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.material->renderQueue != b.material->renderQueue) {
                return a.material->renderQueue < b.material->renderQueue;
            }
            return a.distance > b.distance;
        });
    }

    // Fills lightPos and lightColor with the nearest lights whose reach touches the view and
    // returns how many there are. Lights without range are skipped first, which also guards the 1
    // / range further down.
    int PickLights(const Frustum& frustum, const Vec3& camPos) {
        lights.clear();
        for (const PointLight* l : PointLight::all()) {
            if (l->range <= 0.0f || l->intensity <= 0.0f) {
                continue;
            }
            const Vec3 p = l->transform().position();
            // The cube around the light's sphere: a light outside the view still counts when its
            // reach enters it.
            Bounds reach;
            reach.min = p - Vec3(l->range);
            reach.max = p + Vec3(l->range);
            if (!frustum.Intersects(reach)) {
                continue;
            }
            lights.push_back({glm::length(p - camPos), l});
        }
        // The quality's limit, held to the length of the shader's arrays, which is also that of
        // lightPos and lightColor.
        const std::size_t cap = static_cast<std::size_t>(
            std::clamp(quality.pointLights, 0, internal::MAX_SHADER_LIGHTS));
        const std::size_t count = std::min<std::size_t>(lights.size(), cap);
        // Orders just the first count entries: with 50 lights and a cap of 16 the 16 nearest come
        // first, sorted, and the rest stay in no particular order.
        std::partial_sort(
            lights.begin(), lights.begin() + static_cast<std::ptrdiff_t>(count), lights.end(),
            [](const LightPick& a, const LightPick& b) { return a.distance < b.distance; });
        for (std::size_t i = 0; i < count; ++i) {
            const PointLight& l = *lights[i].light;
            // Carries the inverse of the range in w, so a light that reaches 8 m sends 0.125.
            lightPos[i] = Vec4(l.transform().position(), 1.0f / l.range);
            lightColor[i] = Vec3(l.color) * l.intensity;
        }
        return static_cast<int>(count);
    }

    // The ore veins nearest the camera, within the distance where their streaks can be told.
    void PickVeins(const Vec3& camPos) {
        constexpr float VISIBLE = 40.0f; // metres
        veins.clear();
        for (const TerrainVein* v : TerrainVein::all()) {
            // Also keeps the 1 / radius below from dividing by zero.
            if (v->radius <= 0.0f) {
                continue;
            }
            const float d = glm::length(v->transform().position() - camPos);
            // Measured to the vein's edge: one of radius 5 with its centre 44 m away is 39 m off
            // and counts.
            if (d - v->radius < VISIBLE) {
                veins.emplace_back(d, v);
            }
        }
        // When more veins are near than the shader's arrays hold, the farthest are left out.
        const std::size_t count = std::min<std::size_t>(veins.size(), internal::MAX_SHADER_VEINS);
        std::partial_sort(veins.begin(), veins.begin() + static_cast<std::ptrdiff_t>(count),
                          veins.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < count; ++i) {
            const TerrainVein& v = *veins[i].second;
            veinPos[i] = Vec4(v.transform().position(), 1.0f / v.radius);
            veinColor[i] = Vec3(v.color);
        }
        veinCount = static_cast<int>(count);
    }

    // Depth writes go off when blending is on, so blended surfaces are hidden by opaque ones but
    // not by each other. The mask has to be back on before a depth clear, because glClear obeys
    // it.
    void SetBlend(BlendMode mode) {
        if (mode == BlendMode::OPAQUE) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        } else {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA,
                        mode == BlendMode::ADDITIVE ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
    }

    // Batches of `items` (sorted as CollectDraws leaves them) with their instances, uploaded.
    // Opaque copies of a mesh with one material become one batch wherever they are in the
    // material's run, and the batches go front to back by their nearest copy (early depth
    // rejection); blended items keep their back-to-front order, so only neighbours join.
    void BuildBatches(const std::vector<DrawItem>& items, bool opaquePass) {
        instances.clear();
        batches.clear();
        for (const DrawItem& item : items) {
            // Joins an item to the batch just before it if mesh and material match. Blended items
            // A A B A give three batches, of 2, 1 and 1 copies, so the order between them holds.
            if (!batches.empty() && batches.back().mesh == item.mesh &&
                batches.back().material == item.material) {
                ++batches.back().count;
            } else {
                // The new batch starts at the instance pushed just below. Its distance is that of
                // its first item, which for sorted opaque items is the nearest copy.
                batches.push_back({item.mesh, item.material,
                                   static_cast<std::uint32_t>(instances.size()), 1u,
                                   item.distance});
            }
            // The inverse transpose keeps normals at right angles to their surface under uneven
            // scale: a scale of (2, 1, 1) halves a normal's x instead of doubling it.
            instances.push_back({item.model, glm::transpose(glm::inverse(glm::mat3(item.model)))});
        }
        if (opaquePass) {
            // Moves the batches alone. The instances stay where they are, as a batch carries its
            // own first index.
            std::sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
                if (a.material->renderQueue != b.material->renderQueue) {
                    return a.material->renderQueue < b.material->renderQueue;
                }
                if (a.material->shader != b.material->shader) {
                    return a.material->shader < b.material->shader;
                }
                if (a.material != b.material) {
                    return a.material < b.material;
                }
                if (a.nearest != b.nearest) {
                    return a.nearest < b.nearest;
                }
                return a.mesh->id() < b.mesh->id();
            });
        }
        if (!instances.empty()) {
            UploadInstances();
        }
    }

    void DrawItems(const std::vector<DrawItem>& items, bool opaquePass) {
        // Rebuilds the shared batch list for this pass. The frame's uniforms must already be set
        // on the programs; what follows adds just what differs by material.
        BuildBatches(items, opaquePass);
        const Material* current = nullptr;
        const Program* program = nullptr;
        for (const Batch& batch : batches) {
            const Material& m = *batch.material;
            // current starts as null, so the first batch sets everything, whatever the pass before
            // left behind. After that a run of batches with one material costs no state changes.
            if (&m != current) {
                current = &m;
                const ProgramKind kind = m.shader == ShaderKind::TERRAIN ? ProgramKind::TERRAIN
                                         : m.shader == ShaderKind::UNLIT ? ProgramKind::UNLIT
                                                                         : ProgramKind::LIT;
                program = &P(kind);
                glUseProgram(program->id);
                SetBlend(m.blend);
                if (m.doubleSided) {
                    glDisable(GL_CULL_FACE);
                } else {
                    glEnable(GL_CULL_FACE);
                }
                glUniform4fv(program->u[U_COLOR], 1, &m.color[0]);
                glUniform3fv(program->u[U_EMISSION], 1, &m.emission[0]);
                glUniform2f(program->u[U_SPEC_GLOSS], m.specular, m.glossiness);
                glUniform2fv(program->u[U_TEX_SCALE], 1, &m.textureScale[0]);
                if (m.shader == ShaderKind::TERRAIN) {
                    glActiveTexture(GL_TEXTURE1);
                    // A terrain material may bring its own layered texture. Without one, or with a
                    // single-layer texture, it gets the built-in ground set.
                    const Texture& set =
                        (m.texture && m.texture->layers() > 1) ? *m.texture : *ground;
                    glBindTexture(GL_TEXTURE_2D_ARRAY, Upload(set));
                    // The scale is written in both cases: a uniform keeps its value in the
                    // program, so the material drawn before may have left its own.
                    if (m.texture && m.texture->layers() > 1) {
                        glUniform1f(program->u[U_GROUND_SCALE], m.textureScale.x);
                    } else {
                        glUniform1f(program->u[U_GROUND_SCALE], env.groundTextureScale);
                    }
                } else {
                    // A layered texture does not fit the 2D target, so it counts as no texture
                    // here: white is bound and the mode is 0. Otherwise triplanar materials get
                    // mode 2 and the others 1.
                    const bool textured = m.texture && m.texture->layers() == 1;
                    glActiveTexture(GL_TEXTURE0);
                    glBindTexture(GL_TEXTURE_2D, Upload(textured ? *m.texture : *white));
                    glUniform1i(program->u[U_TEX_MODE], !textured ? 0 : (m.triplanar ? 2 : 1));
                }
            }
            const GLsizei indexCount = DrawBatch(batch);
            stats.objectsDrawn += static_cast<int>(batch.count);
            stats.triangles += indexCount / 3 * static_cast<int>(batch.count);
        }
    }

    void DrawSky(const Mat4& viewProj) {
        // Draws three vertices without any vertex data; a core profile still wants a vertex array
        // bound, hence emptyVao. With depth test and depth writes off, whatever is drawn later
        // covers the sky.
        const Program& p = P(ProgramKind::SKY);
        glUseProgram(p.id);
        const Mat4 inv = glm::inverse(viewProj);
        glUniformMatrix4fv(p.u[U_INV_VIEW_PROJ], 1, GL_FALSE, &inv[0][0]);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }

    // Rises over the first part of the life and falls over the last: with in 0.1 and out 0.5, t =
    // 0.05 gives 0.5, t = 0.3 gives 1 and t = 0.75 gives 0.5. A ramp length of 0 skips that ramp
    // and its division.
    static float Fade(float t, float in, float out) {
        float a = 1.0f;
        if (in > 0.0f) {
            a *= std::clamp(t / in, 0.0f, 1.0f);
        }
        if (out > 0.0f) {
            a *= std::clamp((1.0f - t) / out, 0.0f, 1.0f);
        }
        return a;
    }

    // Comes after the meshes and tests against their depth without writing its own. Systems go
    // farthest first by the centre of their bounds, each in one draw call, so two overlapping
    // systems are not sorted particle by particle.
    void DrawParticles(const Camera& cam, const Frustum& frustum, const Vec3& camPos) {
        particleSystems.clear();
        std::size_t most = 0;
        for (const ParticleSystem* ps : ParticleSystem::all()) {
            if (ps->particleCount() == 0 ||
                (cam.cullingMask & (1u << (static_cast<unsigned>(ps->gameObject().layer) & 31u))) ==
                    0) {
                continue;
            }
            Bounds b;
            float biggest = 0.0f;
            for (const ParticleSystem::Particle& p : ps->particles()) {
                b.Encapsulate(p.position);
                biggest = std::max(biggest, p.size);
            }
            // A turned quad's corner lies 0.71 of its side from the centre, so growing the box by
            // the full side at its largest covers any rotation.
            const float grow = biggest * std::max(ps->settings.sizeOverLifetime.x,
                                                  ps->settings.sizeOverLifetime.y);
            b.min -= Vec3(grow);
            b.max += Vec3(grow);
            if (!frustum.Intersects(b)) {
                ++stats.objectsCulled;
                continue;
            }
            particleSystems.emplace_back(glm::length(b.center() - camPos), ps);
            most = std::max(most, static_cast<std::size_t>(ps->particleCount()));
        }
        if (particleSystems.empty()) {
            return;
        }
        // Must come before the binds below, since growing the buffers ends with no vertex array
        // bound.
        EnsureParticleCapacity(most);
        std::sort(particleSystems.begin(), particleSystems.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });

        // The camera's axes in world space. Quads spanned by right and up face the camera
        // squarely; forward, +z here, serves for sorting.
        const Quat rot = cam.transform().rotation();
        const Vec3 right = rot * Vec3(1, 0, 0);
        const Vec3 up = rot * Vec3(0, 1, 0);
        const Vec3 forward = rot * Vec3(0, 0, 1);
        const Program& prog = P(ProgramKind::PARTICLE);
        glUseProgram(prog.id);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D_ARRAY, Upload(*sprites));
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        for (const auto& [distance, ps] : particleSystems) {
            const ParticleSettings& s = ps->settings;
            const auto& parts = ps->particles();
            particleOrder.clear();
            for (std::uint32_t i = 0; i < parts.size(); ++i) {
                particleOrder.push_back(i);
            }
            const bool additive = s.blend == ParticleBlend::ADDITIVE;
            // Additive colours sum to the same result in any order, so those systems are not
            // sorted. Alpha blending needs the farthest first, measured along the view direction.
            if (!additive) {
                std::sort(particleOrder.begin(), particleOrder.end(),
                          [&](std::uint32_t a, std::uint32_t b) {
                              return glm::dot(parts[a].position - camPos, forward) >
                                     glm::dot(parts[b].position - camPos, forward);
                          });
            }
            particleVertices.clear();
            const float layer = static_cast<float>(static_cast<int>(s.sprite));
            for (std::uint32_t index : particleOrder) {
                const ParticleSystem::Particle& p = parts[index];
                const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
                // Half the side, as the corners lie at plus and minus ax and ay. A particle of
                // size 2 whose scale goes from 1 to 0 gives 0.5 halfway through its life.
                const float size =
                    p.size *
                    (s.sizeOverLifetime.x + (s.sizeOverLifetime.y - s.sizeOverLifetime.x) * t) *
                    0.5f;
                // The end colour multiplies the particle's own: t = 0 leaves it as it is and t = 1
                // gives p.color * endColor. The fade then scales alpha alone.
                Color c = p.color * glm::mix(Color(1.0f), s.endColor, t);
                c.a *= Fade(t, s.fadeIn, s.fadeOut);
                if (s.twinkle > 0.0f) {
                    // The wave runs between 0 and 1, 7.5 times per unit of age. Squaring it
                    // shortens the bright moments: at twinkle 1 a wave of 0.5 leaves a quarter of
                    // the colour. Alpha is not touched.
                    const float wave =
                        0.5f + 0.5f * std::sin((p.age * 3.0f + p.phase) * 6.2831853f * 2.5f);
                    const float k = 1.0f - s.twinkle * (1.0f - wave * wave);
                    c.r *= k;
                    c.g *= k;
                    c.b *= k;
                }
                const float angle = glm::radians(p.rotation);
                const float ca = std::cos(angle) * size;
                const float sa = std::sin(angle) * size;
                // The camera's right and up turned by the angle and scaled to half a side: at 90
                // degrees ax points up and ay to the left.
                const Vec3 ax = right * ca + up * sa;
                const Vec3 ay = up * ca - right * sa;
                const Vec3 corners[4] = {p.position - ax - ay, p.position + ax - ay,
                                         p.position + ax + ay, p.position - ax + ay};
                const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                // The corners go round the quad in order, as the index pattern from
                // EnsureParticleCapacity expects.
                for (int k = 0; k < 4; ++k) {
                    particleVertices.push_back({corners[k].x, corners[k].y, corners[k].z, uvs[k][0],
                                                uvs[k][1], c.r, c.g, c.b, c.a, layer});
                }
            }
            // Overwrites the vertices of the system before. GL keeps commands in order, so that
            // system's draw still sees its own data.
            glBufferSubData(
                GL_ARRAY_BUFFER, 0,
                static_cast<GLsizeiptr>(particleVertices.size() * sizeof(ParticleVertex)),
                particleVertices.data());
            glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glUniform1i(prog.u[U_LIT], s.lit ? 1 : 0);
            glUniform1i(prog.u[U_ADDITIVE], additive ? 1 : 0);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(parts.size() * 6), GL_UNSIGNED_INT,
                           nullptr);
            ++stats.drawCalls;
            stats.particles += static_cast<int>(parts.size());
        }
        glBindVertexArray(0);
        // Depth writes go back on, or the next depth clear would do nothing.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
    }

    // The sun's depth over a square around the part of the world the camera looks at.
    void RenderShadows(const Camera& cam, const Vec3& camPos) {
        // Off until the map is drawn, so an early return makes SetFrameUniforms report no shadows
        // instead of an older camera's map.
        shadowsOn = false;
        stats.shadowCasters = 0;
        // With the default environment the map is skipped once the camera is more than 4.5 m below
        // the surface.
        if (!env.sunShadows || shadowFbo == 0 ||
            env.surfaceHeight - camPos.y > env.sunFadeEnd + 2.0f) {
            return; // deep down the sun reaches nothing the camera sees
        }
        const Vec3 dir = glm::normalize(env.sunDirection);
        // The map reaches 0.6 of the shadow distance to each side of a point 0.4 ahead of the
        // camera. At 24 m that is 14.4 m around a point 9.6 m ahead; under an overhead sun and
        // with a level view it runs from 4.8 m behind to 24 m in front.
        const float radius = env.shadowDistance * 0.6f;
        Vec3 centre = camPos + cam.transform().forward() * (env.shadowDistance * 0.4f);
        // lookAt breaks down when up is parallel to the view direction, so a nearly vertical sun
        // takes z as up.
        const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        // At a shadow distance of 24 m this is 28.8 + 60 = 88.8 m, half of it on the sun's side of
        // the centre.
        const float reach = radius * 2.0f + 60.0f; // tall casters behind the square still count
        Mat4 view = glm::lookAt(centre - dir * reach * 0.5f, centre, up);
        // Move the square in whole texels so edges do not crawl as the camera moves.
        const float texel = radius * 2.0f / static_cast<float>(shadowSize);
        Vec4 c = view * Vec4(centre, 1.0f);
        const Vec2 snapped = glm::floor(Vec2(c) / texel) * texel;
        view = glm::translate(Mat4(1.0f), Vec3(snapped.x - c.x, snapped.y - c.y, 0.0f)) * view;
        const Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, reach);
        const Mat4 lightViewProj = proj * view;
        // Takes clip space, -1..1, to the 0..1 of texture coordinates and depth: -1 becomes -0.5 +
        // 0.5 = 0, and 1 becomes 1.
        const Mat4 bias =
            glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
        shadowMatrix = bias * lightViewProj;
        shadowTexel = texel;

        const Frustum frustum(lightViewProj);
        const ShadowReach shadowReach{view, radius, reach, dir, camPos,
                                      env.surfaceHeight - env.sunFadeEnd, env.shadowDistance,
                                      // the receivers' push along their normals and the taps
                                      0.5f + 4.0f * texel};
        shadowCasters.clear();
        auto consider = [&](const Mesh* mesh, const Material* material, const Mat4& model) {
            // Blended materials cast nothing. The camera's culling mask is not consulted, so an
            // object on a layer this camera leaves out can still cast.
            if (mesh == nullptr || material == nullptr || mesh->indices.empty() ||
                material->blend != BlendMode::OPAQUE) {
                return;
            }
            const Bounds world = mesh->bounds().Transformed(model);
            if (frustum.Intersects(world) && shadowReach.MayShadow(world)) {
                shadowCasters.push_back({mesh, material, model, 0.0f});
            }
        };
        for (const MeshRenderer* r : MeshRenderer::all()) {
            if (r->castShadows && r->WithinDrawDistance(camPos)) {
                consider(r->mesh.get(), r->material.get(), r->transform().localToWorldMatrix());
            }
        }
        for (const DrawRequest& d : requests) {
            consider(d.mesh, d.material, d.model);
        }
        // Changes framebuffer, viewport and scissor, which is why DrawCamera sets up its own
        // rectangle after this call.
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Faces turned away from the sun cast: the lit side never shadows itself.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_FRONT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth away from the sun, more on faces steep to it, so that rounding
        // does not make a surface darken itself.
        glPolygonOffset(1.5f, 2.0f);
        const Program& prog = P(ProgramKind::SHADOW);
        glUseProgram(prog.id);
        glUniformMatrix4fv(prog.u[U_VIEW_PROJ], 1, GL_FALSE, &lightViewProj[0][0]);
        // Depth only: copies of a mesh cast in one call whatever their materials, all but
        // those that show both sides.
        std::sort(shadowCasters.begin(), shadowCasters.end(),
                  [](const DrawItem& a, const DrawItem& b) {
                      // When the flags differ, a goes first exactly if b is the double-sided one,
                      // so single-sided casters come before the others.
                      if (a.material->doubleSided != b.material->doubleSided) {
                          return b.material->doubleSided;
                      }
                      return a.mesh->id() < b.mesh->id();
                  });
        instances.clear();
        batches.clear();
        // Joins neighbours as BuildBatches does, but by mesh and sidedness. The batch keeps the
        // first copy's material, which is read just for that flag.
        for (const DrawItem& item : shadowCasters) {
            if (!batches.empty() && batches.back().mesh == item.mesh &&
                batches.back().material->doubleSided == item.material->doubleSided) {
                ++batches.back().count;
            } else {
                batches.push_back({item.mesh, item.material,
                                   static_cast<std::uint32_t>(instances.size()), 1u, 0.0f});
            }
            instances.push_back({item.model, glm::mat3(1.0f)}); // no normals in depth
        }
        if (!instances.empty()) {
            UploadInstances();
        }
        for (const Batch& batch : batches) {
            if (batch.material->doubleSided) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
            DrawBatch(batch);
            ++stats.shadowDrawCalls;
        }
        // Undone here so that neither the offset nor the reversed culling leaks into the camera's
        // own passes.
        glDisable(GL_POLYGON_OFFSET_FILL);
        glCullFace(GL_BACK);
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
        stats.shadowCasters = static_cast<int>(shadowCasters.size());
        shadowsOn = true;
    }

    void DrawCamera(const Camera& cam) {
        const int screenW = Screen::width();
        const int screenH = Screen::height();
        const Vec2 origin = cam.pixelOrigin();
        // Into a scaled-down target the camera's rectangle shrinks with it.
        const float shrink =
            targetFbo != 0 ? static_cast<float>(sceneW) / static_cast<float>(screenW) : 1.0f;
        // With a 960-wide target for a 1920-wide window shrink is 0.5, so a camera on the right
        // half starts at 480 instead of 960. At full resolution shrink is 1.
        const auto x = static_cast<GLint>(std::lround(origin.x * shrink));
        const auto y = static_cast<GLint>(std::lround(origin.y * shrink));
        const auto w = static_cast<GLsizei>(std::lround(cam.pixelWidth() * shrink));
        const auto h = static_cast<GLsizei>(std::lround(cam.pixelHeight() * shrink));
        // A camera with an empty rectangle draws nothing and is not counted in stats.cameras.
        if (w <= 0 || h <= 0) {
            return;
        }
        // Goes first because it draws into another framebuffer with its own viewport and no
        // scissor, and because SetFrameUniforms needs the matrix it leaves.
        RenderShadows(cam, cam.transform().position());
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glViewport(x, y, w, h);
        // glClear obeys the scissor but not the viewport, so a camera that covers part of the
        // target needs the scissor to leave the rest alone.
        const bool partial = x > 0 || y > 0 || w < (targetFbo != 0 ? sceneW : screenW) ||
                             h < (targetFbo != 0 ? sceneH : screenH);
        if (partial) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
        }
        glDepthMask(GL_TRUE);
        const Vec3 camPos = cam.transform().position();
        const float camDepth = env.surfaceHeight - camPos.y;
        // The default fog turns between 0.5 and 3 m down: at 1.125 m under is 0.25 and the eased k
        // is 0.0625 * 2.5 = 0.16. The 0.001 keeps equal limits from dividing by zero.
        const float under = std::clamp((camDepth - env.fogBlendStart) /
                                           std::max(0.001f, env.fogBlendEnd - env.fogBlendStart),
                                       0.0f, 1.0f);
        const float k = under * under * (3.0f - 2.0f * under);
        const Vec3 fogColor = glm::mix(env.surfaceFogColor, env.undergroundFogColor, k);
        const float fogDensity =
            env.surfaceFogDensity + (env.undergroundFogDensity - env.surfaceFogDensity) * k;
        // Without a solid colour just the depth is cleared: a sky paints over the old colours, and
        // in the remaining case what earlier cameras drew stays.
        if (cam.clearFlags == CameraClear::SOLID_COLOR) {
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }

        const Mat4 viewProj = cam.viewProjectionMatrix();
        const Frustum frustum(viewProj);
        const int lightCount = PickLights(frustum, camPos);
        stats.pointLights = lightCount;
        PickVeins(camPos);
        // Uniform values live in the program, so all of them are set again for each camera. This
        // has to precede DrawSky, the first pass to use them.
        for (Program& p : programs) {
            SetFrameUniforms(p, viewProj, camPos, fogColor, fogDensity, lightCount);
        }
        if (cam.clearFlags == CameraClear::SKY) {
            DrawSky(viewProj);
        }
        // The sky, the shadow pass or an overlay of the last frame may have left other state, so
        // the mesh passes set theirs in full.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The game's world is left-handed: its outward faces appear clockwise (Mesh.h).
        glFrontFace(GL_CW);

        CollectDraws(cam, frustum, camPos);
        // Opaque items go first: they fill the depth buffer that then hides the blended items and
        // particles behind them.
        DrawItems(opaque, true);
        DrawItems(blended, false);
        DrawParticles(cam, frustum, camPos);
        SetBlend(BlendMode::OPAQUE);
        glEnable(GL_CULL_FACE);
        if (partial) {
            glDisable(GL_SCISSOR_TEST);
        }
        ++stats.cameras;
    }

    // Set again before each pass, as a pass may leave any state behind. Overlays draw straight
    // into the window at its full size, untouched by the scene's depth.
    void OverlayState(int w, int h) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    void Render() {
        stats = RenderStats{};
        const int w = Screen::width();
        const int h = Screen::height();
        // Done here and not in SetQuality, so the shadow map is remade at the start of a frame,
        // before a camera draws into it.
        if (qualityChanged) {
            ApplyShadowQuality();
            qualityChanged = false;
        }
        // Decides targetFbo for the whole frame, so it has to come before the clears and the
        // cameras.
        PrepareSceneTarget(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glViewport(0, 0, w, h);
        // Nothing drawn shows as the underground darkness rather than garbage.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The scaled-down target is cleared as well, with the clear colour that was set for the
        // window.
        if (targetFbo != 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
            glViewport(0, 0, sceneW, sceneH);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        // Generic values for the attributes a mesh lacks (they live outside the VAOs).
        glVertexAttrib3f(A_NORMAL, 0.0f, 1.0f, 0.0f);
        glVertexAttrib2f(A_UV, 0.0f, 0.0f);
        glVertexAttrib4f(A_COLOR, 1.0f, 1.0f, 1.0f, 1.0f);
        glVertexAttrib4f(A_WEIGHTS0, 1.0f, 0.0f, 0.0f, 0.0f);
        glVertexAttrib4f(A_WEIGHTS1, 0.0f, 0.0f, 0.0f, 0.0f);

        // Collected once for the frame; the cameras and their shadow maps then each cull the same
        // requests.
        requests.clear();
        for (RenderSource* s : sources) {
            s->CollectDraws(requests);
        }
        cameras.clear();
        for (Camera* c : Camera::allCameras()) {
            cameras.push_back(c);
        }
        // By depth, cameras of equal depth in the order they were made. An insertion sort:
        // the list is short and already in order, and std::stable_sort would allocate its
        // scratch buffer every frame.
        for (std::size_t i = 1; i < cameras.size(); ++i) {
            // Shifts the cameras of greater depth up one place and drops this one into the gap:
            // depths 0, 2, 1 become 0, 1, 2.
            Camera* c = cameras[i];
            std::size_t j = i;
            for (; j > 0 && cameras[j - 1]->depth > c->depth; --j) {
                cameras[j] = cameras[j - 1];
            }
            cameras[j] = c;
        }
        for (const Camera* c : cameras) {
            DrawCamera(*c);
        }
        glBindVertexArray(0);
        glUseProgram(0);
        if (targetFbo != 0) {
            // The scaled-down frame stretched over the window, smoothly.
            glDisable(GL_SCISSOR_TEST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // Done before the overlays, so they keep the window's full resolution whatever the
            // scale.
            glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }

        const OverlayContext ctx{w, h, Screen::dpi(), Screen::pixelScale()};
        // While this is set, AddOverlayPass parks new passes in addedOverlays, since growing the
        // list would invalidate the loop's references.
        inOverlays = true;
        for (Overlay& o : overlays) {
            if (o.draw) {
                OverlayState(w, h);
                o.draw(ctx);
            }
        }
        inOverlays = false;
        // Joined before the emptied entries are dropped, so a pass both added and removed during
        // the overlays goes as well.
        for (Overlay& o : addedOverlays) {
            InsertOverlay(std::move(o));
        }
        addedOverlays.clear();
        if (overlaysChanged) {
            std::erase_if(overlays, [](const Overlay& o) { return !o.draw; });
            overlaysChanged = false;
        }
        OverlayState(w, h);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);

        // Taken after the overlays, so they are in the picture, and at the window's size even when
        // the scene was scaled down.
        if (!screenshotPath.empty()) {
            Image image;
            std::string error = ReadPixels(image) ? SavePng(image, screenshotPath)
                                                  : "the frame could not be read back";
            if (error.empty()) {
                spdlog::info("screenshot written to {}", screenshotPath);
            } else {
                spdlog::error("screenshot: {}", error);
            }
            screenshotPath.clear();
            // Moved out and cleared before the call, so a callback can ask for another screenshot
            // without its request being wiped.
            auto done = std::move(screenshotDone);
            screenshotDone = nullptr;
            if (done) {
                done(error);
            }
        }
    }

    // The scene target for this frame: none at full resolution; otherwise a colour and a
    // depth buffer of the scaled size, made again when the window or the scale changes.
    void PrepareSceneTarget(int w, int h) {
        // 1920 x 1080 at 0.5 gives 960 x 540. A scale so close to 1 that rounding gives the full
        // size counts as no scaling.
        const float scale = std::clamp(quality.resolutionScale, 0.25f, 1.0f);
        const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
        const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
        if (sw >= w && sh >= h) {
            ReleaseSceneTarget();
            sceneW = w;
            sceneH = h;
            targetFbo = 0;
            return;
        }
        if (sceneFbo == 0 || sw != sceneW || sh != sceneH) {
            ReleaseSceneTarget();
            glGenRenderbuffers(1, &sceneColor);
            glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sw, sh);
            glGenRenderbuffers(1, &sceneDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sw, sh);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
            glGenFramebuffers(1, &sceneFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      sceneColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      sceneDepth);
            const bool complete =
                glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // Going back to scale 1 keeps the attempt from being repeated in the next frame; a
            // later SetQuality can ask for it again.
            if (!complete) {
                spdlog::warn("renderer: no scaled-down framebuffer on this driver; drawing at "
                             "full resolution");
                ReleaseSceneTarget();
                quality.resolutionScale = 1.0f;
                sceneW = w;
                sceneH = h;
                targetFbo = 0;
                return;
            }
            sceneW = sw;
            sceneH = sh;
        }
        targetFbo = sceneFbo;
    }

    // Can be called with nothing to release, since the names are zeroed afterwards. It leaves
    // targetFbo alone, so PrepareSceneTarget sets that itself.
    void ReleaseSceneTarget() {
        if (sceneFbo != 0) {
            glDeleteFramebuffers(1, &sceneFbo);
            glDeleteRenderbuffers(1, &sceneColor);
            glDeleteRenderbuffers(1, &sceneDepth);
        }
        sceneFbo = sceneColor = sceneDepth = 0;
    }

    // Makes the shadow map the quality asks for (none: the sun casts no shadows).
    void ApplyShadowQuality() {
        // Carries just the quality, so a map size given to Create does not overrule a quality
        // chosen later.
        RendererSettings wanted;
        wanted.shadowQuality = quality.shadows;
        const int size = ShadowMapSize(wanted);
        // The same size is enough to keep the map only if the framebuffer exists exactly when one
        // is wanted: with 1024 wanted but shadowFbo 0, after a failed attempt, it tries again.
        if (size == shadowSize && (size == 0) == (shadowFbo == 0)) {
            return;
        }
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowTex);
        shadowFbo = 0;
        shadowTex = 0;
        shadowSize = 0;
        if (size > 0) {
            MakeShadowMap(size);
        }
    }

    // Expects a size above 0 and the old map already deleted, as the stored names are overwritten.
    void MakeShadowMap(int size) {
        shadowSize = size;
        glGenTextures(1, &shadowTex);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // With comparison switched on, linear filtering blends the pass or fail of neighbouring
        // texels, which softens shadow edges. A lookup passes when its depth is no greater than
        // the stored one.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so colour drawing and reading are switched off; OpenGL
        // 3.3 would otherwise call the framebuffer incomplete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            spdlog::warn(
                "renderer: no shadow map framebuffer on this driver; the sun casts no shadows");
            // The texture and shadowSize stay. A shadowFbo of 0 is what tells RenderShadows to do
            // nothing.
            glDeleteFramebuffers(1, &shadowFbo);
            shadowFbo = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // upper_bound finds the first pass with a greater order, so passes of equal order run in the
    // order they were added: a new 5 in 0, 5, 10 goes between 5 and 10.
    void InsertOverlay(Overlay o) {
        const auto at =
            std::upper_bound(overlays.begin(), overlays.end(), o.order,
                             [](int order, const Overlay& e) { return order < e.order; });
        overlays.insert(at, std::move(o));
    }

    bool ReadPixels(Image& out) const {
        const int w = Screen::width();
        const int h = Screen::height();
        out.width = w;
        out.height = h;
        out.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0);
        // Reads the window's back buffer whatever target the cameras drew into, so it has to run
        // after the frame is drawn and before the buffers are swapped.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
        if (glGetError() != GL_NO_ERROR) {
            return false;
        }
        // The rows come bottom first, as an Image keeps them. The window's alpha means nothing.
        for (std::size_t i = 3; i < out.pixels.size(); i += 4) {
            out.pixels[i] = 255;
        }
        return true;
    }
};

// A size given outright wins over the quality, even over OFF. The return after the switch covers a
// value outside the enum.
int ShadowMapSize(const RendererSettings& settings) {
    if (settings.shadowMapSize > 0) {
        return settings.shadowMapSize;
    }
    switch (settings.shadowQuality) {
    case ShadowQuality::OFF:
        return 0;
    case ShadowQuality::LOW:
        return 512;
    case ShadowQuality::MEDIUM:
        return 1024;
    case ShadowQuality::HIGH:
        return 2048;
    }
    return 0;
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
Renderer::~Renderer() = default;

// Returns null on failure, and Impl's destructor then deletes whatever was made so far. The
// context is checked before the first GL object is created.
std::unique_ptr<Renderer> Renderer::Create(const RendererSettings& settings, std::string& error) {
    const int version = gl::Version();
    const bool gles = !gl::IsDesktop();
    if (version == 0) {
        error = "no OpenGL context is current";
        return nullptr;
    }
    if (gles != settings.gles) {
        error = std::string("the renderer was set up for ") +
                (settings.gles ? "OpenGL ES" : "desktop OpenGL") + " but the current context is " +
                (gles ? "OpenGL ES" : "desktop OpenGL");
        return nullptr;
    }
    // The version is ten times the major number plus the minor: 33 is 3.3, and 21 would read 2.1
    // in the message. ES needs 3.0 and desktop OpenGL 3.3.
    if (version < (gles ? 30 : 33)) {
        error = "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                " is too old for the renderer";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    for (int k = 0; k < static_cast<int>(ProgramKind::COUNT); ++k) {
        const auto kind = static_cast<ProgramKind>(k);
        Program& p = impl->P(kind);
        p.id = internal::BuildProgram(internal::BuildShaderSource(kind, gles),
                                      internal::ProgramName(kind), error);
        if (p.id == 0) {
            return nullptr;
        }
        // A name the program lacks or does not use gives -1. That is expected, as no program has
        // to use the whole list.
        for (int u = 0; u < U_COUNT; ++u) {
            p.u[static_cast<std::size_t>(u)] = glGetUniformLocation(p.id, UNIFORM_NAMES[u]);
        }
    }
    // Anisotropic filtering keeps the ground sharp at grazing angles; on Mesa's software
    // rasterisers it costs several times the rest of the frame, so they go without.
    const std::string rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = rendererName.find("llvmpipe") != std::string::npos ||
                          rendererName.find("softpipe") != std::string::npos;
    if (settings.anisotropy > 1 && (!software || settings.anisotropyInSoftware) &&
        (gl::HasExtension("GL_EXT_texture_filter_anisotropic") ||
         gl::HasExtension("GL_ARB_texture_filter_anisotropic"))) {
        // Asked for behind the extension check, as the query is an error without it. The lower of
        // the driver's limit and the setting is kept: 16 and 8 give 8.
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &impl->maxAnisotropy);
        impl->maxAnisotropy =
            std::min(impl->maxAnisotropy, static_cast<float>(settings.anisotropy));
    }
    impl->white = std::make_shared<Texture>(1, 1, 1);
    // Held to at least 16 pixels. GroundSet wants a power of two, so the setting has to be one.
    impl->ground = ProceduralTexture::GroundSet(std::max(16, settings.groundTextureSize));
    impl->sprites = ProceduralTexture::ParticleSprites(64);
    glGenVertexArrays(1, &impl->emptyVao);
    glGenVertexArrays(1, &impl->particleVao);
    glGenBuffers(1, &impl->particleVbo);
    glGenBuffers(1, &impl->particleIbo);
    // Has to exist before the first mesh is uploaded, since Upload points the instance attributes
    // at this buffer.
    glGenBuffers(1, &impl->instanceVbo);
    glBindVertexArray(impl->particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->particleVbo);
    // Floats 0 to 2 are the position, 3 and 4 the uv, 5 to 8 the colour and 9 the sprite layer,
    // which borrows the first weight slot. The vertex array keeps these pointers, so later frames
    // just refill the buffer.
    glEnableVertexAttribArray(A_POSITION);
    glVertexAttribPointer(A_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(A_UV);
    glVertexAttribPointer(A_UV, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(A_COLOR);
    glVertexAttribPointer(A_COLOR, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(5 * sizeof(float)));
    glEnableVertexAttribArray(A_WEIGHTS0);
    glVertexAttribPointer(A_WEIGHTS0, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(9 * sizeof(float)));
    glBindVertexArray(0);
    // Gives the buffers their first storage and ties the index buffer to particleVao.
    impl->EnsureParticleCapacity(1024);
    if (ShadowMapSize(settings) > 0) {
        impl->MakeShadowMap(ShadowMapSize(settings));
    }
    // Matches the map just made, so a first SetQuality that asks for the same shadows does not
    // rebuild it.
    impl->quality.shadows = settings.shadowQuality;
    // Make the built-in textures now, not in the middle of the first frame.
    impl->Upload(*impl->white);
    impl->Upload(*impl->ground);
    impl->Upload(*impl->sprites);
    // Should the error check below fail, Impl's destructor switches this off again.
    internal::SetReleaseListening(true);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "OpenGL reported error " + std::to_string(e) + " while the renderer was set up";
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

// Hands out the live settings. They are read afresh in each frame, so a change shows at the next
// OnRender with nothing more to call.
RenderEnvironment& Renderer::environment() {
    return _impl->env;
}
// Reset at the start of a frame, so between frames it holds the last one's numbers. Most are
// summed over the cameras, but pointLights and shadowCasters are those of the last camera drawn.
const RenderStats& Renderer::stats() const {
    return _impl->stats;
}

// Works on a clamped copy, so quality() can differ from what was passed in.
void Renderer::SetQuality(const RenderQuality& quality) {
    RenderQuality q = quality;
    q.pointLights = std::clamp(q.pointLights, 0, MAX_POINT_LIGHTS);
    q.resolutionScale = std::clamp(q.resolutionScale, 0.25f, 1.0f);
    // Keeps a change that is still waiting: going from HIGH to LOW and then setting LOW again
    // before the next frame must still rebuild the map.
    _impl->qualityChanged = _impl->qualityChanged || q.shadows != _impl->quality.shadows;
    _impl->quality = q;
}

const RenderQuality& Renderer::quality() const {
    return _impl->quality;
}

// 0 until the first frame is drawn; at full resolution it equals the window's width.
int Renderer::sceneWidth() const {
    return _impl->sceneW;
}

int Renderer::sceneHeight() const {
    return _impl->sceneH;
}

// Keeps the address and no ownership, so a source has to be removed before it is destroyed. Adding
// it twice has no effect, which keeps its draws from being doubled.
void Renderer::AddSource(RenderSource& source) {
    if (std::find(_impl->sources.begin(), _impl->sources.end(), &source) == _impl->sources.end()) {
        _impl->sources.push_back(&source);
    }
}

// An unknown source is ignored. Not to be called from within CollectDraws, because Render is
// walking the list then.
void Renderer::RemoveSource(RenderSource& source) {
    std::erase(_impl->sources, &source);
}

// Tokens count up from 1, so 0 is free to mean no pass. A pass added while the overlays run is
// first drawn in the next frame.
OverlayToken Renderer::AddOverlayPass(int order, std::function<void(const OverlayContext&)> draw) {
    const OverlayToken token = ++_impl->lastOverlayToken;
    Overlay o{order, token, std::move(draw)};
    if (_impl->inOverlays) {
        _impl->addedOverlays.push_back(
            std::move(o)); // the running list must not move under the passes
    } else {
        _impl->InsertOverlay(std::move(o));
    }
    return token;
}

// An unknown token does nothing. Outside the passes, the emptied entry waits in the list until the
// end of the next Render.
void Renderer::RemoveOverlayPass(OverlayToken token) {
    // Cleared, not erased: this may run inside a pass. Removed passes are dropped after them.
    for (std::vector<Overlay>* list : {&_impl->overlays, &_impl->addedOverlays}) {
        for (Overlay& o : *list) {
            if (o.token == token) {
                o.draw = nullptr;
                _impl->overlaysChanged = true;
            }
        }
    }
}

// Holds a single request: a second one before the next frame replaces the first, whose callback
// then does not run. The callback gets an empty string on success and is called from within
// OnRender.
void Renderer::RequestScreenshot(std::string path,
                                 std::function<void(const std::string& error)> done) {
    _impl->screenshotPath = std::move(path);
    _impl->screenshotDone = std::move(done);
}

bool Renderer::ReadPixels(Image& out) const {
    return _impl->ReadPixels(out);
}

// Frees at the frame's start, before new draw lists are built, so no batch still points at a
// deleted buffer.
void Renderer::OnFrameStart() {
    _impl->FreeReleased();
}

void Renderer::OnRender() {
    _impl->Render();
}

} // namespace engine
