#pragma once
// Everything one run of the game stands on: the save, the frame loop, tweens and the
// translations, created in the right order and installed for static access. The window
// mode, the headless runner, the bots and the integration tests all run the game through
// a session.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/locale/Localization.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenRunner.h"

namespace game {

struct GameSessionSettings {
    std::filesystem::path dataDir;   // the save folder; empty keeps the save in memory
    std::filesystem::path assetsDir; // the game's data/ folder
    float saveWriteBackSeconds = 5.0f;
};

class GameSession {
public:
    explicit GameSession(const GameSessionSettings& settings);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    [[nodiscard]] engine::Runtime& runtime() { return *_runtime; }
    [[nodiscard]] engine::KeyValueStore& store() { return *_store; }
    [[nodiscard]] engine::Localization& localization() { return _localization; }
    [[nodiscard]] engine::TweenRunner& tweens() { return _tweens; }
    // Problems met in the designer data while starting (a malformed locale file).
    [[nodiscard]] const std::vector<std::string>& startNotes() const { return _startNotes; }

    void Step(double realDeltaSeconds) { _runtime->Step(realDeltaSeconds); }
    void Quit();

private:
    class Drivers;

    std::vector<std::string> _startNotes;
    std::unique_ptr<engine::KeyValueStore> _store;
    engine::Localization _localization;
    engine::TweenRunner _tweens;
    std::unique_ptr<engine::Runtime> _runtime;
    std::unique_ptr<Drivers> _drivers;
    bool _quit = false;
};

} // namespace game
