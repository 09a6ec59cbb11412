#pragma once
// Everything one run of the game stands on: the save, the frame loop, tweens, the
// translations, the worker threads and the outside services (analytics, remote
// configuration, reachability), created in the right order and installed for static access.
// A new session also starts the run's counters and start-up flags afresh. The window mode, the
// headless runner, the bots and the integration tests all run the game through a session.
#include "engine/core/Runtime.h"
#include "engine/jobs/JobPool.h"
#include "engine/locale/Localization.h"
#include "engine/services/AlwaysReachableNetwork.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/JsonRemoteConfig.h"
#include "engine/services/RemoteVersionAppUpdate.h"
#include "engine/services/ScheduleFileNotifications.h"
#include "engine/services/ServiceQueue.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenRunner.h"

#include <filesystem>
#include <memory>
#include <string>

namespace game {

struct GameSessionSettings {
    std::filesystem::path dataDir;   // the save folder (and analytics.jsonl); empty keeps the
                                     // save in memory and installs no analytics
    std::filesystem::path assetsDir; // the game's data/ folder
    float saveWriteBackSeconds = 5.0f;
    int workerCount = 0; // worker threads; 0: the machine's hardware threads - 1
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
    [[nodiscard]] engine::JsonRemoteConfig& remoteConfig() { return *_remoteConfig; }
    // The store's update service: a version above this build's published as the remote
    // configuration's "min_version".
    [[nodiscard]] engine::RemoteVersionAppUpdate& appUpdate() { return *_appUpdate; }
    // The phone's notification scheduler: notifications.json in the save folder.
    [[nodiscard]] engine::ScheduleFileNotifications& notifications() { return *_notifications; }
    // This build's version ("0.1.0").
    [[nodiscard]] static const char* BuildVersion();
    // The worker threads (the terrain's edits and meshing).
    [[nodiscard]] engine::jobs::JobPool& jobs() { return *_jobs; }
    // Null when the session has no data folder.
    [[nodiscard]] engine::JsonLinesAnalytics* analytics() { return _analytics.get(); }
    // Answers of the outside services arrive through it, on later frames.
    [[nodiscard]] engine::ServiceQueue& serviceQueue() { return _serviceQueue; }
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
    // The services outlive the runtime: objects may log while the scenes end.
    engine::ServiceQueue _serviceQueue;
    engine::AlwaysReachableNetwork _network; // until the platform module reports reachability
    std::unique_ptr<engine::JsonLinesAnalytics> _analytics;
    std::unique_ptr<engine::JsonRemoteConfig> _remoteConfig;
    std::unique_ptr<engine::RemoteVersionAppUpdate> _appUpdate;
    std::unique_ptr<engine::ScheduleFileNotifications> _notifications;
    // Outlives the runtime: the terrain waits for its running jobs when its scene ends.
    std::unique_ptr<engine::jobs::JobPool> _jobs;
    std::unique_ptr<engine::Runtime> _runtime;
    std::unique_ptr<Drivers> _drivers;
    bool _quit = false;
};

} // namespace game
