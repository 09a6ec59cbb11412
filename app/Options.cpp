/*
 * Declares the command line to CLI11, parses it into Options and refuses bad values before the
 * game starts. ParseOptions handles single values, partly through CLI11 validators and partly by
 * hand, then passes the result to CheckCombination for ranges, empty values, options that exclude
 * each other and output files. An empty optional means the program may go on; a number is the exit
 * code to leave with. Refusals go through Refuse, so they share one message format and the code 2.
 */
#include "Options.h"

#include "game/settings/LanguageSetup.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <unistd.h>

// Set by the program's build (app/CMakeLists.txt); anything else that compiles this file
// gets a release build's answer.
#ifndef OREVEIN_DEVELOPMENT_BUILD
#define OREVEIN_DEVELOPMENT_BUILD 0
#endif

namespace app {

// The build setting is fixed when this file is compiled, so --dev can turn the tools on but
// nothing on the command line turns them off in a development build.
bool DeveloperTools(const Options& options) {
    return OREVEIN_DEVELOPMENT_BUILD != 0 || options.dev;
}

namespace {

// Returns the exit code so that a caller can print and leave in one statement; the int converts to
// the optional that the checks return.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "orevein: %s (see --help)\n", message.c_str());
    return 2;
}

// Checked before the run, so that a long run is not lost to a report it cannot write.
std::string ReportFileProblem(const std::string& path) {
    // Standard output has no file or folder to check. An empty result means no problem was found.
    if (path == "-" || path == "/dev/stdout") {
        return {};
    }
    namespace fs = std::filesystem;
    // Passing an error code keeps these filesystem calls from throwing; a failed query counts as
    // "no" and the checks go on.
    std::error_code ec;
    const fs::path file(path);
    if (fs::is_directory(file, ec)) {
        return "it is a folder";
    }
    // An existing file needs only its own write permission, while a new one depends on its folder,
    // checked below. Nothing is created or truncated here.
    if (fs::exists(file, ec)) {
        return access(file.c_str(), W_OK) == 0 ? std::string() : "the file cannot be written";
    }
    // A bare name such as "run.json" has no parent path, so the current folder is checked for it.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
        return "its folder " + folder.string() + " does not exist";
    }
    // Creating a file takes both write and search permission on the folder.
    return access(folder.c_str(), W_OK | X_OK) == 0 ? std::string()
                                                    : "its folder cannot be written";
}

// The checks CLI11 cannot make on a single value.
std::optional<int> CheckCombination(const CLI::App& cli, const Options& o) {
    // The limit works out to 604800 s * 60 = 36288000 frames. An option that was not given has no
    // value and skips the check.
    if (o.frames && (*o.frames < 1 || *o.frames > MAX_RUN_FRAMES)) {
        return Refuse(fmt::format("--frames: {} is not a number of frames from 1 to {} (one "
                                  "week of game time)",
                                  *o.frames, MAX_RUN_FRAMES));
    }
    // The finite test turns away NaN and infinity, which can both come out of parsing a double.
    if (o.seconds &&
        !(std::isfinite(*o.seconds) && *o.seconds > 0.0 && *o.seconds <= MAX_RUN_SECONDS)) {
        return Refuse(fmt::format("--seconds: {} is not a number of game seconds above 0 and "
                                  "at most {} (one week)",
                                  *o.seconds, MAX_RUN_SECONDS));
    }
    // Each option is paired with the field it fills. The count tells --report "" from no --report
    // at all, since both leave an empty string. This has to come before the checks below, which
    // read an empty string as "not given".
    const std::pair<const char*, const std::string*> names[] = {
        {"--data-dir", &o.dataDir},  {"--report", &o.reportPath},
        {"--bot", &o.bot},           {"--screenshot", &o.screenshotPath},
        {"--view", &o.view},         {"--record", &o.recordPath},
        {"--replay", &o.replayPath},
    };
    for (const auto& [option, value] : names) {
        if (cli.count(option) > 0 && value->empty()) {
            return Refuse(fmt::format("{}: the value is empty", option));
        }
    }
    // Counting uses on the command line also catches an option given with its default value.
    // --view is not in the list but is refused further down, as it needs --screenshot, which is.
    if (!o.replayPath.empty()) {
        // What the game depends on comes from the recording; a second say would only differ.
        for (const char* own : {"--bot", "--frames", "--seconds", "--ads", "--ads-fill",
                                "--language", "--dev", "--record", "--screenshot"}) {
            if (cli.count(own) > 0) {
                return Refuse(fmt::format("--replay: {} comes from the recording", own));
            }
        }
    }
    if (o.handOver == "quick" && (!o.recordPath.empty() || !o.replayPath.empty())) {
        return Refuse("--hand-over quick cannot be recorded or replayed: it depends on timing");
    }
    if (!o.recordPath.empty() && !o.screenshotPath.empty()) {
        return Refuse("--record does not apply to --screenshot");
    }
    if (!o.recordPath.empty()) {
        if (const std::string problem = ReportFileProblem(o.recordPath); !problem.empty()) {
            return Refuse(fmt::format("--record: cannot write {}: {}", o.recordPath, problem));
        }
    }
    if (!o.view.empty() && o.screenshotPath.empty()) {
        return Refuse("--view only applies with --screenshot");
    }
    if (!o.reportPath.empty()) {
        if (const std::string problem = ReportFileProblem(o.reportPath); !problem.empty()) {
            return Refuse(fmt::format("--report: cannot write {}: {}", o.reportPath, problem));
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Orevein: dig down, collect the ores, sell them, upgrade your tools."};
    cli.add_flag("--headless", o.headless, "Run with no window or sound, on a fixed time step");
    // Ranges are checked after parsing: CLI11's number checks let NaN through.
    cli.add_option("--frames", o.frames, "Stop after N frames (at most one week of game time)");
    cli.add_option("--seconds", o.seconds, "Stop after S seconds of game time (at most one week)");
    cli.add_option("--data-dir", o.dataDir, "Folder of the save (default $XDG_DATA_HOME/orevein)");
    cli.add_option("--report", o.reportPath, "Write a JSON report of the run to FILE");
    cli.add_option("--bot", o.bot, "Let a scripted player play");
    cli.add_option("--screenshot", o.screenshotPath, "Render, save a PNG to FILE and quit");
    cli.add_option(
        "--view", o.view,
        "Where the screenshot looks from: surface, tunnel or lamp (a lamp placed in the tunnel)");
    cli.add_option(
           "--language", o.language,
           "Language of a first launch, e.g. German (otherwise the system locale's); one of " +
               game::LanguageSetup::LibraryNameList())
        ->transform(CLI::Validator(
            [](std::string& name) -> std::string {
                // The validator gets the name by reference, so assigning to it changes what ends
                // up in o.language. A non-empty return value is CLI11's sign of failure and
                // reaches the user through the ParseError handler.
                const std::string_view known = game::LanguageSetup::LibraryNameOf(name);
                if (known.empty()) {
                    return "\"" + name + "\" is not one of the game's languages (" +
                           game::LanguageSetup::LibraryNameList() + ")";
                }
                name = std::string(known); // "german" -> "German"
                return {};
            },
            "LANGUAGE"));
    cli.add_flag("--print-saves", o.printSaves,
                 "Headless: print a line (saved t=... money=... bag=... levels=...) each time "
                 "the save on disk holds new progress");
    cli.add_flag("--dev", o.dev,
                 "Give the settings popup its DEV button and the cheat popup (a development "
                 "build always has them)");
    cli.add_option("--ads", o.ads,
                   "Advertising: sim (the simulated ad networks; the window's default) or off "
                   "(nothing ever loads; the headless default)")
        ->check(CLI::IsMember({"sim", "off"}));
    cli.add_option("--ads-fill", o.adsFill,
                   "With --ads sim: the share of ad requests the networks fill, 0 to 1")
        ->check(CLI::Range(0.0f, 1.0f));
    // Taken as text because the value may be a number or the word all; it is converted after
    // parsing. CLI11 keeps a reference to it, so it must outlive the parse call.
    std::string workers;
    cli.add_option("--workers", workers,
                   "Worker threads: a number from 1 to 256, or all (the default: the machine's "
                   "hardware threads less one)");
    cli.add_option("--record", o.recordPath,
                   "Write the run's inputs to FILE (its start, options and every frame's "
                   "touches, keys and axes) for --replay");
    cli.add_option("--replay", o.replayPath,
                   "Headless: play the inputs recorded in FILE from the same save, ending with "
                   "the same report; refused when the save is not the one it started from");
    cli.add_option("--hand-over", o.handOver,
                   "Headless: fixed (the default: the ground's work reaches the game on frames "
                   "fixed by when it was asked for, so runs are deterministic) or quick (as "
                   "soon as ready, as the window plays; for benchmarks)")
        ->check(CLI::IsMember({"fixed", "quick"}));
    cli.add_flag("--check-text", o.checkText, "Check that every language's text can be drawn");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Both help requests derive from ParseError, so they must be caught before it; otherwise
        // --help would be reported as a mistake with code 2. The exit call prints the help and
        // gives the code to return.
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return Refuse(e.what());
    }
    // "all" leaves o.workers at 0, which stands for all.
    if (!workers.empty() && workers != "all") {
        char* end = nullptr;
        const long n = std::strtol(workers.c_str(), &end, 10);
        // The end pointer exposes text without digits ("x") and trailing characters ("8x"). A
        // number too large for long is clamped by strtol and then fails the upper limit, so the
        // cast to int below cannot lose anything.
        if (end == workers.c_str() || *end != '\0' || n < 1 || n > 256) {
            return Refuse(
                fmt::format("--workers: \"{}\" is not a number from 1 to 256 nor all", workers));
        }
        o.workers = static_cast<int>(n);
    }
    return CheckCombination(cli, o);
}

} // namespace app
