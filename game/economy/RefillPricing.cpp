#include "game/economy/RefillPricing.h"

#include <cmath>

namespace game {

int RefillPercent(float current, float maximum) {
    if (!(maximum > 0.0f) || !std::isfinite(current)) {
        return 100;
    }
    // Computed in float as the value itself is, then rounded with ties to even (the default
    // rounding mode), so 37.5 % reads 38 % and 62.5 % reads 62 %.
    const float p = current / maximum * 100.0f;
    const float rounded = std::nearbyint(p);
    if (rounded <= 0.0f) {
        return 0;
    }
    if (rounded >= 100.0f) {
        return 100;
    }
    return static_cast<int>(rounded);
}

RefillQuote QuoteRefill(float current, float maximum, float chargeScale, bool minimumOne) {
    RefillQuote q;
    q.percent = RefillPercent(current, maximum);
    q.full = q.percent == 100;
    if (q.full) {
        q.price = 0;
        return q;
    }
    const float raw = std::floor(chargeScale * static_cast<float>(100 - q.percent));
    q.price = raw > 0.0f ? static_cast<int>(raw) : 0;
    if (minimumOne && q.price == 0) {
        q.price = 1;
    }
    return q;
}

} // namespace game
