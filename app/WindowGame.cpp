#include "WindowGame.h"

#include "DemoFlyCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/TerrainRenderer.h"
#include "game/player/CharacterMovement.h"

#include <cstdio>

namespace app {

std::unique_ptr<WindowGame> WindowGame::Create(const WindowGameSettings& settings,
                                               std::string& error) {
    std::unique_ptr<WindowGame> game(new WindowGame());
    GameViewSettings viewSettings;
    viewSettings.window = settings.window;
    viewSettings.renderer = settings.renderer;
    game->_view = GameView::Create(viewSettings, error);
    if (!game->_view) {
        return nullptr;
    }
    EngineSystemsSettings systemSettings;
    systemSettings.audio.silent = settings.silent;
    systemSettings.ui.screenSize = {static_cast<float>(engine::Screen::width()),
                                    static_cast<float>(engine::Screen::height())};
    game->_systems = std::make_unique<EngineSystems>(systemSettings);
    game->_view->SetUi(&game->_systems->ui());

    game->_session = std::make_unique<game::GameSession>(
        game::GameSessionSettings{settings.dataDir, settings.assetsDir});
    for (const std::string& note : game->_session->startNotes()) {
        std::fprintf(stderr, "orevein: %s\n", note.c_str());
    }
    engine::Runtime& runtime = game->_session->runtime();
    game->_systems->Attach(runtime);
    game->_controls = std::make_unique<ControlModes>(game->_systems->input());
    runtime.AddSystem(*game->_controls);
    // The player's movement reads the joystick and touch look, or the keys and the mouse.
    game->_controls->changed.Subscribe([](bool keyboardAndMouse) {
        if (game::CharacterMovement::m_instance != nullptr) {
            game::CharacterMovement::m_instance->m_useMobile = !keyboardAndMouse;
        }
    });
    // Last: it draws what every other system left for the frame.
    game->_view->Attach(runtime);
    game->_loop = std::make_unique<engine::FrameLoop>(runtime, &game->_view->window(),
                                                      &game->_systems->input());
    if (!game->BuildScene(settings, error)) {
        return nullptr;
    }
    return game;
}

bool WindowGame::BuildScene(const WindowGameSettings& settings, std::string& error) {
    engine::Scene& scene = _session->runtime().scenes().LoadScene({"Demo", {}});
    _demo = engine::demo::DemoWorld::Build(scene, settings.demoView, error);
    if (!_demo) {
        return false;
    }
    _view->renderer().AddSource(_demo->ground());
    if (_demo->camera != nullptr) {
        _demo->camera->gameObject().AddComponent<DemoFlyCamera>();
    }
    return true;
}

WindowGame::~WindowGame() {
    if (_session) {
        Quit();
    }
    if (_demo && _view) {
        _view->renderer().RemoveSource(_demo->ground());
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
    // The scene's objects end with the session's runtime, while the GL context, the UI and
    // the audio system still stand.
    _session.reset();
    _systems.reset();
    _view.reset();
}

long WindowGame::Run(engine::FrameLoopSettings settings) {
    settings.sendQuit = false; // Quit() tells the game, once
    const long frames = _loop->Run(settings);
    if (_loop->quitRequested()) {
        Quit();
    }
    return frames;
}

void WindowGame::Quit() {
    if (!_quit) {
        _quit = true;
        _session->Quit();
    }
}

int RunWindow(const Options& options, const std::filesystem::path& dataDir,
              const std::filesystem::path& assetsDir) {
    WindowGameSettings settings;
    settings.dataDir = dataDir;
    settings.assetsDir = assetsDir;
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
    const long frames = game->Run(loop);
    game->Quit();
    const double seconds = game->loop().secondsRun();
    std::printf("orevein: played %ld frames in %.1f s (%.1f frames per second)\n", frames, seconds,
                seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0);
    return 0;
}

} // namespace app
