// What the developer's money fields take as an amount.
#include "game/cheats/CheatText.h"

#include <gtest/gtest.h>
#include <optional>

// Runs a table of texts through ParseWholeNumber and expects the number or nothing: outer blanks
// and one sign are accepted, while 2147483648, one above the largest 32-bit int, is refused
// instead of wrapping round.
TEST(CheatText, AWholeNumberWithAnOptionalSignAndSpaceAroundIt) {
    struct Case {
        const char* text;
        std::optional<int> amount;
    };
    const Case cases[] = {
        {"500", 500},
        {"  500\t", 500},
        {"-100", -100},
        {"+5", 5},
        {"0", 0},
        {"2147483647", 2147483647},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12x", std::nullopt},
        {"1.5", std::nullopt},
        {"1 000", std::nullopt},
        {"+-3", std::nullopt},
        {"2147483648", std::nullopt},
        {"+", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::ParseWholeNumber(c.text), c.amount) << '"' << c.text << '"';
    }
}
