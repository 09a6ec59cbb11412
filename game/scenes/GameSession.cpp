/*
 * Sets up and tears down what a run needs. The constructor clears static state, opens the store,
 * installs the static access points, then makes the services, the workers and the runtime, and
 * registers the systems that the frame loop drives. Quit tells those systems once that the run
 * ends, and the destructor undoes the set-up with the runtime going before the things its objects
 * may still use.
 */
#include "game/scenes/GameSession.h"

#include "engine/core/EngineSystem.h"
#include "engine/locale/Locale.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/model/RunStats.h"
#include "game/monetisation/AdPause.h"
#include "game/monetisation/AdStats.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/monetisation/CMPManager.h"
#include "game/monetisation/TrackingEvent.h"
#include "game/monetisation/UMP.h"
#include "game/scenes/ServicesTuning.h"
#include "game/state/FireBaseRemote.h"
#include "game/state/InitGame.h"
#include "game/state/NotificationPhone.h"

namespace game {

// Hooks the store's write-back and the tweens into the frame loop.
class GameSession::Drivers : public engine::EngineSystem {
public:
    Drivers(engine::KeyValueStore& store, engine::TweenRunner& tweens)
        : _store(store), _tweens(tweens) {}
    // Passes both times on, so the runner can move tweens by game time or by real time.
    void OnUpdate(float dt, float unscaledDt) override { _tweens.Update(dt, unscaledDt); }
    // Counts unscaled time, so slowing or stopping the game's clock doesn't put off the write-back
    // of the save.
    void OnFrameEnd() override { _store.Tick(engine::Time::unscaledDeltaTime()); }
    void OnApplicationPause(bool paused) override { _store.OnApplicationPause(paused); }
    void OnApplicationQuit() override { _store.OnApplicationQuit(); }

private:
    engine::KeyValueStore& _store;
    engine::TweenRunner& _tweens;
};

// The statics below outlive a session, so a second session in the same process would otherwise
// begin with the first one's counters, flags and service pointer.
GameSession::GameSession(const GameSessionSettings& settings) {
    RunStats::Reset();
    InitGame::ResetRunFlags();
    CMPManager::ResetRunFlags();
    UMP::Service = nullptr;
    AdsAdapter::ResetStatuses();
    AdStats::Reset();
    AdPause::Reset();
    FireBaseRemote::initialized = false;
    NotificationPhone::initialized = false;
    {
        // Its faults stop the start when the game scene's data is read; here they keep the
        // service running.
        std::string ignored;
        const auto services = ServicesTuning::Load(settings.assetsDir, ignored);
        TrackingEvent::attributionStopped = services && services->attributionStopped;
    }

    engine::StoreSettings storeSettings;
    storeSettings.m_writeBackSeconds = settings.saveWriteBackSeconds;
    if (settings.dataDir.empty()) {
        _store = engine::KeyValueStore::CreateInMemory(storeSettings);
    } else {
        storeSettings.m_path = settings.dataDir / "save.db";
        _store = engine::KeyValueStore::Open(storeSettings);
    }
    // The store reports its own trouble (a damaged save moved aside) on standard error.
    engine::Prefs::Install(_store.get());

    // Locale faults don't stop the start. They are gathered as notes, load errors first and
    // missing language files after them.
    const auto localeResult = _localization.Load(settings.assetsDir / "locale");
    for (const auto& error : localeResult.m_errors) {
        _startNotes.push_back(error);
    }
    for (auto& missing :
         engine::Localization::MissingLanguageFiles(settings.assetsDir / "locale")) {
        _startNotes.push_back(std::move(missing));
    }
    // The static access points get raw pointers to members of this session. That holds because a
    // session can't be copied, and because the destructor sets them back to null.
    engine::Locale::Install(&_localization);
    engine::Tweens::Install(&_tweens);

    if (!settings.dataDir.empty()) {
        engine::JsonLinesAnalyticsSettings analyticsSettings;
        analyticsSettings.m_path = settings.dataDir / engine::JsonLinesAnalytics::FILE_NAME;
        _analytics = std::make_unique<engine::JsonLinesAnalytics>(std::move(analyticsSettings));
        engine::Services::InstallAnalytics(_analytics.get());
    }
    engine::JsonRemoteConfigSettings remoteSettings;
    remoteSettings.m_documentPath = settings.assetsDir / "remote_config.json";
    _remoteConfig =
        std::make_unique<engine::JsonRemoteConfig>(_serviceQueue, _network, remoteSettings);
    engine::Services::InstallRemoteConfig(_remoteConfig.get());
    engine::Services::InstallNetwork(&_network);
    // Comes after the remote configuration, whose pointer it takes. The member is also declared
    // after it, so it is destroyed first.
    _appUpdate = std::make_unique<engine::RemoteVersionAppUpdate>(
        _serviceQueue, _network, _remoteConfig.get(),
        engine::RemoteVersionAppUpdateSettings{.m_installedVersion = BuildVersion()});
    engine::Services::InstallAppUpdate(_appUpdate.get());
    engine::ScheduleFileNotificationsSettings notificationSettings;
    // Without a save folder the path keeps its default, yet the scheduler is still made, installed
    // and registered, unlike the analytics.
    if (!settings.dataDir.empty()) {
        notificationSettings.m_path =
            settings.dataDir / engine::ScheduleFileNotifications::FILE_NAME;
    }
    _notifications = std::make_unique<engine::ScheduleFileNotifications>(notificationSettings);
    engine::Services::InstallNotifications(_notifications.get());

    _jobs = std::make_unique<engine::jobs::JobPool>(
        engine::jobs::JobPoolSettings{.m_workerCount = settings.workerCount});
    _runtime = std::make_unique<engine::Runtime>();
    _drivers = std::make_unique<Drivers>(*_store, _tweens);
    // The session keeps ownership of these three systems, so each must be removed from the runtime
    // before it is destroyed.
    _runtime->AddSystem(*_drivers);
    _runtime->AddSystem(_serviceQueue);
    _runtime->AddSystem(*_notifications);
}

const char* GameSession::BuildVersion() {
    return OREVEIN_BUILD_VERSION;
}

void GameSession::Quit() {
    // The flag is set before the call, so a Quit made from inside a quit handler returns at once,
    // and an explicit Quit followed by the destructor still sends a single notice.
    if (!_quit) {
        _quit = true;
        _runtime->SendApplicationQuit();
    }
}

GameSession::~GameSession() {
    // Has to come before the systems are removed: the store hears of the quit through Drivers,
    // which must still be registered.
    Quit();
    _runtime->RemoveSystem(*_drivers);
    _runtime->RemoveSystem(_serviceQueue);
    _runtime->RemoveSystem(*_notifications);
    // Ends the runtime while the services, the store and the workers still exist, as objects may
    // reach for them on their way out.
    _runtime.reset();
    engine::Services::InstallNotifications(nullptr);
    engine::Services::InstallAppUpdate(nullptr);
    engine::Services::InstallNetwork(nullptr);
    engine::Services::InstallRemoteConfig(nullptr);
    engine::Services::InstallAnalytics(nullptr);
    // Drops the tweens that are left only after the runtime is gone, so those started during its
    // teardown go too.
    _tweens.KillAll();
    engine::Tweens::Install(nullptr);
    engine::Locale::Install(nullptr);
    engine::Prefs::Install(nullptr);
}

} // namespace game
