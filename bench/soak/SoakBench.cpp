// soak_bench [seconds]: the built game, headless, played by the loop bot for that many real
// seconds (default one hour), with its resident memory sampled every few seconds. Memory
// must stay flat: the last tenth of a game may hold at most 10 % more than the level reached
// after its warm-up (the first tenth, when the world, the pools and the caches fill).
// Headless play runs far faster than real time and a game stops after a week of game time
// (the command line's limit), so a long soak plays several games one after the other on the
// same save, each judged on its own. Prints each game's summary and the progress the bot
// made (its last save line), and exits 1 when memory grew or a game failed.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double LONGEST_SAMPLE_SECONDS = 5.0;
double g_sampleSeconds = LONGEST_SAMPLE_SECONDS; // shorter for a short soak
constexpr double ALLOWED_GROWTH = 0.10;

long ResidentKilobytes(pid_t pid) {
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

struct Sample {
    double seconds;
    long kilobytes;
};

long MaxOf(const std::vector<Sample>& samples, double from, double to) {
    long most = 0;
    for (const Sample& s : samples) {
        if (s.seconds >= from && s.seconds <= to) {
            most = std::max(most, s.kilobytes);
        }
    }
    return most;
}

struct Leg {
    std::vector<Sample> samples;
    std::string lastSave;
    int saveLines = 0;
    bool exitedCleanly = false; // played its week of game time to the end
};

// One game on the save in `folder` until it ends or `until` comes.
Leg Play(const fs::path& game, const fs::path& folder, Clock::time_point start,
         Clock::time_point until) {
    Leg leg;
    int out[2];
    if (pipe(out) != 0) {
        return leg;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // The game's log is not the soak's output.
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) {
            dup2(quiet, STDERR_FILENO);
            close(quiet);
        }
        const std::string data = (folder / "save").string();
        execl(game.c_str(), game.c_str(), "--headless", "--bot", "loop", "--seconds", "604800",
              "--data-dir", data.c_str(), "--print-saves", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string pending;
    auto nextSample = Clock::now();
    bool ended = false;
    while (!ended && Clock::now() < until) {
        if (Clock::now() >= nextSample) {
            const long kb = ResidentKilobytes(pid);
            if (kb > 0) {
                leg.samples.push_back(
                    {std::chrono::duration<double>(Clock::now() - start).count(), kb});
            }
            nextSample += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(g_sampleSeconds));
        }
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 200) > 0) {
            char buffer[4096];
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) {
                ended = true;
                break;
            }
            pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, nl);
                pending.erase(0, nl + 1);
                if (line.starts_with("saved ")) {
                    leg.lastSave = line;
                    ++leg.saveLines;
                }
            }
        }
    }
    if (!ended) {
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    leg.exitedCleanly = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return leg;
}

} // namespace

int main(int argc, char** argv) {
    const double duration = argc > 1 ? std::atof(argv[1]) : 3600.0;
    if (!(duration >= 10.0)) {
        std::fprintf(stderr, "usage: soak_bench [seconds, at least 10; default 3600]\n");
        return 2;
    }
    const fs::path game = fs::canonical("/proc/self/exe").parent_path() / "orevein";
    const fs::path folder = fs::temp_directory_path() / fmt::format("orevein-soak-{}", getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);

    g_sampleSeconds = std::min(LONGEST_SAMPLE_SECONDS, duration / 40.0);
    const auto start = Clock::now();
    const auto until = start + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(duration));
    bool ok = true;
    for (int n = 1; Clock::now() < until; ++n) {
        const Leg leg = Play(game, folder, start, until);
        const bool finished = Clock::now() < until; // the game ended before the soak did
        if (leg.samples.size() < 4 || leg.saveLines == 0 || (finished && !leg.exitedCleanly)) {
            std::printf("soak game %d: failed (%zu samples, %d save lines, %s)\n", n,
                        leg.samples.size(), leg.saveLines,
                        finished ? "ended on its own" : "still running at the end");
            ok = false;
            break;
        }
        const double from = leg.samples.front().seconds;
        const double to = leg.samples.back().seconds;
        // The first sample is the start-up; each window holds at least two samples.
        const double tenth = std::max((to - from) / 10.0, 2.0 * g_sampleSeconds);
        const long warm = MaxOf(leg.samples, leg.samples[1].seconds, from + tenth);
        const long late = MaxOf(leg.samples, to - tenth, to);
        const long most = MaxOf(leg.samples, from, to);
        const double growth =
            warm > 0 ? static_cast<double>(late - warm) / static_cast<double>(warm) : 0.0;
        std::printf("soak game %d: %.0f s of real time%s, %zu samples; resident memory after "
                    "the warm-up %ld KiB, in the last tenth %ld KiB (%+.1f %%, allowed %+.0f %%), "
                    "highest %ld KiB\n",
                    n, to - from, leg.exitedCleanly ? " (its week of game time played out)" : "",
                    leg.samples.size(), warm, late, growth * 100.0, ALLOWED_GROWTH * 100.0, most);
        std::printf("soak game %d: %d save lines; the last: %s\n", n, leg.saveLines,
                    leg.lastSave.c_str());
        ok = ok && growth <= ALLOWED_GROWTH;
    }
    fs::remove_all(folder);
    return ok ? 0 : 1;
}
