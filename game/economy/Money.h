#pragma once
// Every earning and spending of the economy goes through here, so that the HUD stays the one
// place money changes (its SetupMoney refuses a spend below zero, shows the refusal and the
// money offer, and refreshes the read-out) and the run counters see every change.
//
// Without a HUD (headless runs, tests of one class) the same rule is applied to the saved
// money directly: the cached player state when there is one, else the store.
namespace game {

class PanelGP;

class Money {
public:
    Money() = delete;

    // Adds `add` (negative: spends). False, and nothing changes, when the result would be
    // below zero. Bumps the run's moneyEarned / moneySpent on success.
    static bool Change(int add);
    [[nodiscard]] static bool Spend(int price) { return Change(-price); }
    // The money the player has now.
    [[nodiscard]] static int Current();
    // The gameplay HUD, or null when the scene has none.
    [[nodiscard]] static PanelGP* Hud();
};

} // namespace game
