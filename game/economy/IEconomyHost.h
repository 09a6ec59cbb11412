#pragma once
// What the economy asks of the game manager: record a placed lamp for the next save, and
// swap the shovel for the drill when that upgrade is bought.

namespace engine {
class Transform;
}

namespace game {

class IEconomyHost {
public:
    static inline IEconomyHost* Instance = nullptr;

    virtual ~IEconomyHost() = default;

    virtual void BufferLamp(engine::Transform& lamp) = 0;
    virtual void UpgradeTool() = 0;
};

} // namespace game
