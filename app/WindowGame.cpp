#include "WindowGame.h"

#include "AdSetup.h"
#include "DemoFlyCamera.h"
#include "GraphicsBridge.h"
#include "StateHash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/services/Services.h"
#include "game/player/CharacterMovement.h"
#include "game/scenes/AdServices.h"
#include "game/scenes/StartupScene.h"
#include "game/settings/LanguageSetup.h"

#include <cstdio>

#if defined(__EMSCRIPTEN__)
#include "engine/jobs/JobPool.h"
#include "engine/store/KeyValueStore.h"
#include "engine/terrain/SaveChunkStore.h"
#include "engine/terrain/Terrain.h"
#include "game/model/DataController.h"
#include "game/model/PrefData.h"
#include "game/model/RunStats.h"
#include "game/scenes/TerrainHost.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>
#endif

namespace app {

#if defined(__EMSCRIPTEN__)
namespace {

// The browser owns the loop and calls one pass per animation frame; the game outlives main.
std::unique_ptr<WindowGame> g_browserGame;

// The page's report counts frames (the first one ends the loading screen).
EM_JS(void, ShowFramesToPage, (int frames), { Module.oreveinFrames = frames; });

void BrowserFrame(void*) {
    engine::FrameLoop& loop = g_browserGame->loop();
    double wait = 0.0;
    if (!loop.Frame(wait)) {
        emscripten_cancel_main_loop();
        loop.End();
        g_browserGame->Quit();
        return;
    }
    ShowFramesToPage(static_cast<int>(loop.framesRun()));
}

} // namespace

// The page's view of the game, for its tests: what the player has and did, and what the save
// holds. A JSON text that stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* orevein_report() {
    static std::string text;
    nlohmann::json report;
    const game::DataController* data = game::DataController::Instance;
    report["money"] = data != nullptr ? data->money : game::PrefData::UserMoney();
    report["bag"] = game::PrefData::UserAmountOre();
    report["language_index"] = game::PrefData::SettingLanguageIndex(); // -1 until chosen
    if (const game::CharacterMovement* movement = game::CharacterMovement::m_instance) {
        const engine::Vec3 p = movement->transform().position();
        report["player_position"] = {p.x, p.y, p.z};
    } else {
        report["player_position"] = nullptr;
    }
    const game::RunStats& stats = game::RunStats::Current();
    report["digs"] = stats.digs;
    report["ores_collected"] = stats.oresCollected;
    report["frames"] = g_browserGame ? g_browserGame->loop().framesRun() : 0;
    // False in the build without threads, whose pool runs every job on the main thread.
    report["threads"] = engine::jobs::JobPool::ThreadsAvailable();
    int savedChunks = 0;
    if (g_browserGame) {
        engine::KeyValueStore& store = g_browserGame->session().store();
        report["save_pending"] = store.PendingCount();
        report["save_persistent"] = store.IsPersistent();
        report["save_durable"] = store.IsDurable();
        (void)store.ReadBlobs(engine::terrain::SaveChunkStore::NAMESPACE,
                              [&savedChunks](const engine::BlobView&) { ++savedChunks; });
    }
    report["saved_chunks"] = savedChunks;
    // The ground as it stands (hex: a double cannot hold 64 bits); a reload that brought the
    // dug ground back reports what the game reported before it.
    report["terrain_hash"] = nullptr;
    if (g_browserGame) {
        if (game::TerrainHost* host = g_browserGame->gameObjects().terrain) {
            if (const engine::terrain::Terrain* terrain = host->terrain()) {
                char hex[17];
                std::snprintf(hex, sizeof hex, "%016llx",
                              static_cast<unsigned long long>(terrain->StateHash()));
                report["terrain_hash"] = hex;
            }
        }
    }
    text = report.dump();
    return text.c_str();
}
#endif

std::unique_ptr<WindowGame> WindowGame::Create(const WindowGameSettings& settings,
                                               std::string& error) {
    std::unique_ptr<WindowGame> game(new WindowGame());
    if (!settings.demoView) {
        // Every designer value first: a broken data file stops the start before a window opens.
        game->_sceneData = game::GameSceneData::Load(settings.assetsDir, error);
        if (!game->_sceneData) {
            return nullptr;
        }
        engine::PhysicsLayers::SetActive(game->_sceneData->physicsLayers);
    }
    GameViewSettings viewSettings;
    viewSettings.window = settings.window;
    viewSettings.renderer = settings.renderer;
    game->_view = GameView::Create(viewSettings, error);
    if (!game->_view) {
        return nullptr;
    }
    game->_graphics = std::make_unique<GraphicsBridge>(game->_view->renderer());
    EngineSystemsSettings systemSettings;
    systemSettings.audio.silent = settings.silent;
    systemSettings.ui.screenSize = {static_cast<float>(engine::Screen::width()),
                                    static_cast<float>(engine::Screen::height())};
    game->_systems = std::make_unique<EngineSystems>(systemSettings);
    game->_view->SetUi(&game->_systems->ui());
    game->_ground = std::make_unique<engine::TerrainRenderer>();

    game->_session = std::make_unique<game::GameSession>(
        game::GameSessionSettings{settings.dataDir, settings.assetsDir});
    for (const std::string& note : game->_session->startNotes()) {
        std::fprintf(stderr, "orevein: %s\n", note.c_str());
    }
    game->_developerTools = settings.developerTools;
    if (settings.deviceNetwork) {
        // The session ends by installing none.
        engine::Services::InstallNetwork(&game->_network);
    }
    if (!settings.demoView) {
        Options adOptions;
        adOptions.ads = settings.ads == "sim" ? "sim" : "off";
        adOptions.adsFill = settings.adsFill;
        AdSetup ads = MakeAdSetup(adOptions, false, settings.assetsDir, *game->_session);
        if (ads.failed) {
            error = ads.error;
            return nullptr;
        }
        game->_ads = std::move(ads.services);
    }
    engine::Runtime& runtime = game->_session->runtime();
    game->_systems->Attach(runtime);
    if (!settings.recordPath.empty()) {
        game->_recordPath = settings.recordPath;
        game->_recorder = std::make_unique<InputRecorder>(RecordingHeader{
            .startHash = SaveHash(game->_session->store()),
            .window = true,
            .bot = {},
            .ads = game->_ads ? "sim" : "off",
            .adsFill = settings.adsFill,
            .language = game::LanguageSetup::DeviceLanguage(),
            .dev = settings.developerTools,
        });
        game->_systems->input().SetTap(game->_recorder.get());
    }
    game->_controls = std::make_unique<ControlModes>(game->_systems->input());
    runtime.AddSystem(*game->_controls);
    // The player's movement reads the joystick and touch look, or the keys and the mouse.
    WindowGame* self = game.get();
    game->_controls->changed.Subscribe([self](bool keyboardAndMouse) {
        if (self->_objects.movement != nullptr) {
            self->_objects.movement->SetUseMobile(!keyboardAndMouse);
        }
    });
    // Last: it draws what every other system left for the frame.
    game->_view->Attach(runtime);
    game->_view->renderer().AddSource(*game->_ground);
    game->_loop = std::make_unique<engine::FrameLoop>(runtime, &game->_view->window(),
                                                      &game->_systems->input());
    game->_loop->frameEnded.Subscribe([self](double) { self->AdoptPlayer(); });
    const bool built =
        settings.demoView ? game->BuildDemo(*settings.demoView, error) : game->BuildGame();
    if (!built) {
        return nullptr;
    }
    return game;
}

bool WindowGame::BuildGame() {
    game::GameSceneServices services;
    services.jobs = &_session->jobs();
    services.save = &_session->store();
    services.terrainRender = _ground.get();
    services.developerTools = _developerTools;
    services.fixedHandOver = _recorder != nullptr;
    game::StartupSceneSettings startup;
    if (_ads) {
        _ads->Wire(startup);
        _ads->Wire(services);
        startup.drawAds = true; // the player sees the ads and the consent form
    }
    // The start-up scene loads the game scene under its loading screen, over some frames.
    _session->runtime().scenes().LoadScene(
        game::StartupScene(game::GameScene(*_sceneData, services, &_objects), startup));
    return true;
}

bool WindowGame::BuildDemo(engine::demo::DemoView view, std::string& error) {
    engine::Scene& scene = _session->runtime().scenes().LoadScene({"Demo", {}});
    _demo = engine::demo::DemoWorld::Build(scene, view, error);
    if (!_demo) {
        return false;
    }
    _view->renderer().AddSource(_demo->ground());
    if (_demo->camera != nullptr) {
        _demo->camera->gameObject().AddComponent<DemoFlyCamera>();
    }
    return true;
}

// Does its work once, at the first frame end that finds a camera. With the demo world the camera
// stays null, so each call returns early.
void WindowGame::AdoptPlayer() {
    if (_playerAdopted || _objects.camera == nullptr) {
        return;
    }
    _playerAdopted = true;
    _objects.camera->gameObject().tag = "MainCamera";
    if (_objects.movement != nullptr) {
        // The window owns Tab and Escape (its own UI hears them too); the movement follows.
        _objects.movement->m_modeKeys = false;
        _objects.movement->SetUseMobile(_controls->mode() == ControlMode::TOUCH);
    }
}

WindowGame::~WindowGame() {
    if (_session) {
        (void)Quit();
    }
    if (_recorder && _systems) {
        _systems->input().SetTap(nullptr);
    }
    if (_view) {
        if (_demo) {
            _view->renderer().RemoveSource(_demo->ground());
        }
        if (_ground) {
            _view->renderer().RemoveSource(*_ground);
        }
    }
    _demo.reset();
    _loop.reset();
    if (_session) {
        if (_controls) {
            _session->runtime().RemoveSystem(*_controls);
        }
        if (_view) {
            _view->Detach();
        }
        if (_systems) {
            _systems->Detach();
        }
    }
    _controls.reset();
    // The ad services post their answers through the session's service queue: they go
    // first, as in a headless run.
    _ads.reset();
    // The scene's objects end with the session's runtime, while the GL context, the UI,
    // the audio system and the ground's meshes still stand.
    _session.reset();
    _ground.reset();
    _systems.reset();
    _view.reset();
}

long WindowGame::Run(engine::FrameLoopSettings settings) {
    settings.sendQuit = false; // Quit() tells the game, once
    const long frames = _loop->Run(settings);
    if (_loop->quitRequested()) {
        (void)Quit();
    }
    return frames;
}

bool WindowGame::Quit() {
    if (_quit) {
        return true;
    }
    _quit = true;
    _session->Quit();
    if (!_recorder) {
        return true;
    }
    std::string error;
    if (!_recorder->Save(_recordPath, error)) {
        std::fprintf(stderr, "orevein: --record: %s\n", error.c_str());
        return false;
    }
    std::optional<engine::Vec3> player;
    if (const game::CharacterMovement* movement = game::CharacterMovement::m_instance) {
        player = movement->transform().position();
    }
    std::printf("orevein: recorded %llu frames to %s (state_hash %016llx)\n",
                static_cast<unsigned long long>(_recorder->frames()), _recordPath.c_str(),
                static_cast<unsigned long long>(StateHash(_session->store(), player)));
    return true;
}

int RunWindow(const Options& options, const std::filesystem::path& dataDir,
              const std::filesystem::path& assetsDir) {
    WindowGameSettings settings;
    settings.dataDir = dataDir;
    settings.assetsDir = assetsDir;
    settings.developerTools = DeveloperTools(options);
    settings.ads = options.ads.empty() ? "sim" : options.ads; // a player's window has ads
    settings.adsFill = options.adsFill;
    settings.recordPath = options.recordPath;
    if (!options.recordPath.empty()) {
        // A replay has no device to ask: the recorded game plays always online.
        settings.deviceNetwork = false;
    }
    std::string error;
    auto game = WindowGame::Create(settings, error);
    if (!game) {
        std::fprintf(stderr, "orevein: %s\n", error.c_str());
        return 1;
    }
    std::printf("orevein: the mouse is a finger; Tab switches to keyboard and mouse (Escape lets "
                "the mouse go)\n");
    engine::FrameLoopSettings loop;
    loop.runFrames = options.frames.value_or(0);
    loop.runSeconds = options.seconds.value_or(0.0);
#if defined(__EMSCRIPTEN__)
    loop.sendQuit = false; // Quit() tells the game, once
    g_browserGame = std::move(game);
    g_browserGame->loop().Begin(loop);
    emscripten_set_main_loop_arg(BrowserFrame, nullptr, 0, 0);
    return 0;
#endif
    const long frames = game->Run(loop);
    if (!game->Quit()) {
        return 1;
    }
    const double seconds = game->loop().secondsRun();
    std::printf("orevein: played %ld frames in %.1f s (%.1f frames per second)\n", frames, seconds,
                seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0);
    return 0;
}

} // namespace app
