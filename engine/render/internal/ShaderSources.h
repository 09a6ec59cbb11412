#pragma once
// GLSL of the renderer. Bodies are written once for both dialects: each program is compiled
// with a "#version 330 core" prefix on the desktop and "#version 300 es" (with precisions)
// for phones and browsers; tests compile every program both ways.
#include <string>

namespace engine::internal {

enum class ProgramKind { LIT, UNLIT, TERRAIN, PARTICLE, SKY, SHADOW, COUNT };

inline constexpr int MAX_SHADER_LIGHTS = 32;
inline constexpr int MAX_SHADER_VEINS = 8;

struct ShaderSource {
    std::string vertex;
    std::string fragment;
};

// Complete sources, prefix included.
ShaderSource BuildShaderSource(ProgramKind kind, bool gles);
// A program of another drawer (the UI's): its bodies behind the same dialect prefix.
ShaderSource ShaderFromBodies(const char* vertexBody, const char* fragmentBody, bool gles);
const char* ProgramName(ProgramKind kind);

} // namespace engine::internal
