#pragma once
// Command-line options of the orevein program.
#include <optional>
#include <string>

namespace app {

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
};

// Whether the developer tools are built: in a development build (Debug), or with --dev.
[[nodiscard]] bool DeveloperTools(const Options& options);

// Parses argv; on bad input prints one clear message and returns the exit code to use.
[[nodiscard]] std::optional<int> ParseOptions(int argc, char** argv, Options& options);

} // namespace app
