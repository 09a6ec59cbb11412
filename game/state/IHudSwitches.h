#pragma once
// The HUD switches the game manager turns: the interact button (shown while there is an
// interaction target) and the jetpack and auto-dig toggles, which death turns off.
namespace game {

class IHudSwitches {
public:
    virtual ~IHudSwitches() = default;
    virtual void ActiveInteract(bool active) = 0;
    virtual void CheckOffJetPack() = 0;
    virtual void CheckOffAutoDig() = 0;
};

} // namespace game
