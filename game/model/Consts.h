#pragma once
// Fixed names shared by the advertising, analytics and notice code.
#include <string_view>

namespace game {

struct Consts {
    Consts() = delete;

    // The "level" argument every rewarded advertisement request passes.
    static constexpr int LV = 1;
    // Analytics parameter names.
    static constexpr std::string_view level = "level";
    static constexpr std::string_view placement = "placement";
    // Localisation term of the notice shown when a rewarded advertisement fails.
    static constexpr std::string_view noti_rw_ads_fail = "noti_rw_ads_fail";
};

} // namespace game
