#pragma once
// The real game in a window, drawn only on the frames a test looks at: made with the test
// data and small textures (full-size ones and software anisotropy when
// OREVEIN_SCREENSHOT_DIR is set, whose frames are then kept there for the documentation),
// run past its loading screen, with the lessons done and the language list closed.
#include "app/WindowGame.h"
#include "engine/core/Math.h"
#include "engine/image/Image.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace engine::terrain {
class Terrain;
}
namespace game {
struct GameSceneObjects;
}

namespace testsupport {

class GameWindowRender : public ::testing::Test {
protected:
    static constexpr double STEP = 1.0 / 60.0; // seconds of one game frame

    // `label` names the test's save folder.
    explicit GameWindowRender(std::string_view label) : dataDir(label) {}

    void SetUp() override;
    void TearDown() override;

    // What the test needs built besides the player and the UI before it starts.
    [[nodiscard]] virtual bool SceneReady(const game::GameSceneObjects& made) const;
    // Runs once the game is up and has settled (a test's own asserts on what it was given).
    virtual void GameUp() {}

    void Frames(long n);
    // The player's feet at `at`, turned to `yaw`, looking `pitch` degrees down.
    void Pose(const engine::Vec3& at, float yaw, float pitch);
    // Draws one frame and loads it back; with `keep`, also into the documentation.
    engine::Image Shot(const std::string& name, bool keep = true);
    // The HUD off or on: measures of the world's light leave it out.
    void ShowHud(bool shown);

    bool newPlayer = false; // true: the first launch, tutorial and language list and all
    TempDir dataDir;
    const char* docs = nullptr;
    std::unique_ptr<app::WindowGame> game;
    engine::terrain::Terrain* ground = nullptr;

private:
    [[nodiscard]] bool Ready() const;
};

} // namespace testsupport
