#include "game/economy/UpgradableBase.h"

#include "game/economy/Money.h"
#include "game/model/RunStats.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace game {

std::optional<float> UpgradableBase::StatOfLevel(int level) const {
    if (level <= 0 || m_levelInfos.empty()) {
        return std::nullopt;
    }
    // Levels count from 1 and rows from 0. With 5 rows, level 2 reads row 1, and level 7 is cut to
    // 5 and reads row 4.
    const int row = std::min(level, levelCount()) - 1;
    return m_levelInfos[static_cast<std::size_t>(row)].m_upgradeStat;
}

void UpgradableBase::ApplyIfAboveZero() {
    if (m_currentLevel > 0) {
        SetRelevantUpgradeValues();
    }
}

namespace {

// The shovel and the drill rows of one kind keep a single saved level (the drill takes it
// over at the swap), so what is saved for one is saved for the other.
std::optional<UpgradeEnum> SharingTheSavedLevel(UpgradeEnum kind) {
    switch (kind) {
    case UpgradeEnum::SHOVEL_SPEED:
        return UpgradeEnum::DRILL_SPEED;
    case UpgradeEnum::DRILL_SPEED:
        return UpgradeEnum::SHOVEL_SPEED;
    case UpgradeEnum::SHOVEL_RADIUS:
        return UpgradeEnum::DRILL_RADIUS;
    case UpgradeEnum::DRILL_RADIUS:
        return UpgradeEnum::SHOVEL_RADIUS;
    default:
        return std::nullopt;
    }
}

void ReportLevel(UpgradeEnum kind, int level) {
    const int i = static_cast<int>(kind);
    // A kind without a counter is skipped, which keeps the index inside the array.
    if (i >= 0 && i < RunStats::UPGRADE_KINDS) {
        RunStats::Current().upgradeLevels[static_cast<std::size_t>(i)] = level;
    }
}

} // namespace

void UpgradableBase::Report() const {
    Report(m_currentLevel);
}

void UpgradableBase::Report(int savedLevel) const {
    if (!m_reportAs.has_value()) {
        return;
    }
    ReportLevel(*m_reportAs, m_currentLevel);
    if (const auto partner = SharingTheSavedLevel(*m_reportAs)) {
        ReportLevel(*partner, savedLevel);
    }
}

void UpgradableBase::InitUpgrade() {
    const int saved = InitUpgradeLevelValue();
    // A level past the table (a damaged save, a shortened table) is held at the last row in
    // play; the save keeps its number, since the shovel and the drill share it.
    m_currentLevel = std::clamp(saved, 0, levelCount());
    // The shovel's rows of a shared level end where the drill's go on (the tables are read so),
    // so a drill level past them is no fault; the drill's own line says when one is.
    const bool drillGoesOn =
        m_reportAs == UpgradeEnum::SHOVEL_SPEED || m_reportAs == UpgradeEnum::SHOVEL_RADIUS;
    if (m_currentLevel != saved && !(drillGoesOn && saved > levelCount())) {
        spdlog::warn("save: upgrade level {} is outside 0..{} for this table; using {}", saved,
                     levelCount(), m_currentLevel);
    }
    _restoring = true;
    ApplyIfAboveZero();
    _restoring = false;
    // The partner line shows the saved number, as it did when the level was bought.
    Report(std::max(saved, 0));
}

bool UpgradableBase::AttemptUpgrade() {
    if (m_currentLevel >= levelCount()) {
        return false;
    }
    // The levels already bought index the next row: at level 2 the third row's price is charged.
    const int price = m_levelInfos[static_cast<std::size_t>(std::max(m_currentLevel, 0))].m_price;
    // A refused spend returns before anything changes, so level, stat and stored value stay in
    // step.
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
