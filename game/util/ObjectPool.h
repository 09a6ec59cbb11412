#pragma once
// A scene component that prepares its pools on its first frame and routes returned clones
// back to the pool that made them. The game's pooler derives from it and registers its
// pools in `pools` before the first frame.
#include "engine/core/Behaviour.h"
#include "game/util/Pool.h"

#include <vector>

namespace game {

class ObjectPool : public engine::Behaviour {
public:
    CloneRegistry dicClones;
    std::vector<Pool*> pools; // not owned; the pooler's own fields

    engine::GameObject& Get(Pool& p);
    // Ignored for objects this pooler never made.
    void Return(engine::GameObject& clone);
    [[nodiscard]] Pool* getPool(int key) const;

protected:
    void Start() override;
};

} // namespace game
