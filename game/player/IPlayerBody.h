#pragma once
// Where the player's body and eyes are (the player manager holds them), for the things in
// the world that react to the player: shop zones test the body against their volume, a
// blast shakes the camera by its distance.

namespace engine {
class CharacterController;
class Transform;
} // namespace engine

namespace game {

class IPlayerBody {
public:
    static inline IPlayerBody* Instance = nullptr;

    virtual ~IPlayerBody() = default;

    // Either may be null (a scene without a player).
    [[nodiscard]] virtual engine::Transform* Camera() const = 0;
    [[nodiscard]] virtual engine::CharacterController* Controller() const = 0;
};

} // namespace game
