#pragma once
// What a health or battery refill costs: money per missing percent, rounded down. Plain
// functions so the rounding rules are tested on their own.
namespace game {

struct RefillQuote {
    int percent = 100; // fill, 0..100, rounded half to even (37.5 -> 38, 62.5 -> 62)
    int price = 0;     // money; 0 when full
    bool full = true;  // percent is 100: nothing to buy
};

// The fill as a whole percentage. A maximum of 0 or less counts as full (nothing can be
// bought for a value that cannot hold anything).
[[nodiscard]] int RefillPercent(float current, float maximum);

// floor(scale x (100 - percent)). The upgrade popup's row shows at least 1$ when the value is
// not full (`minimumOne`); the battery popup quotes the raw price, so a price of 0 reads "Full"
// there.
[[nodiscard]] RefillQuote QuoteRefill(float current, float maximum, float chargeScale,
                                      bool minimumOne);

} // namespace game
