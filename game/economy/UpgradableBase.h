#pragma once
// One upgrade: a designer table of levels and the number bought. Buying spends the next
// row's price through the HUD, applies that row's stat to whatever the kind upgrades (a dig
// tool, the battery, the movement, the bag) and stores the level at once.
//
// The kinds override the four hooks: what a level reads in a description, where the level
// is stored, and how the stat is applied.
#include "engine/core/Behaviour.h"
#include "game/economy/LevelInfo.h"
#include "game/economy/UpgradeEnum.h"

#include <optional>
#include <string>

namespace game {

class UpgradableBase : public engine::Behaviour {
public:
    LevelTable m_levelInfos; // designer
    int m_currentLevel = 0;  // levels bought, 0..m_levelInfos.size()
    // Which run counter follows this upgrade's level; the manager sets it when the upgrade
    // is registered (a speed upgrade on the drill reports as DRILL_SPEED).
    std::optional<UpgradeEnum> m_reportAs;

    // The value shown for `level` in a row's description ("{0}" current, "{1}" next).
    [[nodiscard]] virtual std::string DescriptionValue(int level) = 0;
    // The stored level (InitUpgrade holds it within 0..the table's rows).
    [[nodiscard]] virtual int InitUpgradeLevelValue() = 0;
    virtual void SaveUpgradeLevel() = 0;
    // Applies the stat of row m_currentLevel - 1.
    virtual void SetRelevantUpgradeValues() = 0;

    // m_currentLevel := the stored level, applied when above 0.
    void InitUpgrade();
    // Buys the next level: false at the maximum or when the HUD refuses the spend (which it
    // shows, with the money offer); otherwise applies and stores the new level.
    bool AttemptUpgrade();
    // Sets the level without payment, applies it when above 0 and stores it.
    void ForceUpgradeValue(int level);

    // Levels bought / rows, 0..1; an empty table reads 1 (nothing to buy).
    [[nodiscard]] float GetCurrentUpgradeRatio() const;
    // The next row's price, or 0 at the maximum.
    [[nodiscard]] int GetCurrentUpgradePrice() const;
    [[nodiscard]] int levelCount() const { return static_cast<int>(m_levelInfos.size()); }
    [[nodiscard]] bool isMaxLevel() const { return m_currentLevel >= levelCount(); }

protected:
    UpgradableBase() = default;
    // The stat that `level` grants: row level - 1, the last row past the end; none at level
    // 0 or with an empty table.
    [[nodiscard]] std::optional<float> StatOfLevel(int level) const;
    [[nodiscard]] std::optional<float> CurrentStat() const { return StatOfLevel(m_currentLevel); }
    // True while InitUpgrade restores the stored level (start-up), false for a purchase or
    // a forced level.
    [[nodiscard]] bool isRestoring() const { return _restoring; }

private:
    void ApplyIfAboveZero();
    void Report() const;
    // Reports this line's level, and `savedLevel` for the line that shares its saved level.
    void Report(int savedLevel) const;
    bool _restoring = false;
};

} // namespace game
