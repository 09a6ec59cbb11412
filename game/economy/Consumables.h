#pragma once
// The lamp and dynamite counts as the shop and the item buttons use them: read from and
// changed through Belongings (never below zero), which refreshes the HUD's item buttons.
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
