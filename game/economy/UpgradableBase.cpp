#include "game/economy/UpgradableBase.h"

#include "game/economy/Money.h"
#include "game/state/RunStats.h"

#include <algorithm>

namespace game {

std::optional<float> UpgradableBase::StatOfLevel(int level) const {
    if (level <= 0 || m_levelInfos.empty()) {
        return std::nullopt;
    }
    const int row = std::min(level, levelCount()) - 1;
    return m_levelInfos[static_cast<std::size_t>(row)].m_upgradeStat;
}

void UpgradableBase::ApplyIfAboveZero() {
    if (m_currentLevel > 0) {
        SetRelevantUpgradeValues();
    }
}

void UpgradableBase::Report() const {
    if (m_reportAs.has_value()) {
        const int i = static_cast<int>(*m_reportAs);
        if (i >= 0 && i < RunStats::UPGRADE_KINDS) {
            RunStats::Current().upgradeLevels[static_cast<std::size_t>(i)] = m_currentLevel;
        }
    }
}

void UpgradableBase::InitUpgrade() {
    m_currentLevel = InitUpgradeLevelValue();
    _restoring = true;
    ApplyIfAboveZero();
    _restoring = false;
    Report();
}

bool UpgradableBase::AttemptUpgrade() {
    if (m_currentLevel >= levelCount()) {
        return false;
    }
    const int price = m_levelInfos[static_cast<std::size_t>(std::max(m_currentLevel, 0))].m_price;
    if (!Money::Spend(price)) {
        return false;
    }
    m_currentLevel = std::clamp(m_currentLevel + 1, 0, levelCount());
    ApplyIfAboveZero();
    SaveUpgradeLevel();
    Report();
    return true;
}

void UpgradableBase::ForceUpgradeValue(int level) {
    m_currentLevel = level;
    ApplyIfAboveZero();
    SaveUpgradeLevel();
    Report();
}

float UpgradableBase::GetCurrentUpgradeRatio() const {
    if (m_levelInfos.empty()) {
        return 1.0f;
    }
    return static_cast<float>(m_currentLevel) / static_cast<float>(levelCount());
}

int UpgradableBase::GetCurrentUpgradePrice() const {
    if (m_currentLevel < 0 || m_currentLevel >= levelCount()) {
        return 0;
    }
    return m_levelInfos[static_cast<std::size_t>(m_currentLevel)].m_price;
}

} // namespace game
