#pragma once
// The real game in a test: the shipped data from data/, a game session with its save in
// memory, the engine systems the game registers (input fed by HeadlessInput, the UI with its
// input pump, silent audio, animation, physics), the start-up scene loading the game scene
// under its loading screen, and frames on a fixed 60 Hz step. With `draw`, also the game's
// view in a hidden window: the renderer's 3D pass over the ground and the UI drawn over it.
//
//   testsupport::GameSceneRun run;
//   run.data.layout.respawnPoint = ...;   // designer values may be changed before Start
//   run.Start();
//   ASSERT_TRUE(run.UntilGameScene());
//   run.Frames(10);                        // made.* now points into the running scene
#include "app/EngineSystems.h"
#include "app/GameView.h"
#include "engine/platform/HeadlessInput.h"
#include "engine/render/TerrainRenderer.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneData.h"
#include "game/scenes/GameSession.h"
#include "game/scenes/StartupScene.h"

#include <memory>
#include <string>

namespace testsupport {

struct GameSceneRunSettings {
    bool fonts = false; // the UI loads its fonts and shapes text (a drawn run always does)
    bool draw = false;  // the game's view in a hidden window (needs a display: xvfb-run)
    // The ground's texture and shadow map sizes when drawn (pixels): small, since the
    // software renderer of the test machines is slow and the looks are not what is tested.
    int groundTextureSize = 64;
    int shadowMapSize = 512;
    int windowWidth = 270; // points: a quarter of the phone-shaped window's area is plenty
    int windowHeight = 480;
};

class GameSceneRun {
public:
    static constexpr double STEP = 1.0 / 60.0;

    // Loads the data; with `draw`, opens the window first. Check error() before Start.
    explicit GameSceneRun(const GameSceneRunSettings& settings = {});
    ~GameSceneRun();
    GameSceneRun(const GameSceneRun&) = delete;
    GameSceneRun& operator=(const GameSceneRun&) = delete;

    // Empty when the data loaded (and the view opened).
    [[nodiscard]] const std::string& error() const { return _error; }

    // Loads the start-up scene with the game scene under it; again for a second game on the
    // same save (after the caller has ended the first).
    void Start();
    // Steps until the game scene is the active one; false after `maxFrames`.
    [[nodiscard]] bool UntilGameScene(int maxFrames = 600);
    // UntilGameScene, a few frames, every queued edit of the ground applied and meshed (so
    // that it is solid everywhere) and a few frames more; false with error() set otherwise.
    [[nodiscard]] bool StartAndSettle();
    void Frames(int n);
    void Seconds(double seconds);

    [[nodiscard]] game::GameSession& session() { return *_session; }
    [[nodiscard]] engine::Runtime& runtime() { return _session->runtime(); }
    [[nodiscard]] app::EngineSystems& systems() { return *_systems; }
    [[nodiscard]] engine::HeadlessInput& input() { return *_input; }
    // Null unless drawn.
    [[nodiscard]] app::GameView* view() { return _view.get(); }

    game::GameSceneData data;
    // The settings popup's "DEV" button and the cheat popup (a development build or --dev).
    bool developerTools = false;
    game::GameSceneObjects made;
    game::StartupObjects startup;

private:
    // Declaration order is the order of making (as the window game makes them); the
    // reverse, of ending.
    std::string _error;
    std::unique_ptr<app::GameView> _view;
    std::unique_ptr<app::EngineSystems> _systems;
    std::unique_ptr<engine::TerrainRenderer> _ground;
    std::unique_ptr<game::GameSession> _session;
    std::unique_ptr<engine::HeadlessInput> _input;
};

} // namespace testsupport
