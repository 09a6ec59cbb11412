#pragma once
// Where the save lives: --data-dir, else $XDG_DATA_HOME/orevein, else ~/.local/share/orevein.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

[[nodiscard]] std::filesystem::path DefaultDataDirectory();
// The game's designer data: $OREVEIN_ASSETS_DIR, else the data/ folder of the source tree.
[[nodiscard]] std::filesystem::path AssetsDirectory();
// Creates the folder if needed. On failure returns nothing and fills `error`.
[[nodiscard]] std::optional<std::filesystem::path>
PrepareDataDirectory(const std::filesystem::path& dir, std::string& error);

} // namespace app
