#include "game/ores/OrePooler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void OrePooler::Awake() {
    if (Instance != nullptr && Instance != this) {
        _duplicate = true;
        engine::Destroy(*this);
        return;
    }
    Instance = this;
    // Registered as soon as the pooler exists (the order matters to nobody but is kept
    // fixed), so clones handed out before the first frame can already be returned.
    pools = {&m_ores, &m_bombs, &m_lamps, &m_coinBags};
}

void OrePooler::Start() {
    if (_duplicate) {
        return;
    }
    ObjectPool::Start();
}

void OrePooler::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

} // namespace game
