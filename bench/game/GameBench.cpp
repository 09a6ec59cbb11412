// Runs the loop bot in one headless game process for ten simulated minutes (two with
// --quick, forty-five with --long) on a fresh save and prints, as JSON: the main-thread cost
// of one frame (p50, p99) as a fraction of a 60 Hz frame, the process's peak resident memory
// and the save's size. Per five-minute window it also prints p50 and p99 and the game scene's
// object count, and fits p50 against the object count by least squares: a frame whose cost
// does not grow with play has a slope near zero.
// Except with --long, runs of the same length on other fresh saves hand the ground's work
// over as soon as ready (--hand-over quick) instead of on fixed frames, for what determinism
// costs the main thread: three pairs, fixed and quick in turn so that the machine's other load
// falls on both alike; `fixed_hand_over_p99_ratio` is the median of the pairs' fixed p99 over
// quick p99 of the frames' wall time, `fixed_hand_over_cpu_p99_ratio` the same of the main
// thread's CPU time.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double FRAME_MS = 1000.0 / 60.0;
constexpr long WINDOW_FRAMES = 5 * 60 * 60; // the game's report windows: five minutes at 60 Hz

double DirectoryMegabytes(const fs::path& dir) {
    std::uintmax_t bytes = 0;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec)) {
            bytes += entry.file_size(ec);
        }
    }
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// One headless run of the loop bot on a fresh save in `dir`; its report, or null.
nlohmann::json RunLoop(const fs::path& dir, int seconds, const char* handOver) {
    fs::create_directories(dir);
    const fs::path reportPath = dir / "report.json";
    const std::string cmd = std::string(OREVEIN_BIN_DIR) +
                            "/orevein --headless --bot loop --seconds " + std::to_string(seconds) +
                            " --hand-over " + handOver + " --data-dir " + (dir / "save").string() +
                            " --report " + reportPath.string() + " > " +
                            (dir / "log.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    if (status != 0) {
        std::fprintf(stderr, "game_bench: the game run failed (%d); see %s\n", status,
                     (dir / "log.txt").c_str());
        return nullptr;
    }
    std::ifstream in(reportPath);
    auto report = nlohmann::json::parse(in, nullptr, false);
    if (!report.is_object()) {
        std::fprintf(stderr, "game_bench: unreadable report %s\n", reportPath.c_str());
        return nullptr;
    }
    return report;
}

struct Fit {
    bool valid = false; // false when the object count never changed: no slope to fit
    double slope = 0.0;
    double intercept = 0.0;
    double r2 = 0.0;
};

Fit LeastSquares(const std::vector<double>& x, const std::vector<double>& y) {
    Fit fit;
    const auto n = static_cast<double>(x.size());
    if (x.size() < 2) {
        return fit;
    }
    double mx = 0.0;
    double my = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        mx += x[i] / n;
        my += y[i] / n;
    }
    double sxx = 0.0;
    double sxy = 0.0;
    double syy = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
        syy += (y[i] - my) * (y[i] - my);
    }
    if (sxx > 0.0) {
        fit.valid = true;
        fit.slope = sxy / sxx;
        fit.intercept = my - fit.slope * mx;
        fit.r2 = syy > 0.0 ? (sxy * sxy) / (sxx * syy) : 0.0;
    }
    return fit;
}

} // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    if (argc > 2 || (argc == 2 && !quick && !longRun)) {
        std::fprintf(stderr, "usage: game_bench [--quick|--long]\n");
        return 2;
    }
    const int seconds = quick ? 120 : (longRun ? 45 * 60 : 600);
    const fs::path dir =
        fs::temp_directory_path() / ("orevein-game-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path save = dir / "fixed" / "save";
    const nlohmann::json report = RunLoop(dir / "fixed", seconds, "fixed");
    if (report.is_null()) {
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage); // ru_maxrss in kilobytes, the largest child
    nlohmann::json out;
    out["simulated_seconds"] = seconds;
    out["frame_p50_frame_fraction"] = report["frame_ms"]["p50"].get<double>() / FRAME_MS;
    out["frame_p99_frame_fraction"] = report["frame_ms"]["p99"].get<double>() / FRAME_MS;
    out["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    out["save_mb"] = DirectoryMegabytes(save);
    out["sales"] = report["sales"];
    out["depth_reached"] = report["depth_reached"];
    // Only whole windows: a short last one has too few frames for its p99.
    std::vector<double> p50s;
    std::vector<double> p99s;
    std::vector<double> objects;
    for (const auto& w : report["frame_ms"]["windows"]) {
        if (w["frames"].get<long>() < WINDOW_FRAMES) {
            continue;
        }
        p50s.push_back(w["p50_ms"].get<double>() / FRAME_MS);
        p99s.push_back(w["p99_ms"].get<double>() / FRAME_MS);
        objects.push_back(w["objects"].get<double>());
    }
    out["frame_p50_frame_fraction_by_window"] = p50s;
    out["frame_p99_frame_fraction_by_window"] = p99s;
    out["objects_by_window"] = objects;
    std::vector<double> p50Ns;
    for (double f : p50s) {
        p50Ns.push_back(f * FRAME_MS * 1e6);
    }
    // A bot that stopped making progress leaves the count flat; then there is nothing to
    // fit, and null says so rather than a slope of zero that would read as a frame that does
    // not grow.
    const Fit fit = LeastSquares(objects, p50Ns);
    out["frame_p50_ns_per_object"] = fit.valid ? nlohmann::json(fit.slope) : nlohmann::json();
    out["frame_p50_fit_intercept_ms"] =
        fit.valid ? nlohmann::json(fit.intercept * 1e-6) : nlohmann::json();
    out["frame_p50_fit_r2"] = fit.valid ? nlohmann::json(fit.r2) : nlohmann::json();
    if (!longRun) {
        const nlohmann::json asap = RunLoop(dir / "quick", seconds, "quick");
        if (asap.is_null()) {
            return 1;
        }
        const auto p99 = [](const nlohmann::json& r) { return r["frame_ms"]["p99"].get<double>(); };
        const auto cpu99 = [](const nlohmann::json& r) {
            return r["frame_ms"]["main_thread_cpu"]["p99"].get<double>();
        };
        std::vector<double> ratios{p99(report) / p99(asap)};
        std::vector<double> cpuRatios{cpu99(report) / cpu99(asap)};
        for (int pair = 1; pair < 3; ++pair) {
            const std::string n = std::to_string(pair);
            const nlohmann::json fixedAgain = RunLoop(dir / ("fixed" + n), seconds, "fixed");
            const nlohmann::json quickAgain = RunLoop(dir / ("quick" + n), seconds, "quick");
            if (fixedAgain.is_null() || quickAgain.is_null()) {
                return 1;
            }
            ratios.push_back(p99(fixedAgain) / p99(quickAgain));
            cpuRatios.push_back(cpu99(fixedAgain) / cpu99(quickAgain));
        }
        const auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        out["quick_hand_over_frame_p50_frame_fraction"] =
            asap["frame_ms"]["p50"].get<double>() / FRAME_MS;
        out["quick_hand_over_frame_p99_frame_fraction"] =
            asap["frame_ms"]["p99"].get<double>() / FRAME_MS;
        out["fixed_hand_over_p99_ratio"] = median(ratios);
        out["fixed_hand_over_p99_ratios"] = ratios;
        // The main thread's CPU time alone (its work, not its waits): steadier on a loaded machine.
        out["frame_cpu_p99_frame_fraction"] = cpu99(report) / FRAME_MS;
        out["fixed_hand_over_cpu_p99_ratio"] = median(cpuRatios);
        out["fixed_hand_over_cpu_p99_ratios"] = cpuRatios;
    }
    std::printf("%s\n", out.dump(2).c_str());
    fs::remove_all(dir);
    return 0;
}
