#pragma once
// The upgrade manager as the data initiator sees it: on the first frame it reads every
// stored upgrade level and applies the stats of the levels above 0.
namespace game {

class IUpgradeLoader {
public:
    virtual ~IUpgradeLoader() = default;
    virtual void InitUpgrades() = 0;
};

} // namespace game
