#pragma once
// The saved text form of a vector, "(x, y, z)" with two decimals and "." as the decimal
// point whatever the system locale.
#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace game {

class ZUtils {
public:
    // False and the zero vector for any text that is not three numbers in brackets.
    static bool StringToVec(std::string_view s, engine::Vec3& v);
    static std::string VecToString(const engine::Vec3& v);
    // Each component cut to two decimals towards minus infinity.
    static engine::Vec3 RoundVector3(const engine::Vec3& v);
};

} // namespace game
