#pragma once
// Command-line options of the orevein program.
#include <optional>
#include <string>

namespace app {

// The longest run the command line takes: one week of game time, at the fixed step of the
// headless run (60 frames a second).
inline constexpr double MAX_RUN_SECONDS = 7.0 * 24.0 * 3600.0;
inline constexpr long MAX_RUN_FRAMES = static_cast<long>(MAX_RUN_SECONDS) * 60;

struct Options {
    bool headless = false;
    std::optional<long> frames;    // stop after this many frames
    std::optional<double> seconds; // stop after this much game time
    std::string dataDir;           // empty: the default data directory
    std::string reportPath;        // JSON report written when the run ends
    std::string bot;               // scripted player
    std::string screenshotPath;
    std::string view; // screenshot camera: surface, tunnel or lamp
    std::string
        language; // first-launch language: a library name ("German"), empty for the system's
    bool checkText = false;
    bool printSaves = false; // headless: a line on standard output after each save
    bool dev = false;        // the developer tools (cheat popup), as a development build has them
    // "sim": advertising on the simulated networks; "off": nothing ever loads. Empty: the
    // mode's default (sim in a window, off headless).
    std::string ads;
    std::optional<float> adsFill; // overrides every format's fill rate (0..1)
    int workers = 0;              // worker threads; 0: all (the hardware threads - 1)
    std::string recordPath;       // the run's inputs written here when it ends
    std::string replayPath;       // headless: plays this recording instead of a bot
    // Headless: "fixed" (the default, deterministic) or "quick" (the window's hand-over of
    // the ground's work, for measuring what the fixed one costs).
    std::string handOver = "fixed";
};

// Whether the developer tools are built: in a development build (Debug), or with --dev.
[[nodiscard]] bool DeveloperTools(const Options& options);

// Parses argv; on bad input (an unknown option, a value out of range or not finite, an empty
// folder, bot or file name, a report file that cannot be written, --view without
// --screenshot) prints one line and returns the exit code to use, 2.
[[nodiscard]] std::optional<int> ParseOptions(int argc, char** argv, Options& options);

} // namespace app
