#pragma once
// The zone in front of a shop table (or a chest). While the player is inside, the zone looks
// once a second at where the player's camera points: within 70 degrees of the table the
// table becomes the interaction target (the HUD shows the interact button); turning away
// clears it. Leaving the zone clears it at once.
//
// Put it on the table's object with a trigger collider and the table's IInteractable. The
// player is a body tagged "Player" or, untagged, the player manager's character controller.
//
// Two rules keep neighbouring zones (tables, chests) from undoing each other: a zone only
// ever clears the target when the target is its own table, and a zone whose player body has
// gone (switched off and moved, which sends no exit notice) counts as left at its next look.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace game {

class IInteractable;

class TriggerInteract : public engine::Behaviour {
public:
    static constexpr float FACING_DEGREES = 70.0f; // the table counts as faced below this
    static constexpr float CHECK_SECONDS = 1.0f;   // game seconds between two looks
    static constexpr const char* PLAYER_TAG = "Player";

    IInteractable* m_interactable = nullptr; // looked up on the object when it wakes if unset

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // Leaves the zone from code (an opened chest): clears the target.
    void Exit();

    [[nodiscard]] bool isInside() const { return _enter; }
    // A body tagged "Player", or the player manager's character controller.
    [[nodiscard]] static bool IsPlayer(const engine::Collider& other);
    // The angle in degrees between `forward` and the direction from `eye` to `target`, or a
    // negative number when either is of zero length.
    [[nodiscard]] static float FacingAngle(const engine::Vec3& eye, const engine::Vec3& forward,
                                           const engine::Vec3& target);

protected:
    void Awake() override;

private:
    engine::Routine Watch();
    // Clears the interaction target only when it is this table (another zone may have
    // taken it since).
    void ClearIfOurs() const;
    // The player manager's body still overlaps the trigger; true when that cannot be told.
    [[nodiscard]] bool PlayerStillInside() const;

    engine::Collider* _zone = nullptr; // the trigger collider on the object
    bool _enter = false;
};

} // namespace game
