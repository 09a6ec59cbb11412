#pragma once
// The player's money, bag load, lamps and dynamite, and the one place they change. Each
// operation reads the saved value (through the scene's DataController when there is one,
// else the store), changes it, writes it back, bumps the run's counters and tells the view
// (IBelongingsView, the HUD) what to show. Earners and spenders call these, or the HUD's
// SetupMoney, SetupBag, ResetBag, SetupLamp and SetupDynamite, which come here.
namespace game {

class Belongings {
public:
    Belongings() = delete;

    // Adds `add` (negative: spends) when the result is not below zero and returns true;
    // 0 only refreshes the view. A refused spend changes nothing, tells the view and
    // returns false.
    static bool SetupMoney(int add);
    // Changes the bag load by `add`, clamped to 0..capacity. Reaching 3 ores during the
    // tutorial's pick-up step completes that step.
    static void SetupBag(int add);
    static void ResetBag();
    // Change the count by `add`, never below zero (0: only refresh).
    static void SetupLamp(int add);
    static void SetupDynamite(int add);

    [[nodiscard]] static int Money();
    [[nodiscard]] static int BagLoad();
    // The bag's capacity in ores; 0 without a bag in the scene.
    [[nodiscard]] static int BagCapacity();
    [[nodiscard]] static int Lamps();
    [[nodiscard]] static int Dynamite();
};

} // namespace game
