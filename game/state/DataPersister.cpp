#include "game/state/DataPersister.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "engine/terrain/Terrain.h"
#include "game/state/GameManager.h"

#include <algorithm>
#include <cstdio>

namespace game {

namespace {
// A zero or negative interval would save every frame; a frame is the least we wait.
constexpr float MIN_INTERVAL_SECONDS = 0.02f;
} // namespace

void DataPersister::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    IGameSaver::Instance = this;
}

void DataPersister::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
    if (IGameSaver::Instance == this) {
        IGameSaver::Instance = nullptr;
    }
}

void DataPersister::Start() {
    if (Instance == this) { // a second persister is on its way out
        ImmediateSave();
    }
}

bool DataPersister::ImmediateSave() {
    StopAllRoutines();
    const bool saved = SaveOnce();
    StartRoutine(SaveRoutine());
    return saved;
}

engine::Routine DataPersister::SaveRoutine() {
    while (true) {
        co_await engine::Wait::Seconds(std::max(m_saveInterval, MIN_INTERVAL_SECONDS));
        SaveOnce();
    }
}

bool DataPersister::SaveOnce() {
    ++_saves;
    bool groundSaved = true;
    if (m_terrainRuntime != nullptr) {
        const engine::terrain::PersistResult result = m_terrainRuntime->PersistAll();
        if (!result) {
            // The chunks stay marked and go out with the next save; say it once per cause.
            if (result.m_error != _lastError) {
                std::fprintf(stderr, "orevein: the dug ground could not be saved: %s\n",
                             result.m_error.c_str());
            }
            _lastError = result.m_error;
            groundSaved = false;
        } else {
            _lastError.clear();
        }
    }
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->SavePhysicsPersist();
        GameManager::Instance->SaveLamps();
    }
    // The terrain's write commits the values pending at that moment, but only when some
    // chunk changed, and the loose ores and lamps above are written after it. Commit the rest
    // now, so that a save (a sale, a purchase, the interval) is on disk when it returns and
    // not a write-back later: a process killed in between would lose it.
    // A store that fell back to memory accepts the commit but keeps it off the disk.
    const bool storeSaved = engine::Prefs::Save() && !engine::Prefs::Store().Notice().m_memoryOnly;
    return groundSaved && storeSaved;
}

} // namespace game
