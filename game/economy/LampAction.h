#pragma once
// Fixes a lamp to the surface the player looks at: a ray from the view along its forward
// direction, at most m_placeRange long, against the surfaces lamps stick to. A miss keeps
// the lamp. A placed lamp stands on the surface with its up along the normal and is handed
// to the game manager, which saves it.
#include "engine/physics/LayerMask.h"
#include "game/economy/ActionableItem.h"

namespace engine {
class GameObject;
}

namespace game {

class ObjectPool;
class Pool;

class LampAction : public ActionableItem {
public:
    float m_placeRange = 6.0f;                                 // metres
    engine::LayerMask m_placeLayer = engine::LayerMask::All(); // surfaces a lamp sticks to
    // Where lamps come from; null: the scene pooler's (OrePooler) lamp pool.
    ObjectPool* m_pooler = nullptr;
    Pool* m_lampPool = nullptr;

    using ActionableItem::Action;
    [[nodiscard]] int GetPrice() override { return 0; }
    [[nodiscard]] int GetStock() override;
    // The arguments are not used: the lamp goes where this component looks.
    void Action(const engine::Vec3& dir, const engine::Vec3& pos) override;
    void UpdateAmount(int amount) override;

    // The lamp the last successful Action placed (null before any).
    [[nodiscard]] engine::GameObject* lastPlaced() const { return _lastPlaced; }

private:
    engine::GameObject* TakeLamp();
    engine::GameObject* _lastPlaced = nullptr;
};

} // namespace game
