#pragma once
// The scene's upgrades by kind. At start-up it restores every stored level (which may swap
// the shovel for the drill), and when the shovel becomes the drill it hands the shovel's
// radius and speed levels to the drill's upgrades.
#include "engine/core/Behaviour.h"
#include "game/economy/UpgradeEnum.h"

#include <map>
#include <string>

namespace game {

class UpgradableBase;

class UpgradableManager : public engine::Behaviour {
public:
    // The first manager of the scene; a later one destroys its own object.
    static inline UpgradableManager* Instance = nullptr;

    // Registers `upgradable` under `upgrade` (the builder's designer map). Replaces any
    // earlier entry and tells the upgradable which run counter it reports to.
    void Register(UpgradeEnum upgrade, UpgradableBase& upgradable);
    [[nodiscard]] const std::map<UpgradeEnum, UpgradableBase*>& upgradables() const {
        return m_upgradables;
    }

    // Start-up (the data initiator calls it once): every upgrade, in kind order, takes its
    // stored level and applies it when above 0.
    void InitUpgrades();
    // 0 for a kind with no upgradable.
    [[nodiscard]] int GetUpgradeLevel(UpgradeEnum upgrade) const;
    // Null for a kind with no upgradable.
    [[nodiscard]] UpgradableBase* GetUpgradable(UpgradeEnum upgrade) const;
    // Empty for a kind with no upgradable.
    [[nodiscard]] std::string DescriptionValue(int level, UpgradeEnum upgrade) const;
    // After the shovel gave way to the drill: drill radius := shovel radius level and drill
    // speed := shovel speed level, each applied when above 0 and stored.
    void SwitchToDrill();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<UpgradeEnum, UpgradableBase*> m_upgradables;
};

} // namespace game
