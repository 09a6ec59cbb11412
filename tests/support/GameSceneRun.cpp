/*
 * Builds a whole game around one session and steps it by hand at a fixed rate. The constructor
 * loads the data and wires view, systems, ground and session together; Start hands the scenes
 * pointers to this object's members, which they fill as they load, and the stepping methods then
 * drive the session. Physics layers are global state, set from the data on construction and put
 * back to defaults on destruction.
 */
#include "support/GameSceneRun.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Screen.h"
#include "engine/terrain/Terrain.h"
#include "game/scenes/TerrainHost.h"

#include <filesystem>

namespace testsupport {

GameSceneRun::GameSceneRun(const GameSceneRunSettings& settings) {
    const std::filesystem::path assets = std::filesystem::path(OREVEIN_TEST_SOURCE_DIR) / "data";
    if (auto loaded = game::GameSceneData::Load(assets, _error)) {
        data = std::move(*loaded);
    }
    engine::PhysicsLayers::SetActive(data.physicsLayers);
    app::EngineSystemsSettings systemSettings;
    systemSettings.audio.silent = true;
    systemSettings.ui.loadFonts = settings.fonts || settings.draw;
    if (settings.draw) {
        app::GameViewSettings viewSettings;
        viewSettings.window.hidden = true;
        viewSettings.window.width = settings.windowWidth;
        viewSettings.window.height = settings.windowHeight;
        viewSettings.renderer.groundTextureSize = settings.groundTextureSize;
        viewSettings.renderer.shadowMapSize = settings.shadowMapSize;
        std::string viewError;
        _view = app::GameView::Create(viewSettings, viewError);
        if (!_view) {
            // Appended, not assigned, so a data error found earlier is still reported beside the
            // view's.
            _error += viewError;
        }
        systemSettings.ui.screenSize = {static_cast<float>(engine::Screen::width()),
                                        static_cast<float>(engine::Screen::height())};
    }
    _systems = std::make_unique<app::EngineSystems>(systemSettings);
    _ground = std::make_unique<engine::TerrainRenderer>();
    _session = std::make_unique<game::GameSession>(game::GameSessionSettings{{}, assets});
    _systems->Attach(_session->runtime());
    _input = std::make_unique<engine::HeadlessInput>(_systems->input());
    if (_view) {
        _view->SetUi(&_systems->ui());
        _view->Attach(_session->runtime()); // last: it draws what the others left
        _view->renderer().AddSource(*_ground);
    }
}

GameSceneRun::~GameSceneRun() {
    // The order matters from here on: the game quits while everything is still attached, then the
    // view and the systems leave the runtime, which belongs to the session and ends with it.
    _session->Quit();
    if (_view) {
        _view->renderer().RemoveSource(*_ground);
        _view->Detach();
    }
    _systems->Detach();
    // The scene's objects end with the session, while the GL context, the UI and the
    // ground's meshes still stand.
    _input.reset();
    _session.reset();
    _ground.reset();
    _systems.reset();
    _view.reset();
    engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
}

// Changes to data and developerTools have to be made before this call, which passes them on. The
// scenes write into made and startup, so this object must outlive them.
void GameSceneRun::Start() {
    game::GameSceneServices services;
    services.jobs = &_session->jobs();
    services.save = &_session->store();
    services.terrainRender = _view ? _ground.get() : nullptr;
    services.developerTools = developerTools;
    runtime().scenes().LoadScene(
        game::StartupScene(game::GameScene(data, services, &made), {}, &startup));
}

bool GameSceneRun::UntilGameScene(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (runtime().scenes().activeScene().name() == "Game") {
            return true;
        }
        _session->Step(STEP);
    }
    // The loop looks before each step, so the last step's result is still unchecked here; with
    // 600, the scene may become active on the 600th step and count.
    return runtime().scenes().activeScene().name() == "Game";
}

bool GameSceneRun::StartAndSettle() {
    Start();
    if (!UntilGameScene()) {
        _error = "the game scene did not become the active one";
        return false;
    }
    Frames(2);
    if (made.terrain == nullptr || made.terrain->terrain() == nullptr) {
        _error = "no ground: " + (made.terrain != nullptr ? made.terrain->error() : "");
        return false;
    }
    if (!made.terrain->terrain()->ProcessUntilIdle()) {
        _error = "the ground's edits did not finish";
        return false;
    }
    Frames(2);
    return true;
}

void GameSceneRun::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        _session->Step(STEP);
    }
}

void GameSceneRun::Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame, since a quotient just under a whole number would
    // otherwise lose one: 0.1 s is 6 frames even if the division gives 5.999.
    Frames(static_cast<int>(seconds / STEP + 0.5));
}

} // namespace testsupport
