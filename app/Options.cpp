#include "Options.h"

#include "game/settings/LanguageSetup.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

// Set by the program's build (app/CMakeLists.txt); anything else that compiles this file
// gets a release build's answer.
#ifndef OREVEIN_DEVELOPMENT_BUILD
#define OREVEIN_DEVELOPMENT_BUILD 0
#endif

namespace app {

bool DeveloperTools(const Options& options) {
    return OREVEIN_DEVELOPMENT_BUILD != 0 || options.dev;
}

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Orevein: dig down, collect the ores, sell them, upgrade your tools."};
    cli.add_flag("--headless", o.headless, "Run with no window or sound, on a fixed time step");
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", o.seconds, "Stop after S seconds of game time")
        ->check(CLI::PositiveNumber);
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
    cli.add_flag("--check-text", o.checkText, "Check that every language's text can be drawn");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "orevein: %s (see --help)\n", e.what());
        return 2;
    }
    return std::nullopt;
}

} // namespace app
