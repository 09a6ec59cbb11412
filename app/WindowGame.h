#pragma once
// The game in a window: the engine systems, the window with its renderer and UI overlay,
// the game session with the start-up scene that loads the game scene, run by the real-time
// frame loop. `make play` runs it; the screenshot mode and the tests drive it frame by
// frame on a fixed step. The renderer's demo world can stand in for the game's scenes
// (screenshots of the renderer, tests of the window alone), with a camera that flies.
#include "ControlModes.h"
#include "EngineSystems.h"
#include "GameView.h"
#include "InputRecording.h"
#include "Options.h"
#include "engine/platform/Device.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/demo/DemoScene.h"
#include "game/scenes/AdServices.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneData.h"
#include "game/scenes/GameSession.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace app {

class GraphicsBridge;

struct WindowGameSettings {
    std::filesystem::path dataDir;   // the save folder (empty: the save stays in memory)
    std::filesystem::path assetsDir; // the game's data/ folder
    engine::WindowSettings window;
    engine::RendererSettings renderer;
    bool silent = false; // no sound device even when there is one
    // The game asks the device whether the internet is reachable (false: the session's
    // always-reachable stand-in, as headless runs and tests have it, whatever the machine).
    bool deviceNetwork = true;
    // The developer tools in the game scene (--dev; always on in a development build).
    bool developerTools = false;
    // Advertising: "sim" plays on the simulated ad networks, anything else has none (as the
    // tests and screenshots want); adsFill overrides every format's fill rate.
    std::string ads = "off";
    std::optional<float> adsFill;
    // Set: the renderer's demo world seen from there, instead of the game.
    std::optional<engine::demo::DemoView> demoView;
    // Set: the session's inputs are recorded there (written when the game quits), and the
    // ground is handed over on fixed frames as in a headless run, so the recording replays
    // exactly (--replay).
    std::filesystem::path recordPath;
};

class WindowGame {
public:
    // Null with `error` set when the window, its renderer, the game's data or the scene
    // cannot be made.
    [[nodiscard]] static std::unique_ptr<WindowGame> Create(const WindowGameSettings& settings,
                                                            std::string& error);
    // Quits (once) and takes everything down in order.
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Runs frames until a limit of `settings` or the window is closed; returns the frames run.
    long Run(engine::FrameLoopSettings settings);
    // Tells the game it quits, which saves: once, however often called. A recording is written
    // then; false (saying why on standard error) when it cannot be.
    bool Quit();

    [[nodiscard]] EngineSystems& systems() { return *_systems; }
    [[nodiscard]] GameView& view() { return *_view; }
    [[nodiscard]] game::GameSession& session() { return *_session; }
    [[nodiscard]] engine::FrameLoop& loop() { return *_loop; }
    [[nodiscard]] ControlModes& controls() { return *_controls; }
    // What the game scene's builder has made so far (all null with the demo world).
    [[nodiscard]] const game::GameSceneObjects& gameObjects() const { return _objects; }

private:
    WindowGame() = default;
    [[nodiscard]] bool BuildGame();
    [[nodiscard]] bool BuildDemo(engine::demo::DemoView view, std::string& error);
    // Once the game scene has made the player: its camera becomes the main one, its
    // movement follows the control mode.
    void AdoptPlayer();

    // Declaration order is the order of making; the reverse, of ending. The GL context
    // outlives every GL object, the UI and audio systems outlive the scene's objects, the
    // ground's meshes and the scene data outlive the session's scenes.
    std::unique_ptr<GameView> _view;
    std::unique_ptr<GraphicsBridge> _graphics; // the graphics setting's way to the renderer
    std::unique_ptr<EngineSystems> _systems;
    std::unique_ptr<engine::TerrainRenderer> _ground;
    std::optional<game::GameSceneData> _sceneData;
    game::GameSceneObjects _objects;
    engine::DeviceNetworkStatus _network;
    std::unique_ptr<InputRecorder> _recorder;
    std::filesystem::path _recordPath;
    bool _developerTools = false;
    std::unique_ptr<game::GameSession> _session;
    // Uses the session's service queue; ended before the session (see the destructor).
    std::unique_ptr<game::AdServices> _ads;
    std::unique_ptr<ControlModes> _controls;
    std::unique_ptr<engine::FrameLoop> _loop;
    std::unique_ptr<engine::demo::DemoWorld> _demo;
    bool _playerAdopted = false;
    bool _quit = false;
};

// `orevein` with a display: plays in a window until it is closed (or --frames/--seconds
// of real time have passed). Returns the exit code.
[[nodiscard]] int RunWindow(const Options& options, const std::filesystem::path& dataDir,
                            const std::filesystem::path& assetsDir);

} // namespace app
