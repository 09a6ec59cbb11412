#pragma once
// The periodic save (the data persister), for the places that save at once: the HUD's save
// button, a sale, opening the upgrade table.

namespace game {

class IGameSaver {
public:
    static inline IGameSaver* Instance = nullptr;

    virtual ~IGameSaver() = default;

    // Saves now and restarts the periodic save's interval.
    virtual void ImmediateSave() = 0;
};

} // namespace game
