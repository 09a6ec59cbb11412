#pragma once
// Throws a dynamite stick: one from the bomb pool, placed a little ahead of the view, turned
// with its forward up and then rolled about x by a random angle, and pushed by one impulse
// along the look direction (plus an offset that lobs it). Activating the stick lights its
// fuse.
#include "game/economy/ActionableItem.h"

#include <cstdint>
#include <random>

namespace engine {
class GameObject;
}

namespace game {

class ObjectPool;
class Pool;

class BombAction : public ActionableItem {
public:
    static constexpr float ROLL_MIN_DEGREES = -150.0f;
    static constexpr float ROLL_MAX_DEGREES = -25.0f;

    float m_throwForce = 6.0f;                        // newton-seconds of the impulse
    engine::Vec3 m_throwDirOffset{0.0f, 0.35f, 0.0f}; // added to the unit look direction
    float m_throwPosOffset = 0.8f;                    // metres ahead of the view
    // Where sticks come from; null: the scene pooler's bomb pool.
    ObjectPool* m_pooler = nullptr;
    Pool* m_bombPool = nullptr;

    using ActionableItem::Action;
    [[nodiscard]] int GetPrice() override { return 0; }
    [[nodiscard]] int GetStock() override;
    void Action(const engine::Vec3& dir, const engine::Vec3& pos) override;
    void UpdateAmount(int amount) override;

    // Reseeds the roll angle's generator (tests, replays).
    void Seed(std::uint32_t seed) { _rng.seed(seed); }
    [[nodiscard]] engine::GameObject* lastThrown() const { return _lastThrown; }
    // The throw direction for a look direction: unit look + offset, at unit length (zero
    // stays zero).
    [[nodiscard]] engine::Vec3 ThrowDirection(const engine::Vec3& dir) const;

private:
    engine::GameObject* TakeStick();
    // Seeded, never from the device: the same throws roll alike in every run and replay.
    static constexpr std::uint32_t ROLL_SEED = 48271u;
    std::minstd_rand _rng{ROLL_SEED};
    engine::GameObject* _lastThrown = nullptr;
};

} // namespace game
