#pragma once
// Switches the player's body on and off (death, respawn, the cheat popup's unstuck button)
// and puts it back at the respawn point. The scene builder sets the fields.
//
// One per scene: a second manager destroys its own object when created.
#include "engine/core/Behaviour.h"
#include "game/player/IPlayerBody.h"

namespace engine {
class CharacterController;
class Transform;
} // namespace engine

namespace game {

class CharacterMovement;
struct PlayerObjects;

class PlayerManager : public engine::Behaviour, public IPlayerBody {
public:
    static inline PlayerManager* Instance = nullptr;

    engine::Transform* cam = nullptr;                  // the player's camera
    CharacterMovement* characterMovement = nullptr;    // the movement component
    engine::CharacterController* controller = nullptr; // the body; its object is moved
    engine::Transform* m_respawnPos = nullptr;         // respawn point

    // Takes the camera, the movement and the body of the player the scene builder made.
    void AttachPlayer(const PlayerObjects& player);

    [[nodiscard]] engine::Transform* Camera() const override { return cam; }
    [[nodiscard]] engine::CharacterController* Controller() const override { return controller; }

    // In this order: the character controller, the current dig tool (through the dig tool
    // manager), the movement.
    void SetPlayerActiveState(bool state);
    // Moves the body to the respawn point with its controller off, then switches it all on.
    void ResetPlayer();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
