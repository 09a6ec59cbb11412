#pragma once
// The mole's deadly touch: a damage dealer on the touch volume that takes all of a player's
// health, and counts the lives it took for the run's report.
#include "game/player/DamageDealer.h"

namespace game {

class MoleBite : public DamageDealer {
protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
