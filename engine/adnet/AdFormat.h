#pragma once
// The formats a mediation network serves.
#include <string_view>

namespace engine::adnet {

enum class AdFormat { INTERSTITIAL, REWARDED, BANNER, MREC };

inline constexpr int AD_FORMAT_COUNT = 4;

// The network's own name of the format ("INTER", "REWARDED", "BANNER", "MREC"), as ad info
// reports it.
[[nodiscard]] std::string_view AdFormatLabel(AdFormat format);

} // namespace engine::adnet
