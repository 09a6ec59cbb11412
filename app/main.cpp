// Orevein entry point. The window mode and the headless runner share one frame loop.
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <cstdio>

#include "engine/ui/TextCheck.h"

int main(int argc, char** argv) {
    CLI::App cli{"Orevein - dig down, collect ores, sell, upgrade."};
    bool headless = false;
    cli.add_flag("--headless", headless, "Run without a window or sound, on a fixed time step");
    bool checkText = false;
    cli.add_flag("--check-text", checkText,
                 "Shape every language's name and its texts in data/locale/; fail if a glyph has no font");
    CLI11_PARSE(cli, argc, argv);
    if (checkText) {
        return engine::ui::RunTextCheck({}, stdout);
    }
    fmt::print("orevein: nothing to run yet\n");
    return 0;
}
