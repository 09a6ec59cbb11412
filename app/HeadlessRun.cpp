#include "HeadlessRun.h"

#include "AdSetup.h"
#include "ControlModes.h"
#include "FrameStats.h"
#include "InputRecording.h"
#include "SaveLog.h"
#include "StateHash.h"
#include "UiInputPump.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/locale/Locale.h"
#include "engine/locale/Localization.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/bots/BotDriver.h"
#include "game/bots/RunWatch.h"
#include "game/model/DataController.h"
#include "game/model/PrefData.h"
#include "game/model/RunStats.h"
#include "game/mole/MoleScript.h"
#include "game/monetisation/AdStats.h"
#include "game/ores/Inventory.h"
#include "game/player/CharacterMovement.h"
#include "game/player/EnergyScript.h"
#include "game/scenes/AdServices.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneData.h"
#include "game/scenes/GameSession.h"
#include "game/scenes/StartupScene.h"
#include "game/settings/LanguageSetup.h"
#include "game/state/InitGame.h"
#include "game/tutorial/TutorManager.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <spdlog/spdlog.h>
#include <time.h>

namespace app {

namespace {

constexpr double FIXED_STEP = 1.0 / 60.0;
constexpr long DEFAULT_FRAMES = 600;
// The report's frame costs are also summarised per window of this much game time, so a long
// run shows whether a frame grows dearer as play goes on.
constexpr long WINDOW_FRAMES = 5 * 60 * 60;

bool WriteReport(const std::string& path, const nlohmann::json& report) {
    if (path == "-" || path == "/dev/stdout") {
        std::printf("%s\n", report.dump(2).c_str());
        return true;
    }
    std::ofstream out(path, std::ios::trunc);
    out << report.dump(2) << '\n';
    out.close();
    if (!out) {
        std::fprintf(stderr, "orevein: cannot write the report to %s\n", path.c_str());
        return false;
    }
    return true;
}

// What the player has at the end of the run, as the game holds it: the cached values while
// the game scene lives, otherwise the saved ones.
void AddPlayerValues(nlohmann::json& report) {
    const game::DataController* data = game::DataController::Instance;
    report["money"] = data != nullptr ? data->money : game::PrefData::UserMoney();
    report["bag"] = game::PrefData::UserAmountOre();
    if (game::Inventory::Instance != nullptr) {
        report["bag_capacity"] = game::Inventory::Instance->m_maxAmount;
    } else {
        report["bag_capacity"] = nullptr; // no bag in the scene
    }
    if (const game::CharacterMovement* movement = game::CharacterMovement::m_instance) {
        const engine::Vec3 p = movement->transform().position();
        report["player_position"] = {p.x, p.y, p.z};
    } else {
        report["player_position"] = nullptr; // no player in the scene
    }
    report["lamps"] = data != nullptr ? data->lamp : game::PrefData::UserLamp();
    report["dynamite"] = data != nullptr ? data->dynamite : game::PrefData::UserDynamite();
    report["health"] = data != nullptr ? data->health : game::PrefData::UserHealth();
    if (game::EnergyScript::Instance != nullptr) {
        report["battery"] = game::EnergyScript::Instance->m_currentValue;
    } else {
        report["battery"] = data != nullptr ? data->energy : game::PrefData::UserEnergy();
    }
}

void AddRunStats(nlohmann::json& report) {
    const game::RunStats& s = game::RunStats::Current();
    report["digs"] = s.digs;
    report["digs_refused"] = s.digsRefused;
    report["tool"] = s.tool;
    report["ores_spawned"] = s.oresSpawned;
    report["ores_loose"] = s.oresLoose;
    report["ores_collected"] = s.oresCollected;
    report["chunks_unlocked"] = s.chunksUnlocked;
    report["coins_found"] = s.coinsFound;
    report["powerups_found"] = s.powerupsFound;
    report["powerups_started"] = s.powerupsStarted;
    report["rare_detected"] = s.rareDetected;
    report["deaths"] = s.deaths;
    report["fall_damage_taken"] = s.fallDamageTaken;
    report["jetpack_seconds"] = s.jetpackSeconds;
    report["money_earned"] = s.moneyEarned;
    report["money_spent"] = s.moneySpent;
    report["ores_sold"] = s.oresSold;
    report["upgrade_levels"] = s.upgradeLevels;
    report["lamps_placed"] = s.lampsPlaced;
    report["dynamite_thrown"] = s.dynamiteThrown;
    // The last completed tutorial step; null once both chains are done (or none ran).
    if (game::TutorManager::Instance != nullptr) {
        report["tutorial_step"] = game::TutorManager::Instance->step();
    } else {
        report["tutorial_step"] = nullptr;
    }
    report["done_tutor"] = game::PrefData::DoneTutorial();
    report["done_energy"] = game::PrefData::DoneEnergy();
    report["sales"] = s.sales;
    report["chests_opened"] = s.chestsOpened;
    report["depth_reached"] = s.depthReached;
    report["moles_chasing"] = game::MoleScript::ChasingCount();
    report["mole_kills"] = s.moleKills;
    report["boss_room_entered"] = s.bossRoomEntered;
}

void AddAdStats(nlohmann::json& report) {
    const game::AdStats& a = game::AdStats::Current();
    report["ads_shown"] = {{"interstitial", a.interstitial},
                           {"rewarded", a.rewarded},
                           {"banner", a.banner},
                           {"mrec", a.mrec},
                           {"app_open", a.appOpen}};
    report["ads_failed"] = a.failed;
    report["rewards_granted"] = a.rewardsGranted;
    report["ad_revenue"] = a.revenue;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A replay of a window's session plays the game as the window set it up: the mouse is a
// finger, Tab switches the controls, and the player's camera is the main one.
class WindowControls {
public:
    WindowControls(engine::Runtime& runtime, engine::InputSystem& input)
        : _runtime(&runtime), _controls(input) {
        _runtime->AddSystem(_controls);
        _controls.changed.Subscribe([this](bool keyboardAndMouse) {
            if (_adopted && game::CharacterMovement::m_instance != nullptr) {
                game::CharacterMovement::m_instance->SetUseMobile(!keyboardAndMouse);
            }
        });
    }
    ~WindowControls() { _runtime->RemoveSystem(_controls); }
    WindowControls(const WindowControls&) = delete;
    WindowControls& operator=(const WindowControls&) = delete;

    // After each frame, as the window's frame loop does.
    void AfterFrame(const game::GameSceneObjects& objects) {
        if (_adopted || objects.camera == nullptr) {
            return;
        }
        _adopted = true;
        objects.camera->gameObject().tag = "MainCamera";
        if (objects.movement != nullptr) {
            objects.movement->m_modeKeys = false;
            objects.movement->SetUseMobile(_controls.mode() == ControlMode::TOUCH);
        }
    }

private:
    engine::Runtime* _runtime;
    ControlModes _controls;
    bool _adopted = false;
};

} // namespace

int RunHeadless(const Options& options, const std::filesystem::path& dataDir,
                const std::filesystem::path& assetsDir) {
    // A replay brings the options its run had; the command line only says where to play it.
    std::optional<InputRecording> replay;
    Options played = options;
    if (!options.replayPath.empty()) {
        std::string why;
        replay = InputRecording::Load(options.replayPath, why);
        if (!replay) {
            std::fprintf(stderr, "orevein: --replay: %s\n", why.c_str());
            return 2;
        }
        const RecordingHeader& h = replay->header;
        played.bot.clear();
        played.ads = h.ads;
        played.adsFill = h.adsFill;
        played.dev = h.dev;
        game::LanguageSetup::SetDeviceLanguageOverride(h.language);
        if (!replay->frames.empty()) {
            const RecordedFrame& first = replay->frames.front();
            engine::Screen::Set(first.width, first.height, first.dpi, first.pixelScale);
        }
    }
    const bool windowReplay = replay && replay->header.window;

    long frames = DEFAULT_FRAMES;
    if (replay) {
        frames = static_cast<long>(replay->frames.size());
    } else if (options.frames) {
        frames = *options.frames;
    } else if (options.seconds) {
        frames = static_cast<long>(std::ceil(*options.seconds / FIXED_STEP - 1e-9));
    }

    // Every designer value first: a broken data file stops the start before anything runs.
    std::string error;
    const auto data = game::GameSceneData::Load(assetsDir, error);
    if (!data) {
        std::fprintf(stderr, "orevein: %s\n", error.c_str());
        return 3;
    }
    engine::PhysicsLayers::SetActive(data->physicsLayers);

    // The UI and audio systems outlive the session's objects; the physics world ends before
    // the runtime it is registered with.
    engine::ui::UiSystemSettings uiSettings;
    // Nothing is drawn: layout and touches only; a window's text is laid out as it drew it.
    uiSettings.loadFonts = windowReplay;
    uiSettings.screenSize = {static_cast<float>(engine::Screen::width()),
                             static_cast<float>(engine::Screen::height())};
    engine::ui::UiSystem ui(uiSettings);
    engine::AudioSystem audio(engine::AudioSettings{.silent = true});
    game::GameSession session(game::GameSessionSettings{
        .dataDir = dataDir, .assetsDir = assetsDir, .workerCount = options.workers});
    for (const std::string& note : session.startNotes()) {
        std::fprintf(stderr, "orevein: %s\n", note.c_str());
    }
    const std::uint64_t startHash = SaveHash(session.store());
    if (replay && replay->header.startHash != startHash) {
        std::fprintf(stderr,
                     "orevein: --replay: the recording started from another save (its start "
                     "%s, this save %s); nothing was played\n",
                     Hex(replay->header.startHash).c_str(), Hex(startHash).c_str());
        return 2;
    }
    // Headless runs play without ads unless asked (--ads sim).
    app::AdSetup ads = MakeAdSetup(played, false, assetsDir, session);
    if (ads.failed) {
        std::fprintf(stderr, "orevein: %s\n", ads.error.c_str());
        return 3;
    }
    // A save without a language is a first launch: the game opens on the device's language.
    const bool firstLaunch = game::PrefData::SettingLanguageIndex() < 0;
    const std::string firstLanguage = game::LanguageSetup::DeviceLanguage();
    if (firstLaunch) {
        spdlog::info("first launch: the language is {} (from {})", firstLanguage,
                     game::LanguageSetup::DeviceLanguageOverride().empty() ? "the system locale"
                                                                           : "--language");
    }
    engine::Runtime& runtime = session.runtime();
    // A replay's touches, or a recorded run's without a bot, go through an input system of the
    // run's own, applied first in the frame as the window's is.
    std::unique_ptr<engine::InputSystem> input;
    std::optional<UiInputPump> pump;
    if (replay || (!options.recordPath.empty() && options.bot.empty())) {
        input = std::make_unique<engine::InputSystem>(
            engine::InputSettings{.simulateTouchWithMouse = windowReplay});
        runtime.AddSystem(*input);
        pump.emplace(*input);
        ui.SetInputPump([&pump](engine::ui::UiSystem& u) { (*pump)(u); });
    }
    runtime.AddSystem(ui);
    runtime.AddSystem(audio);
    engine::AnimationSystem animation; // the tools' swings land their digs through it
    runtime.AddSystem(animation);
    game::bots::RunWatch watch(runtime);
    std::unique_ptr<game::bots::BotDriver> bot;
    if (!played.bot.empty()) {
        bot = game::bots::BotDriver::Create(
            played.bot, {data->layout.sellTable, data->layout.upgradeTable}, runtime, ui, error);
        if (!bot) {
            std::fprintf(stderr, "orevein: %s\n", error.c_str());
            // The animation system dies before the session, which tells every system the
            // game quits as it ends.
            runtime.RemoveSystem(animation);
            return 2;
        }
    }
    auto physics = std::make_unique<engine::PhysicsWorld>(runtime);

    game::GameSceneServices services;
    services.jobs = &session.jobs();
    services.save = &session.store();
    services.developerTools = DeveloperTools(played);
    // The same ground on the same frame whatever the workers or the load.
    services.fixedHandOver = options.handOver != "quick";
    game::GameSceneObjects objects;
    game::StartupSceneSettings startup;
    if (ads.services) {
        // Nothing is drawn: ads play out by themselves, watched, and the consent form accepts.
        ads.services->Wire(startup);
        ads.services->Wire(services);
        startup.drawAds = windowReplay; // the window's player saw them and closed them
    }
    std::optional<WindowControls> windowControls;
    if (windowReplay) {
        windowControls.emplace(runtime, *input);
    }
    std::optional<InputRecorder> recorder;
    engine::InputSystem* tapped = nullptr;
    if (!options.recordPath.empty()) {
        recorder.emplace(RecordingHeader{
            .startHash = startHash,
            .window = false,
            .bot = options.bot,
            .ads = ads.services ? "sim" : "off",
            .adsFill = options.adsFill,
            .language = game::LanguageSetup::DeviceLanguage(),
            .dev = options.dev,
        });
        tapped = bot ? &bot->input() : input.get();
        tapped->SetTap(&*recorder);
    }
    runtime.scenes().LoadScene(
        game::StartupScene(game::GameScene(*data, services, &objects), startup));

    FrameStats stats;
    FrameStats cpuStats; // the main thread's own CPU time: its work without its waits
    // One table per window, made at the window's first frame (once per five minutes).
    auto windowStats = std::make_unique<FrameStats>();
    nlohmann::json windows = nlohmann::json::array();
    auto closeWindow = [&](long lastFrame) {
        const FrameSummary w = windowStats->Summarise();
        engine::Scene& scene = runtime.scenes().activeScene();
        windows.push_back(
            {{"first_frame", lastFrame + 1 - static_cast<long>(windowStats->count())},
             {"frames", windowStats->count()},
             {"p50_ms", w.p50},
             {"p99_ms", w.p99},
             {"max_ms", w.max},
             {"objects", scene.name() == "Game" ? static_cast<long>(scene.objectCount()) : 0L}});
        windowStats = std::make_unique<FrameStats>();
    };
    std::optional<SaveLog> saveLog;
    if (options.printSaves) {
        saveLog.emplace(stdout);
    }
    // frame_ms is the wall time of a whole frame: with nothing drawn, that is all of the main
    // thread's work (game, physics, the terrain's hand-over, UI layout, the bot's choices) and
    // its waits for worker jobs. The save line is written outside it.
    using Clock = std::chrono::steady_clock;
    for (long i = 0; i < frames; ++i) {
        double step = FIXED_STEP;
        if (replay) {
            const RecordedFrame& f = replay->frames[static_cast<std::size_t>(i)];
            step = f.delta;
            if (f.width != engine::Screen::width() || f.height != engine::Screen::height() ||
                f.dpi != engine::Screen::dpi() || f.pixelScale != engine::Screen::pixelScale()) {
                engine::Screen::Set(f.width, f.height, f.dpi, f.pixelScale);
            }
            for (std::size_t e = 0; e < f.eventCount; ++e) {
                input->Queue(replay->events[f.firstEvent + e]);
            }
        }
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        runtime.Step(step);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        stats.Add(ms);
        cpuStats.Add(ThreadCpuMs() - cpuStart);
        windowStats->Add(ms);
        if (windowStats->count() == static_cast<std::size_t>(WINDOW_FRAMES)) {
            closeWindow(i);
        }
        if (windowControls) {
            windowControls->AfterFrame(objects);
        }
        if (saveLog) {
            saveLog->AfterFrame(engine::Time::timeAsDouble());
        }
    }

    if (windowStats->count() > 0) {
        closeWindow(frames - 1);
    }
    nlohmann::json report;
    const FrameSummary s = stats.Summarise();
    report["frames"] = stats.count();
    report["seconds"] = engine::Time::timeAsDouble();
    const FrameSummary c = cpuStats.Summarise();
    // Windows of five minutes of game time (the last may be shorter), with the game scene's
    // object count at each window's end; wall times, so kept with the other timings out of
    // what a deterministic run repeats.
    report["frame_ms"] = {{"mean", s.mean},
                          {"p50", s.p50},
                          {"p99", s.p99},
                          {"max", s.max},
                          {"main_thread_cpu", {{"mean", c.mean}, {"p50", c.p50}, {"p99", c.p99}}},
                          {"windows", std::move(windows)}};
    engine::Scene& active = runtime.scenes().activeScene();
    report["scene"] = active.name();
    report["loading_done"] = game::InitGame::LoadComplete;
    report["object_count"] = active.name() == "Game" ? static_cast<long>(active.objectCount()) : 0L;
    AddPlayerValues(report);
    AddRunStats(report);
    AddAdStats(report);
    report["first_launch"] = firstLaunch;
    report["first_launch_language"] = firstLaunch ? nlohmann::json(firstLanguage) : nullptr;
    // The language the text is in at the end (null before the localisation is loaded).
    if (const engine::Localization* locale = engine::Locale::Current()) {
        report["language"] = locale->CurrentLanguage();
    } else {
        report["language"] = nullptr;
    }

    std::optional<engine::Vec3> playerPosition;
    if (const game::CharacterMovement* movement = game::CharacterMovement::m_instance) {
        playerPosition = movement->transform().position();
    }
    session.Quit(); // saves
    report["state_hash"] = Hex(StateHash(session.store(), playerPosition));
    if (recorder) {
        tapped->SetTap(nullptr);
        std::string why;
        if (!recorder->Save(options.recordPath, why)) {
            std::fprintf(stderr, "orevein: --record: %s\n", why.c_str());
            return 1;
        }
    }
    windowControls.reset();
    bot.reset();
    runtime.RemoveSystem(animation);
    runtime.RemoveSystem(audio);
    runtime.RemoveSystem(ui);
    physics.reset();
    if (input) {
        ui.SetInputPump({});
        runtime.RemoveSystem(*input);
    }

    if (options.reportPath.empty()) {
        return 0;
    }
    return WriteReport(options.reportPath, report) ? 0 : 1;
}

} // namespace app
