#pragma once
// The periodic save (the data persister), for the places that save at once: the HUD's save
// button, a sale, opening the upgrade table.

namespace game {

class IGameSaver {
public:
    static inline IGameSaver* Instance = nullptr;

    virtual ~IGameSaver() = default;

    // Saves now and restarts the periodic save's interval. True when everything the save
    // covers reached the disk; false when some of it did not (it stays pending and the next
    // save tries again). Callers that only want a save may ignore the answer.
    virtual bool ImmediateSave() = 0;
};

} // namespace game
