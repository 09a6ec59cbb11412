#include "HeadlessRun.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "FrameStats.h"
#include "engine/core/Runtime.h"
#include "game/scenes/GameSession.h"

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

} // namespace

int RunHeadless(const Options& options, const std::filesystem::path& dataDir,
                const std::filesystem::path& assetsDir) {
    long frames = DEFAULT_FRAMES;
    if (options.frames) {
        frames = *options.frames;
    } else if (options.seconds) {
        frames = static_cast<long>(std::ceil(*options.seconds / FIXED_STEP - 1e-9));
    }

    game::GameSession session({dataDir, assetsDir});
    for (const std::string& note : session.startNotes()) {
        std::fprintf(stderr, "orevein: %s\n", note.c_str());
    }
    engine::Runtime& runtime = session.runtime();
    runtime.scenes().LoadScene({"Game", {}});

    FrameStats stats(static_cast<std::size_t>(frames));
    using Clock = std::chrono::steady_clock;
    for (long i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        runtime.Step(FIXED_STEP);
        stats.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    session.Quit();

    if (options.reportPath.empty()) {
        return 0;
    }
    const FrameSummary s = stats.Summarise();
    nlohmann::json report;
    report["frames"] = stats.count();
    report["seconds"] = engine::Time::timeAsDouble();
    report["frame_ms"] = {{"mean", s.mean}, {"p50", s.p50}, {"p99", s.p99}, {"max", s.max}};
    return WriteReport(options.reportPath, report) ? 0 : 1;
}

} // namespace app
