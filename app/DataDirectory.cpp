/*
 * Picks the save and designer-data folders from environment variables, with fallbacks, and readies
 * a data folder for use. Choosing a path creates nothing; PrepareDataDirectory does that and hands
 * file-system errors back as text.
 */
#include "DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace app {

std::filesystem::path DefaultDataDirectory() {
    // An empty variable counts as unset; otherwise the result would be a relative path, "orevein"
    // under the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "orevein";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "orevein";
    }
    return std::filesystem::current_path() / "orevein-data";
}

std::filesystem::path AssetsDirectory() {
    if (const char* dir = std::getenv("OREVEIN_ASSETS_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    return OREVEIN_DEFAULT_ASSETS_DIR;
}

std::optional<std::filesystem::path> PrepareDataDirectory(const std::filesystem::path& dir,
                                                          std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create the data directory " + dir.string() + ": " + ec.message();
        return std::nullopt;
    }
    // This overload returns false when the path cannot be examined, so that failure ends here too.
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "the data directory " + dir.string() + " is not a folder";
        return std::nullopt;
    }
    return dir;
}

} // namespace app
