#pragma once
// The player's dig tools as the game state sees them: switched on and off with the body, and
// swapped from the shovel to the drill once.
namespace game {

class IDigToolSwitch {
public:
    virtual ~IDigToolSwitch() = default;
    virtual void SetDigtoolState(bool state) = 0;
    virtual void UpgradeTool() = 0;
};

} // namespace game
