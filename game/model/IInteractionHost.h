#pragma once
// Who holds the player's current interaction target (the game manager): shop zones set and
// clear it, the HUD's interact button runs it.

namespace game {

class IInteractable;

class IInteractionHost {
public:
    static inline IInteractionHost* Instance = nullptr;

    virtual ~IInteractionHost() = default;

    // The interact button shows exactly while there is a target; null clears it.
    virtual void SetObjInteract(IInteractable* obj) = 0;
    [[nodiscard]] virtual IInteractable* GetCurrentInteract() const = 0;
    virtual void Interact() = 0;
};

} // namespace game
