#pragma once
// What shows the player's belongings (the gameplay HUD): Belongings tells it every change.

namespace game {

class IBelongingsView {
public:
    static inline IBelongingsView* Instance = nullptr;

    virtual ~IBelongingsView() = default;

    virtual void ShowMoney(int money) = 0;
    // A gain of `add` (> 0) was just stored.
    virtual void ShowMoneyGained(int add) = 0;
    // A spend was refused for want of money; nothing changed.
    virtual void ShowMoneyRefused() = 0;
    virtual void ShowBag(int load, int capacity) = 0;
    virtual void ShowLamps(int count) = 0;
    virtual void ShowDynamite(int count) = 0;
};

} // namespace game
