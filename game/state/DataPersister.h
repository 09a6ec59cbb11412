#pragma once
// The save routine: persist the dug terrain, mark the loose ores in their chunk strings and
// append the new lamps, at once and then again every m_saveInterval seconds of game time,
// for as long as the scene lives. ImmediateSave restarts it, so a save happens now and the
// interval starts over (the HUD's save button, a sale, opening the upgrade popup). Each save
// ends with a commit of the store, so everything the game wrote before it is on disk.
//
// One per scene: a second persister destroys its own object when created.
#include "engine/core/Behaviour.h"
#include "game/model/IGameSaver.h"

#include <string>

namespace engine::terrain {
class Terrain;
}

namespace game {

class DataPersister : public engine::Behaviour, public IGameSaver {
public:
    static inline DataPersister* Instance = nullptr;

    float m_saveInterval = 30.0f;                         // seconds of game time between saves
    engine::terrain::Terrain* m_terrainRuntime = nullptr; // persisted on every save

    // True when both the store and the dug ground reached the disk.
    bool ImmediateSave() override;

    // Saves run so far, and the terrain's last refusal to persist (empty when it went well).
    [[nodiscard]] int saveCount() const { return _saves; }
    [[nodiscard]] const std::string& lastPersistError() const { return _lastError; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SaveRoutine();
    bool SaveOnce();

    int _saves = 0;
    std::string _lastError;
};

} // namespace game
