#include "game/economy/UpgradableManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/economy/UpgradableBase.h"

#include <algorithm>

namespace game {

void UpgradableManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void UpgradableManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the manager that stays.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void UpgradableManager::Register(UpgradeEnum upgrade, UpgradableBase& upgradable) {
    m_upgradables[upgrade] = &upgradable;
    upgradable.m_reportAs = upgrade;
}

void UpgradableManager::InitUpgrades() {
    // Kind order matters. SHOVEL_SPEED comes before SHOVEL_RADIUS, whose restore can trigger the
    // swap that copies the speed level. Copied earlier, that level would still be 0 and would be
    // stored over the shared saved speed.
    for (auto& [kind, upgradable] : m_upgradables) {
        if (upgradable != nullptr) {
            upgradable->InitUpgrade();
        }
    }
}

int UpgradableManager::GetUpgradeLevel(UpgradeEnum upgrade) const {
    const UpgradableBase* u = GetUpgradable(upgrade);
    return u != nullptr ? u->m_currentLevel : 0;
}

UpgradableBase* UpgradableManager::GetUpgradable(UpgradeEnum upgrade) const {
    const auto it = m_upgradables.find(upgrade);
    return it != m_upgradables.end() ? it->second : nullptr;
}

std::string UpgradableManager::DescriptionValue(int level, UpgradeEnum upgrade) const {
    UpgradableBase* u = GetUpgradable(upgrade);
    return u != nullptr ? u->DescriptionValue(level) : std::string{};
}

void UpgradableManager::SwitchToDrill() {
    const auto copyLevel = [this](UpgradeEnum from, UpgradeEnum to) {
        UpgradableBase* target = GetUpgradable(to);
        // The two lines share one saved level, which the drill's longer table may hold past
        // the shovel's last row (levels bought with the drill, then a restart, where the swap
        // can come while the levels are still being read): the drill keeps the saved level,
        // within its own table, and never goes below the shovel's.
        if (target != nullptr) {
            const int saved = std::clamp(target->InitUpgradeLevelValue(), 0, target->levelCount());
            target->ForceUpgradeValue(std::max(GetUpgradeLevel(from), saved));
        }
    };
    copyLevel(UpgradeEnum::SHOVEL_RADIUS, UpgradeEnum::DRILL_RADIUS);
    copyLevel(UpgradeEnum::SHOVEL_SPEED, UpgradeEnum::DRILL_SPEED);
}

} // namespace game
