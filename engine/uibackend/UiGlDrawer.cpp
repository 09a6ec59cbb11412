/*
 * Draws UI batches with one shader program, where a per-vertex kind chooses between plain colour,
 * image and glyph coverage. Create builds the program, the vertex layout and a white texture. Draw
 * uploads the vertices and indices, then issues one call per batch in list order, between saving
 * GL state and putting it back. Bind and Evict share the texture map and the frame counter, which
 * Draw advances first so that textures in use carry the current number. The GL context must be
 * current for all of this, destruction included.
 */
#include "engine/uibackend/UiGlDrawer.h"

#include "engine/platform/internal/GlApi.h"
#include "engine/render/internal/GlBackend.h"
#include "engine/ui/DrawList.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine::ui {

namespace {

// Positions are in pixels with y growing upward: on an 800-pixel-wide viewport x 0 maps to -1, 400
// to 0 and 800 to 1. The location numbers must match the attribute calls in Create.
const char* const VERTEX_BODY = R"(
uniform vec2 uViewport;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aFill;
layout(location = 5) in vec4 aColor;
out vec2 vUv;
out vec2 vLocal;
out vec4 vShape;
out vec4 vFill;
out vec4 vColor;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    vColor = aColor;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Coverage of the rounded box: one pixel of anti-aliasing (from the screen-space rate of
// the distance), or a blur over `softness` units for shadows. Derivatives and texture
// reads happen outside branches, as GLSL ES wants.
const char* const FRAGMENT_BODY = R"(
uniform sampler2D uImage;
uniform sampler2D uAtlas;
in vec2 vUv;
in vec2 vLocal;
in vec4 vShape;
in vec4 vFill;
in vec4 vColor;
out vec4 fragColor;
const float TAU = 6.28318530718;
float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    int kind = int(vFill.x + 0.5);
    vec4 image = texture(uImage, vUv);
    float glyph = texture(uAtlas, vUv).r;
    float d = roundedBox(vLocal, vShape.xy, vShape.z);
    float aa = max(fwidth(d), 1e-4);
    float softness = vShape.w;
    float coverage = softness > 0.0 ? 1.0 - smoothstep(-softness, softness, d)
                                    : clamp(0.5 - d / aa, 0.0, 1.0);
    // Radial fill: keep the angles from the start edge up to amount * 360 degrees.
    float amount = vFill.y;
    float sweep = abs(amount);
    if (sweep < 1.0) {
        float theta = atan(vLocal.y, vLocal.x);
        float a = amount >= 0.0 ? vFill.z - theta : theta - vFill.z;
        a = mod(a, TAU);
        float r = length(vLocal);
        float limit = sweep * TAU;
        float px = max(length(fwidth(vLocal)), 1e-4);
        float inEnd = clamp((limit - a) * r / px + 0.5, 0.0, 1.0);
        float inStart = clamp(a * r / px + 0.5, 0.0, 1.0);
        coverage *= sweep <= 0.0 ? 0.0 : min(inEnd, inStart);
    }
    vec4 color = vColor;
    if (kind == 2) {
        color.a *= glyph;
    } else {
        if (kind == 1) {
            color *= image;
        }
        color.a *= coverage;
    }
    if (color.a <= 0.0) {
        discard;
    }
    fragColor = color;
}
)";

// A name of 0 means no GL texture has been generated yet. version is the one last uploaded, and
// lastFrame is the frame that last bound the copy.
struct GpuTexture {
    GLuint name = 0;
    std::uint64_t version = 0;
    std::uint64_t lastFrame = 0;
};

} // namespace

// Owns the GL objects. External textures never enter the map, so their names are not deleted here.
struct UiGlDrawer::Impl {
    GLuint program = 0;
    GLint viewportLocation = -1;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLuint white = 0;
    // Both capacities are in bytes and only grow, so a smaller list reuses the storage of a larger
    // one.
    std::size_t vboCapacity = 0;
    std::size_t iboCapacity = 0;
    std::uint64_t frame = 0;
    // By texture id (never reused), so a texture that died and one born at its address do
    // not share a GPU copy.
    std::unordered_map<std::uint64_t, GpuTexture> textures;

    // Also runs when Create gives up on a failed program. The names are still 0 then, and GL
    // ignores deletes of 0.
    ~Impl() {
        for (auto& [id, t] : textures) {
            glDeleteTextures(1, &t.name);
        }
        glDeleteTextures(1, &white);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
    }

    // Returns the GL name to bind, creating or refreshing the GPU copy on the way. That work may
    // rebind the active unit's 2D texture, so the caller selects the unit first and binds the
    // result afterwards.
    GLuint Bind(const Texture* texture, int& uploads) {
        if (texture == nullptr) {
            return white;
        }
        if (texture->isExternal()) {
            return texture->glName();
        }
        // The lookup inserts an empty entry the first time an id is seen, or when it returns after
        // eviction.
        GpuTexture& gpu = textures[texture->id()];
        gpu.lastFrame = frame;
        if (gpu.name == 0) {
            glGenTextures(1, &gpu.name);
            glBindTexture(GL_TEXTURE_2D, gpu.name);
            // GL's default minifying filter expects mipmaps; GL_LINEAR reads just the base level.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        if (gpu.version != texture->version()) {
            glBindTexture(GL_TEXTURE_2D, gpu.name);
            // The UI blends the bytes as they are (sRGB values), so nothing is linearised.
            engine::internal::UploadTexturePixels(GL_TEXTURE_2D, *texture, false);
            gpu.version = texture->version();
            ++uploads;
        }
        return gpu.name;
    }

    void Evict() {
        // GPU copies of textures unused for a few seconds go (their texture may be gone).
        constexpr std::uint64_t KEEP_FRAMES = 300;
        for (auto it = textures.begin(); it != textures.end();) {
            // A copy last used in frame 10 survives through frame 310 and goes in frame 311.
            // lastFrame is never ahead of frame, so the unsigned subtraction cannot wrap.
            if (frame - it->second.lastFrame > KEEP_FRAMES) {
                glDeleteTextures(1, &it->second.name);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
};

UiGlDrawer::UiGlDrawer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
UiGlDrawer::~UiGlDrawer() = default;

UiGlDrawerResult UiGlDrawer::Create(bool gles) {
    UiGlDrawerResult result;
    auto impl = std::make_unique<Impl>();
    impl->program = engine::internal::BuildProgram(
        engine::internal::ShaderFromBodies(VERTEX_BODY, FRAGMENT_BODY, gles), "UI", result.error);
    // The drawer stays null and result.error holds what the build reported.
    if (impl->program == 0) {
        return result;
    }
    impl->viewportLocation = glGetUniformLocation(impl->program, "uViewport");
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    // Sampler uniforms are set on the current program and stay with it, so the units are assigned
    // once here: 0 for the image, 1 for the atlas.
    glUseProgram(impl->program);
    glUniform1i(glGetUniformLocation(impl->program, "uImage"), 0);
    glUniform1i(glGetUniformLocation(impl->program, "uAtlas"), 1);
    glUseProgram(static_cast<GLuint>(previousProgram));

    GLint previousVao = 0;
    GLint previousArray = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousArray);
    glGenVertexArrays(1, &impl->vao);
    glGenBuffers(1, &impl->vbo);
    glGenBuffers(1, &impl->ibo);
    // The vertex array records the index buffer binding and, at each attribute call, the buffer
    // bound to GL_ARRAY_BUFFER. It must therefore be bound before both buffers and the layout
    // calls.
    glBindVertexArray(impl->vao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl->ibo);
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    // With a buffer bound, GL reads the pointer argument as a byte offset into it.
    auto offset = [](std::size_t o) { return reinterpret_cast<const void*>(o); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(DrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(DrawVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(DrawVertex, local)));
    glEnableVertexAttribArray(3);
    // The shader reads shape as half width, half height, corner radius and softness, with local
    // measured from the centre of the box.
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(DrawVertex, shape)));
    glEnableVertexAttribArray(4);
    // fill.x is the kind: 1 for image, 2 for glyph, otherwise plain colour. fill.y is the signed
    // share of a full turn to keep, and fill.z the start angle in radians. An amount of 0.25 keeps
    // a quarter turn from the start toward smaller angles, -0.25 one toward larger angles, and a
    // magnitude of 1 or more skips the radial cut.
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(DrawVertex, fill)));
    glEnableVertexAttribArray(5);
    // Normalised bytes: 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          offset(offsetof(DrawVertex, color)));
    glBindVertexArray(static_cast<GLuint>(previousVao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousArray));

    // Untextured batches sample a white pixel (and a blank atlas).
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGenTextures(1, &impl->white);
    glBindTexture(GL_TEXTURE_2D, impl->white);
    // Multiplying by white leaves the vertex colour alone, and a red channel of 1.0 reads as full
    // glyph coverage.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));

    // The constructor is private, so make_unique cannot call it.
    result.drawer.reset(new UiGlDrawer(std::move(impl)));
    return result;
}

UiDrawStats UiGlDrawer::Draw(const DrawList& list, int width, int height) {
    Impl& m = *_impl;
    UiDrawStats stats;
    ++m.frame;
    // The frame has already been counted, so cached textures keep ageing while there is nothing to
    // draw.
    if (list.empty() || width <= 0 || height <= 0) {
        m.Evict();
        return stats;
    }

    // What we change, to put back afterwards.
    GLint program = 0, vao = 0, arrayBuffer = 0, activeTexture = 0, tex0 = 0, tex1 = 0;
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcA = 0, blendDstA = 0, blendEq = 0,
          viewport[4] = {};
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    // Read before the unit is switched below. The 2D binding query answers for the active unit, so
    // each unit has to be selected in turn to save its texture.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex0);
    glActiveTexture(GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex1);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcA);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstA);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEq);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean blend = glIsEnabled(GL_BLEND);
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);

    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour uses straight alpha, while the alpha channel takes the source at full weight so that
    // opacity adds up. Alpha 0.5 over 0.5 gives 0.75; weighting the source by its own alpha would
    // give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(m.program);
    glUniform2f(m.viewportLocation, static_cast<float>(width), static_cast<float>(height));
    // Has to come before the index upload: GL_ELEMENT_ARRAY_BUFFER refers to the bound vertex
    // array's buffer, so otherwise the indices would go into the caller's.
    glBindVertexArray(m.vao);

    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    const std::size_t vBytes = vertices.size() * sizeof(DrawVertex);
    if (vBytes > m.vboCapacity) {
        // Half as much again is reserved, so 1000 bytes allocate 1500 and later lists up to that
        // size need no new storage. The buffer name does not change, so the vertex layout stays
        // valid.
        m.vboCapacity = vBytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vboCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vBytes), vertices.data());
    const std::size_t iBytes = indices.size() * sizeof(std::uint32_t);
    if (iBytes > m.iboCapacity) {
        m.iboCapacity = iBytes * 3 / 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.iboCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(iBytes), indices.data());

    // With the depth test off, later batches paint over earlier ones, so list order is stacking
    // order.
    for (const DrawBatch& b : list.batches()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m.Bind(b.image, stats.textureUploads));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m.Bind(b.atlas, stats.textureUploads));
        // The last argument is a byte offset into the index buffer: firstIndex 6 starts at byte
        // 24, as indices are four bytes each.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstIndex) *
                                                     sizeof(std::uint32_t)));
        ++stats.drawCalls;
    }
    stats.vertices = static_cast<int>(vertices.size());

    // This also brings back the caller's index buffer binding, which belongs to the vertex array
    // and so is not saved separately.
    glBindVertexArray(static_cast<GLuint>(vao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(tex1));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(tex0));
    // Comes after both texture restores, since those had to switch units themselves.
    glActiveTexture(static_cast<GLenum>(activeTexture));
    glUseProgram(static_cast<GLuint>(program));
    glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                        static_cast<GLenum>(blendSrcA), static_cast<GLenum>(blendDstA));
    glBlendEquation(static_cast<GLenum>(blendEq));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glDepthMask(depthMask);
    auto restore = [](GLenum cap, GLboolean on) {
        if (on == GL_TRUE) {
            glEnable(cap);
        } else {
            glDisable(cap);
        }
    };
    restore(GL_BLEND, blend);
    restore(GL_DEPTH_TEST, depth);
    restore(GL_CULL_FACE, cull);
    restore(GL_SCISSOR_TEST, scissor);
    // Textures bound in this call carry the current frame number, so eviction cannot remove them.
    m.Evict();
    return stats;
}

} // namespace engine::ui
