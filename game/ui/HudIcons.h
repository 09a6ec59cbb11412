#pragma once
// The HUD's pictograms, drawn in code: white shapes on a transparent square (tint them with
// the image colour), smooth-edged at any size up to the texture's. Each icon is made once
// and shared while any image shows it.
#include "engine/ui/Texture.h"

#include <memory>

namespace game {

enum class HudIcon {
    SHOVEL,
    HAND, // interact
    JUMP,
    FLAME, // jetpack
    AUTO,  // auto-dig: two chasing arrows
    LAMP,
    DYNAMITE,
    COIN,
    BAG,
    HEART,
    BOLT,
    GEAR,
    SAVE,
};

inline constexpr int HUD_ICON_COUNT = 13;
inline constexpr int HUD_ICON_PIXELS = 128; // per side

[[nodiscard]] std::shared_ptr<engine::ui::Texture> HudIconTexture(HudIcon icon);

// Whether the icon's shape covers a point of its unit square (x right, y up): what the
// texture's coverage is sampled from.
[[nodiscard]] bool HudIconCovers(HudIcon icon, float x, float y);

// A white ring whose band is `band` of the texture's width (0..0.5), for an outline-only
// circle; made once per band width while in use.
[[nodiscard]] std::shared_ptr<engine::ui::Texture> RingTexture(float band);

// A full-screen vignette: transparent in the middle, opaque towards the edges (the damage
// and low-health overlay), white; tint it.
[[nodiscard]] std::shared_ptr<engine::ui::Texture> VignetteTexture();

} // namespace game
