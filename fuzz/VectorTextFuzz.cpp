// The "(x, y, z)" text lamps are saved as: any text is read or refused, never past its end,
// and a vector that was read and written again reads back the same.
#include "FuzzCheck.h"

#include "game/util/ZUtils.h"

#include <cmath>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of its own size, so that a read past the end is the sanitizer's to see.
    const std::string text(fuzz::Text(data, size));
    engine::Vec3 v{};
    if (!game::ZUtils::StringToVec(text, v)) {
        return 0;
    }
    (void)game::ZUtils::RoundVector3(v);
    if (!(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))) {
        return 0;
    }
    const std::string written = game::ZUtils::VecToString(v);
    engine::Vec3 again{};
    fuzz::Require(game::ZUtils::StringToVec(written, again), "written text reads back", written);
    const std::string twice = game::ZUtils::VecToString(again);
    fuzz::Require(twice == written, "text written twice is the same", written + " / " + twice);
    return 0;
}
