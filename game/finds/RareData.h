#pragma once
// One rare find: where it lies, its place in its kind's list (the character of its flag in
// the saved flag string) and the asset that configures the object placed for it.
#include "engine/core/Math.h"

namespace game {

struct SpecialStatsSO;

struct RareData {
    engine::Vec3 m_position{0.0f}; // world metres
    int m_index = 0;               // 0 in the stored lists; set when the find is placed
    const SpecialStatsSO* m_specialStats = nullptr; // not owned; outlives the scene
};

} // namespace game
