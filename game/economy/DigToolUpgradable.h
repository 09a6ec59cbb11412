#pragma once
// The dig size upgrade of the tool in use (the drill's radius after the swap): the current
// tool's brush radius becomes the stat. Descriptions show the radius times 20. Shares the
// stored "shovel_level" with the shovel radius upgrade.
#include "game/economy/UpgradableBase.h"

namespace game {

class DigToolManager;

class DigToolUpgradable : public UpgradableBase {
public:
    static constexpr float DESCRIPTION_SCALE = 20.0f;

    DigToolManager* m_toolManager = nullptr; // null: DigToolManager::Instance

    [[nodiscard]] std::string DescriptionValue(int level) override;
    [[nodiscard]] int InitUpgradeLevelValue() override;
    void SaveUpgradeLevel() override;
    void SetRelevantUpgradeValues() override;

protected:
    [[nodiscard]] DigToolManager* Tools() const;
    void ApplySizeToCurrentTool();
};

} // namespace game
