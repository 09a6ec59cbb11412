#pragma once
// The renderer's GL helpers that the engine's other GL drawers (engine/uibackend) share with
// it, so that every program is built and every texture uploaded one way: programs from
// shader bodies, and Texture pixels into GL. GL types appear here, so only engine code that
// already talks to GL includes it (check-layering keeps it out of game/ and engine/ui/).
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/GlTexture.h"
#include "engine/render/internal/ShaderSources.h"
