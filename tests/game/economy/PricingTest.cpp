// The fixed rules of prices and texts: refill rounding and the minimum of one, price and
// description number formats, upgrade names and event names.
#include "game/economy/EconomyText.h"
#include "game/economy/RefillPricing.h"
#include "game/economy/UpgradeEnum.h"

#include <gtest/gtest.h>

namespace {

using game::QuoteRefill;
using game::RefillPercent;

// Checks the pricing and text functions by direct calls, without a scene or saved state. Tables of
// inputs and expected results cover rounding and limits: a current value becomes a percent, and
// what is missing to 100 is scaled into a price. The remaining tests cover the number formats and
// the names derived from upgrade kinds.
TEST(RefillPricing, PercentRoundsHalvesToEven) {
    struct Case {
        float current, maximum;
        int percent;
    };
    // Exact halves go to the even neighbour: 37.5 gives 38 but 62.5 gives 62. A value over its
    // maximum, 120 of 100, is held at 100.
    const Case cases[] = {
        {37.5f, 100.0f, 38},  {62.5f, 100.0f, 62}, {0.5f, 100.0f, 0}, {1.5f, 100.0f, 2},
        {99.6f, 100.0f, 100}, {75.0f, 150.0f, 50}, {0.0f, 100.0f, 0}, {120.0f, 100.0f, 100},
        {5.0f, 0.0f, 100}, // a value that holds nothing counts as full
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefillPercent(c.current, c.maximum), c.percent)
            << c.current << " of " << c.maximum;
    }
}

TEST(RefillPricing, PriceIsScaledMissingPercentRoundedDown) {
    struct Case {
        float current, scale;
        bool minimumOne;
        int price;
        bool full;
    };
    // With 20 of 100, 80 percent is missing, and 80 x 0.3 gives 24. The minimum of one does not
    // apply to a full value, which stays at 0.
    const Case cases[] = {
        {99.0f, 0.5f, true, 1, false},  // floor(0.5) = 0 shows 1$ on the upgrade row
        {99.0f, 0.5f, false, 0, false}, // ... and is quoted 0 ("Full") by the battery popup
        {50.0f, 2.5f, true, 125, false}, {37.5f, 1.0f, false, 62, false}, // 38 %: 62 missing
        {20.0f, 0.3f, true, 24, false},  {100.0f, 3.0f, true, 0, true},
    };
    for (const Case& c : cases) {
        const game::RefillQuote q = QuoteRefill(c.current, 100.0f, c.scale, c.minimumOne);
        EXPECT_EQ(q.price, c.price) << c.current << " x " << c.scale;
        // A price of 0 does not imply full: at 99 the unraised price is 0 while one percent is
        // still missing.
        EXPECT_EQ(q.full, c.full) << c.current;
    }
}

TEST(EconomyText, DescriptionNumbersDropFloatNoiseAndTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    };
    // Values round to at most two decimals, so 3.333 gives 3.33 and 0.004 gives 0.
    const Case cases[] = {{24.9f, "24.9"}, {0.35f * 20.0f, "7"}, {150.0f, "150"}, {1.25f, "1.25"},
                          {0.004f, "0"},   {-2.5f, "-2.5"},      {3.333f, "3.33"}};
    for (const Case& c : cases) {
        EXPECT_EQ(game::FormatDecimal(c.value), c.text);
    }
    EXPECT_EQ(game::PriceText(350), "350$");
}

TEST(UpgradeEnum, NamesRoundTripAndEventsAreLowerCase) {
    // The cast relies on the kinds being numbered from 0 without gaps.
    for (int i = 0; i < game::UPGRADE_KIND_COUNT; ++i) {
        const auto u = static_cast<game::UpgradeEnum>(i);
        ASSERT_EQ(game::UpgradeFromName(game::UpgradeName(u)), u);
    }
    EXPECT_EQ(game::UpgradeEventName(game::UpgradeEnum::SHOVEL_SPEED),
              "player_upgrade_shovel_speed");
    EXPECT_EQ(game::UpgradeEventName(game::UpgradeEnum::INVENTORY), "player_upgrade_inventory");
    EXPECT_EQ(game::UpgradeDescriptionTerm(game::UpgradeEnum::SHOVEL_RADIUS), "des_shovel");
    EXPECT_EQ(game::UpgradeDescriptionTerm(game::UpgradeEnum::DRILL_RADIUS), "des_drill");
    // Name lookup is case-sensitive: the lower-case spelling used in event names is not accepted
    // back.
    EXPECT_FALSE(game::UpgradeFromName("shovel_speed").has_value());
}

} // namespace
