#pragma once
// What a scripted player sees of the ores around it, as a player sees them on screen: loose
// ores lying in reach, and buried ores the dug surface has reached (they glint in the wall).
// Only ores in the line of sight count: ground in between hides them.
#include "engine/core/Math.h"

#include <array>
#include <optional>

namespace engine {
class Collider;
}

namespace game::bots {

class OreSight {
public:
    static constexpr float REACH_METRES = 3.2f; // inside the shovel's 3.5 m pick-up ray
    static constexpr int MAX_SEEN = 64;         // colliders one look can list

    // The centre of the closest loose ore in reach of `eye`, if one is in sight.
    [[nodiscard]] std::optional<engine::Vec3> LooseOre(const engine::Vec3& eye);
    // The centre of the closest buried ore showing in the wall within reach of `eye`.
    [[nodiscard]] std::optional<engine::Vec3> ShowingOre(const engine::Vec3& eye);

    // Yaw and pitch in degrees (positive pitch looks down) from `eye` towards `target`.
    [[nodiscard]] static engine::Vec2 AimAt(const engine::Vec3& eye, const engine::Vec3& target);

private:
    [[nodiscard]] std::optional<engine::Vec3> Closest(const engine::Vec3& eye, const char* layer,
                                                      bool loose);

    std::array<engine::Collider*, MAX_SEEN> _seen{};
};

} // namespace game::bots
