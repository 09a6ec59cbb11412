#include "HeadlessRun.h"

#include "AdSetup.h"
#include "FrameStats.h"
#include "SaveLog.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/locale/Locale.h"
#include "engine/locale/Localization.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/bots/BotDriver.h"
#include "game/bots/RunWatch.h"
#include "game/model/DataController.h"
#include "game/model/PrefData.h"
#include "game/model/RunStats.h"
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

namespace app {

namespace {

constexpr double FIXED_STEP = 1.0 / 60.0;
constexpr long DEFAULT_FRAMES = 600;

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

} // namespace

int RunHeadless(const Options& options, const std::filesystem::path& dataDir,
                const std::filesystem::path& assetsDir) {
    long frames = DEFAULT_FRAMES;
    if (options.frames) {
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
    uiSettings.loadFonts = false; // nothing is drawn: layout and touches only
    engine::ui::UiSystem ui(uiSettings);
    engine::AudioSystem audio(engine::AudioSettings{.silent = true});
    game::GameSession session({dataDir, assetsDir});
    for (const std::string& note : session.startNotes()) {
        std::fprintf(stderr, "orevein: %s\n", note.c_str());
    }
    // Headless runs play without ads unless asked (--ads sim).
    app::AdSetup ads = MakeAdSetup(options, false, assetsDir, session);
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
    runtime.AddSystem(ui);
    runtime.AddSystem(audio);
    engine::AnimationSystem animation; // the tools' swings land their digs through it
    runtime.AddSystem(animation);
    game::bots::RunWatch watch(runtime);
    std::unique_ptr<game::bots::BotDriver> bot;
    if (!options.bot.empty()) {
        bot = game::bots::BotDriver::Create(
            options.bot, {data->layout.sellTable, data->layout.upgradeTable}, runtime, ui, error);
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
    services.developerTools = DeveloperTools(options);
    game::GameSceneObjects objects;
    game::StartupSceneSettings startup;
    if (ads.services) {
        // Nothing is drawn: ads play out by themselves, watched, and the consent form accepts.
        ads.services->Wire(startup);
        ads.services->Wire(services);
    }
    runtime.scenes().LoadScene(
        game::StartupScene(game::GameScene(*data, services, &objects), startup));

    FrameStats stats;
    std::optional<SaveLog> saveLog;
    if (options.printSaves) {
        saveLog.emplace(stdout);
    }
    // frame_ms is the wall time of a whole frame: with nothing drawn, that is all of the main
    // thread's work (game, physics, the terrain's hand-over, UI layout, the bot's choices) and
    // its waits for worker jobs. The save line is written outside it.
    using Clock = std::chrono::steady_clock;
    for (long i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        runtime.Step(FIXED_STEP);
        stats.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (saveLog) {
            saveLog->AfterFrame(engine::Time::timeAsDouble());
        }
    }

    nlohmann::json report;
    const FrameSummary s = stats.Summarise();
    report["frames"] = stats.count();
    report["seconds"] = engine::Time::timeAsDouble();
    report["frame_ms"] = {{"mean", s.mean}, {"p50", s.p50}, {"p99", s.p99}, {"max", s.max}};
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

    session.Quit();
    bot.reset();
    runtime.RemoveSystem(animation);
    runtime.RemoveSystem(audio);
    runtime.RemoveSystem(ui);
    physics.reset();

    if (options.reportPath.empty()) {
        return 0;
    }
    return WriteReport(options.reportPath, report) ? 0 : 1;
}

} // namespace app
