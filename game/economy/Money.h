#pragma once
// The economy's name for the player's money: every earning and spending of the shops goes
// through Belongings, which refuses a spend below zero (the HUD shows the refusal and the
// money offer), stores the result and counts the run's earnings and spendings.
namespace game {

class Money {
public:
    Money() = delete;

    // Adds `add` (negative: spends). False, and nothing changes, when the result would be
    // below zero.
    static bool Change(int add);
    [[nodiscard]] static bool Spend(int price) { return Change(-price); }
    // The money the player has now.
    [[nodiscard]] static int Current();
};

} // namespace game
