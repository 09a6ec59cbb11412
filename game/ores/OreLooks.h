#pragma once
// How ores look: a shared material per type (its colour, its shine and a faint glow of its
// own so that an ore shows in a freshly dug wall even in the dark), and the renderer of an
// ore object. Kept in its own file so that physics code never includes render headers.
#include "engine/core/Math.h"
#include "game/ores/OreType.h"

#include <array>
#include <memory>

namespace engine {
class GameObject;
class Mesh;
struct Material;
} // namespace engine

namespace game {

// Metres around an ore in the ground where its vein shows.
inline constexpr float ORE_VEIN_RADIUS = 1.2f;

struct OreLookSettings {
    // Share of the ore's own colour it glows with, whatever the light (linear).
    float m_glow = 0.18f;
    // The glint: the glow swells to m_glow * (1 + m_glintDepth) and back, every
    // m_glintSeconds, each type a little out of step with the others.
    float m_glintDepth = 0.8f;
    float m_glintSeconds = 2.4f;
};

class OreLooks {
public:
    // sRGB colour of a type, as the designer picked it.
    [[nodiscard]] static engine::Color ColourOf(OreType type);
    [[nodiscard]] static std::shared_ptr<engine::Material> MakeMaterial(OreType type,
                                                                        const OreLookSettings& s);
    // The glow of `type` at game time `seconds`.
    [[nodiscard]] static engine::Vec3 GlowAt(OreType type, const OreLookSettings& s,
                                             double seconds);

    // Gives an ore object an empty renderer; the generator fills it in at spawn.
    static void AddRenderer(engine::GameObject& ore);
    // Shows `mesh` with `material` on the ore object's renderer (nulls keep what it had).
    static void Apply(engine::GameObject& ore, std::shared_ptr<engine::Mesh> mesh,
                      std::shared_ptr<engine::Material> material);
    // Streaks the ground around an ore still in it with a vein of its type's colour; taken
    // away once the ore is dug loose (objects without a vein are left alone).
    static void ShowVein(engine::GameObject& ore, OreType type);
    static void HideVein(engine::GameObject& ore);
};

} // namespace game
