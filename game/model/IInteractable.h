#pragma once
// Something the player can use by pressing the HUD's interact button while facing it: the
// selling, tool and upgrade tables and the chests. The game manager holds the current one.
namespace game {

class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual void ClickInteract() = 0;
};

} // namespace game
