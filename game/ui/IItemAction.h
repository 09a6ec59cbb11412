#pragma once
// A consumable the player uses from the HUD (the dynamite throw, the lamp placement). The
// actions themselves come with the consumables; the HUD's item buttons only call Action.
namespace game {

class IItemAction {
public:
    virtual ~IItemAction() = default;
    // Uses one item if the player has any; the action updates the count through the HUD.
    virtual void Action() = 0;
};

} // namespace game
