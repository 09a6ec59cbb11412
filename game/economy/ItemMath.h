#pragma once
// Small vector helpers of the consumables.
#include "engine/core/Math.h"

namespace game {

// `v` at unit length; a vector shorter than 0.00001 becomes zero (a throw with no
// direction).
[[nodiscard]] engine::Vec3 NormalizedOrZero(const engine::Vec3& v);
// The shortest rotation that turns direction `from` into direction `to` (both non-zero).
[[nodiscard]] engine::Quat FromToRotation(const engine::Vec3& from, const engine::Vec3& to);

} // namespace game
