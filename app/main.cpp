// Orevein entry point. The window mode and the headless runner share one frame loop.
#include <CLI/CLI.hpp>
#include <fmt/core.h>

int main(int argc, char** argv) {
    CLI::App cli{"Orevein - dig down, collect ores, sell, upgrade."};
    bool headless = false;
    cli.add_flag("--headless", headless, "Run without a window or sound, on a fixed time step");
    CLI11_PARSE(cli, argc, argv);
    fmt::print("orevein: nothing to run yet\n");
    return 0;
}
