#pragma once
// The base of the designer assets a placed rare find carries (coin bags, shovel power-ups,
// chests): when the find is placed, its asset configures the object it was placed on. Kept
// beside the power-up asset, which derives from it; read-only during play.
namespace engine {
class GameObject;
}

namespace game {

struct SpecialStatsSO {
    virtual ~SpecialStatsSO() = default;
    // Configures a freshly placed object; the base changes nothing.
    virtual void SetData(engine::GameObject& /*placed*/) const {}
};

} // namespace game
