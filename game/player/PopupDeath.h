#pragma once
// Shown when health runs out. The free respawn empties the bag; the rewarded one keeps the
// ores and refills the battery as well. Either way health comes back full and the game
// manager puts the player back at the respawn point. Money, upgrades, consumables and the
// map are never touched.
#include "game/ui/BasePopup.h"

namespace engine::ui {
class Text;
}

namespace game {

class ButtonEffectLogic;
class EnergyScript;
class HealthScript;

struct PopupDeathParts {
    PopupParts popup{};
    ButtonEffectLogic* btnRespawn = nullptr;  // the free respawn; appears a second after the other
    ButtonEffectLogic* btnRetrieve = nullptr; // rewarded: keep the ores
    engine::ui::Text* txInventory = nullptr;  // "{ores}/{capacity}"
};

class PopupDeath : public BasePopup {
public:
    explicit PopupDeath(const PopupDeathParts& parts = {});

    ButtonEffectLogic* m_btnRespawn;
    ButtonEffectLogic* m_btnRetrieve;
    engine::ui::Text* txInventory;
    // The player's values (set by the scene builder).
    HealthScript* m_health = nullptr;
    EnergyScript* m_energy = nullptr;

    void Show() override;
    void OnShowed() override;

    void NormalRespawn();
    void AdsReward_Retry();
    // The reward: battery full, bag kept.
    void Retrieve();
    void Respawn();
    // The price of death: the bag's total and every per-type count go to 0.
    void DestroyOres();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Tween _respawnReveal;
};

} // namespace game
