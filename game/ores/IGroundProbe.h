#pragma once
// Asks the ground itself whether solid ground lies near a point. The collectables' sensing
// volume only meets the ground's surface: an object deep in untouched ground and one whose
// surroundings a single big dig carved away both meet no surface. When a check meets no
// surface around an object that was never reached, the probe tells the two apart, so that
// an ore a dig swallowed whole pops out instead of hanging in the air. Null when the scene
// has no diggable ground; such objects then wait for a surface to reach them, as before.
#include "engine/core/Math.h"

namespace game {

class IGroundProbe {
public:
    static inline IGroundProbe* Instance = nullptr;

    virtual ~IGroundProbe() = default;
    [[nodiscard]] virtual bool TouchesGround(const engine::Vec3& centre, float radius) const = 0;

protected:
    IGroundProbe() = default;
    IGroundProbe(const IGroundProbe&) = default;
    IGroundProbe& operator=(const IGroundProbe&) = default;
};

} // namespace game
