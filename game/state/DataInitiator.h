#pragma once
// Loads the saved upgrade levels, battery and health into their components on the first
// frame, then refreshes the HUD's money and bag read-outs so they show the loaded values.
// The scene builder sets the fields; a missing one's step is skipped.
#include "engine/core/Behaviour.h"

namespace game {

class EnergyScript;
struct PlayerObjects;
class HealthScript;
class UpgradableManager;

class DataInitiator : public engine::Behaviour {
public:
    EnergyScript* m_energyScript = nullptr;
    HealthScript* m_healthScript = nullptr;
    UpgradableManager* m_upgradableManager = nullptr;

    // Takes the battery and health values of the player the scene builder made.
    void AttachPlayer(const PlayerObjects& player);

protected:
    void Start() override;
};

} // namespace game
