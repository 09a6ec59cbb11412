#pragma once
// Where restored lamps come from: the pooler's lamp pool. The object comes back inactive.
namespace engine {
class GameObject;
}

namespace game {

class ILampPool {
public:
    virtual ~ILampPool() = default;
    // Null when no lamp can be had.
    virtual engine::GameObject* TakeLamp() = 0;
};

} // namespace game
