#pragma once
// The first lines of every shader the engine compiles. Shader bodies are written once in
// the subset GLSL 3.30 core and GLSL ES 3.00 share; this prefix picks the dialect. ES has
// no default precision for floats, ints and the array and shadow samplers in fragment
// shaders, so it declares them (the other samplers default to lowp/mediump already).
namespace engine::internal {

inline constexpr const char* GLSL_PREFIX_CORE = "#version 330 core\n";
inline constexpr const char* GLSL_PREFIX_ES = "#version 300 es\n"
                                              "precision highp float;\n"
                                              "precision highp int;\n"
                                              "precision mediump sampler2DArray;\n"
                                              "precision mediump sampler2DShadow;\n";

[[nodiscard]] inline constexpr const char* GlslPrefix(bool gles) {
    return gles ? GLSL_PREFIX_ES : GLSL_PREFIX_CORE;
}

} // namespace engine::internal
