#pragma once
// The one OpenGL include of the engine's GL code (platform, render, ui). On the desktop,
// libepoxy resolves GL 3.3 core or GLES 3.0 entry points at run time. In the browser the
// functions are WebGL 2's, which implements GLES 3.0: its header is enough, and the three
// questions libepoxy answered are asked of the context itself.
#if defined(__EMSCRIPTEN__)
// gl2ext.h takes its types from gl3.h.
// clang-format off
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
// clang-format on
#include <cstdio>
#include <cstring>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

#if defined(__EMSCRIPTEN__)

// 30 for "OpenGL ES 3.0 (WebGL 2.0 ...)", as libepoxy counts.
inline int Version() {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    if (text == nullptr || std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) != 2) {
        return 0;
    }
    return major * 10 + minor;
}

inline bool IsDesktop() {
    return false;
}

inline bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* ext =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (ext != nullptr && std::strcmp(ext, name) == 0) {
            return true;
        }
    }
    return false;
}

#else

inline int Version() {
    return epoxy_gl_version();
}
inline bool IsDesktop() {
    return epoxy_is_desktop_gl() != 0;
}
inline bool HasExtension(const char* name) {
    return epoxy_has_gl_extension(name);
}

#endif

} // namespace engine::gl
