/*
 * Turns an ad format into fixed text, viewing string literals that never expire.
 */
#include "engine/adnet/AdFormat.h"

namespace engine::adnet {

std::string_view AdFormatLabel(AdFormat format) {
    switch (format) {
    case AdFormat::INTERSTITIAL:
        return "INTER";
    case AdFormat::REWARDED:
        return "REWARDED";
    case AdFormat::BANNER:
        return "BANNER";
    case AdFormat::MREC:
        return "MREC";
    }
    // Reached only by values outside the enumerators.
    return "UNKNOWN";
}

} // namespace engine::adnet
