#pragma once
// The lamp and dynamite counts: read from the saved player state and changed only through
// the HUD (SetupLamp / SetupDynamite refresh the item buttons). Without a HUD the counts are
// changed in the saved state directly, never below zero.
namespace game {

class Consumables {
public:
    Consumables() = delete;

    [[nodiscard]] static int LampStock();
    [[nodiscard]] static int DynamiteStock();
    static void ChangeLamp(int add);
    static void ChangeDynamite(int add);
};

} // namespace game
