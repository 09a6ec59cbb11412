#pragma once
// The UI draws the engine's one texture type (engine/image/Texture.h): rows bottom first,
// v = 0 at the bottom of an image's rectangle. These names let UI code say ui::Texture.
#include "engine/image/Texture.h"

namespace engine::ui {

using engine::Texture;
using engine::TextureFormat;

} // namespace engine::ui
