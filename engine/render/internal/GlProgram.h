#pragma once
// Compiling and linking GLSL programs, with the driver's log in the error.
#include "engine/platform/internal/GlApi.h"
#include "engine/render/internal/ShaderSources.h"

#include <string>

namespace engine::internal {

// 0 with `error` set (naming the program and stage) when compiling or linking fails.
GLuint BuildProgram(const ShaderSource& source, const char* name, std::string& error);

} // namespace engine::internal
