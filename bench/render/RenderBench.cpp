// What the renderer sends for the game's real scene, as `orevein --screenshot` builds it, at
// three views: the start (where the player stands once the game is up), a tunnel 12 m down
// and the camp's row of stalls. For each: draw calls, triangles and shadow casters of a
// frame, and frames per second and CPU time per frame over a run of frames drawn. The start
// view is also drawn at each lower shadow quality, to show what the shadows cost; and what
// joining a terrain region again after a dig costs. Prints JSON.
//
// Needs a display; without one it runs itself again under xvfb-run with Mesa's software
// renderer (as `make bench` has it).
#include "app/WindowGame.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSource.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/terrain/Terrain.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameManager.h"
#include "game/state/InitGame.h"
#include "game/ui/BasePopup.h"
#include "game/ui/UIManager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double STEP = 1.0 / 60.0;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
constexpr long TIMED_FRAMES = 30;

struct Run {
    std::unique_ptr<app::WindowGame> game;

    void Frames(long n) { game->Run({.fixedFrameSeconds = STEP, .runFrames = n}); }

    bool Ready() const {
        const game::GameSceneObjects& made = game->gameObjects();
        return game::InitGame::Instance != nullptr &&
               !game::InitGame::Instance->loadingCanvas->activeSelf() &&
               made.uiManager != nullptr && made.uiManager->popupLanguage != nullptr &&
               made.player != nullptr;
    }

    void Pose(const engine::Vec3& at, float yaw, float pitch) {
        const game::GameSceneObjects& made = game->gameObjects();
        auto* controller = made.player->GetComponent<engine::CharacterController>();
        controller->SetEnabled(false);
        made.player->transform().SetPosition(at);
        made.player->transform().SetEulerAngles({0.0f, yaw, 0.0f});
        controller->SetEnabled(true);
        made.camera->SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    }

    bool Tunnel(const engine::Vec3& a, const engine::Vec3& b, float size) {
        engine::terrain::Terrain* ground = game::GameManager::Instance->m_terrainRuntime;
        const int steps = static_cast<int>(glm::length(b - a) / (0.3f * size)) + 1;
        for (int i = 0; i <= steps; ++i) {
            engine::terrain::DigRequest dig;
            dig.m_position = glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps));
            dig.m_opacity = 100.0f;
            dig.m_size = size;
            if (!ground->Dig(std::move(dig))) {
                return false;
            }
        }
        return ground->ProcessUntilIdle();
    }

    // A settled view drawn: the stats of its last frame and the frames per second of the run.
    nlohmann::json Measure() {
        Frames(10); // settle without drawing
        game->view().Attach(game->session().runtime());
        Frames(2); // uploads and first-use costs out of the way
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuSeconds();
        Frames(TIMED_FRAMES);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpuSeconds = ProcessCpuSeconds() - cpuStart;
        const engine::RenderStats& s = game->view().renderer().stats();
        nlohmann::json out;
        out["draw_calls"] = s.drawCalls;
        out["triangles"] = s.triangles;
        out["shadow_casters"] = s.shadowCasters;
        out["shadow_draw_calls"] = s.shadowDrawCalls;
        out["objects_drawn"] = s.objectsDrawn;
        out["fps"] = static_cast<double>(TIMED_FRAMES) / seconds;
        // Every thread's time (the software renderer draws on several): what a frame costs
        // even when other programs share the machine and the wall clock says little.
        out["cpu_ms_per_frame"] = cpuSeconds * 1000.0 / static_cast<double>(TIMED_FRAMES);
        game->view().Detach();
        return out;
    }
};

// What a dig costs the terrain's drawing: one chunk of a full region re-meshed, the region
// joined again. Chunks of 4000 triangles, more than a tunnel's wall gives one.
nlohmann::json RegionRejoin() {
    constexpr int TRIANGLES = 4000;
    constexpr int REPEATS = 50;
    std::vector<engine::Vec3> positions(TRIANGLES * 3);
    std::vector<engine::Vec3> normals(positions.size(), engine::Vec3(0.0f, 1.0f, 0.0f));
    std::vector<engine::TerrainWeights> weights(positions.size(),
                                                engine::TerrainWeights{255, 0, 0, 0, 0, 0, 0, 0});
    std::vector<std::uint32_t> indices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        positions[i] = engine::Vec3(static_cast<float>(i % 97), 0.0f, static_cast<float>(i / 97));
        indices[i] = static_cast<std::uint32_t>(i);
    }
    engine::TerrainRenderer ground;
    for (int i = 0; i < 8; ++i) {
        (void)ground.SetChunk(engine::TerrainRenderer::Key(i & 1, (i >> 1) & 1, i >> 2), positions,
                              normals, weights, indices);
    }
    std::vector<engine::DrawRequest> draws;
    ground.CollectDraws(draws);
    double seconds = 0.0;
    for (int r = 0; r < REPEATS; ++r) {
        (void)ground.SetChunk(engine::TerrainRenderer::Key(0, 0, 0), positions, normals, weights,
                              indices);
        draws.clear();
        const auto start = std::chrono::steady_clock::now();
        ground.CollectDraws(draws);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    nlohmann::json out;
    out["chunks"] = 8;
    out["triangles_per_chunk"] = TRIANGLES;
    out["rejoin_ms"] = seconds * 1000.0 / REPEATS;
    return out;
}

std::unique_ptr<app::WindowGame> StartGame(const fs::path& save, engine::ShadowQuality shadows,
                                           std::string& error) {
    app::WindowGameSettings settings;
    settings.dataDir = save;
    settings.assetsDir = OREVEIN_ASSETS_DIR;
    settings.silent = true;
    settings.deviceNetwork = false;
    settings.renderer.shadowQuality = shadows;
    auto game = app::WindowGame::Create(settings, error);
    if (!game) {
        return nullptr;
    }
    game->view().Detach(); // only measured frames are drawn
    game->session().store().SetInt("done_tutor", 1);
    game->session().store().SetInt("done_energy", 1);
    return game;
}

bool BringUp(Run& run) {
    for (int i = 0; i < 1500 && !run.Ready(); ++i) {
        run.Frames(1);
    }
    if (!run.Ready()) {
        return false;
    }
    run.game->gameObjects().uiManager->popupLanguage->Hide();
    run.Frames(40);
    return true;
}

int ReRunUnderXvfb(char** argv) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string self = fs::canonical("/proc/self/exe").string();
    std::string cmd = "xvfb-run -a -s \"-screen 0 1280x1024x24\" '" + self + "'";
    for (char** a = argv + 1; *a != nullptr; ++a) {
        cmd += " '" + std::string(*a) + "'";
    }
    const int status = std::system(cmd.c_str());
    return status == 0 ? 0 : 1;
}

} // namespace

int main(int, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        return ReRunUnderXvfb(argv);
    }
    spdlog::set_level(spdlog::level::warn); // the JSON alone on the output
    const fs::path dir =
        fs::temp_directory_path() / ("orevein-render-bench-" + std::to_string(getpid()));
    nlohmann::json out;
    std::string error;
    {
        Run run;
        run.game = StartGame(dir / "save", engine::RendererSettings{}.shadowQuality, error);
        if (!run.game || !BringUp(run)) {
            std::fprintf(stderr, "render_bench: the game did not come up: %s\n", error.c_str());
            return 1;
        }
        out["start"] = run.Measure();
        const engine::Vec3 from{4.0f, -12.0f, 4.0f};
        if (!run.Tunnel(from, from + engine::Vec3{0.0f, 0.0f, 8.0f}, 3.0f)) {
            std::fprintf(stderr, "render_bench: the tunnel could not be dug\n");
            return 1;
        }
        run.Pose(from + engine::Vec3{0.0f, -1.1f, 0.0f}, 0.0f, 10.0f);
        out["tunnel"] = run.Measure();
        run.Pose({5.0f, 0.3f, 1.0f}, 118.0f, 9.0f);
        out["camp"] = run.Measure();
    }
    for (const auto& [name, quality] : {std::pair{"medium", engine::ShadowQuality::MEDIUM},
                                        std::pair{"low", engine::ShadowQuality::LOW},
                                        std::pair{"off", engine::ShadowQuality::OFF}}) {
        fs::remove_all(dir);
        Run run;
        run.game = StartGame(dir / "save", quality, error);
        if (!run.game || !BringUp(run)) {
            std::fprintf(stderr, "render_bench: the game did not come up: %s\n", error.c_str());
            return 1;
        }
        out[std::string("start_shadows_") + name] = run.Measure();
    }
    fs::remove_all(dir);
    out["terrain_region_rejoin"] = RegionRejoin();
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}
