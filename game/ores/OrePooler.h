#pragma once
// The game scene's single pooler: ore objects, lamps, dynamite and coin bags come from its
// pools and go back to it. The first pooler becomes Instance; a later one removes itself
// and never prepares anything.
//
// The shovel pick-up pool is held here but not registered: the rare-find spawner prepares
// it and returns its clones to it directly (m_shovels.Return), so Return on a shovel clone
// does nothing here.
#include "game/util/ObjectPool.h"
#include "game/util/Pool.h"

namespace game {

class OrePooler : public ObjectPool {
public:
    static inline OrePooler* Instance = nullptr;

    Pool m_ores;
    Pool m_shovels;
    Pool m_lamps;
    Pool m_bombs;
    Pool m_coinBags;

    [[nodiscard]] bool isDuplicate() const { return _duplicate; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool _duplicate = false;
};

} // namespace game
