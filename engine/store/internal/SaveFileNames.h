#pragma once
// Naming and moving aside of save files that cannot be used.
#include <ctime>
#include <filesystem>
#include <string>

namespace engine {

// "<file>.damaged-YYYYMMDD-HHMMSS" in local time; attempt > 1 appends "-<attempt>" so two
// damaged saves found within one second both keep their own name.
[[nodiscard]] std::filesystem::path DamagedSaveName(const std::filesystem::path& file,
                                                    std::time_t when, int attempt);

// SQLite's side files of a database: "<file>-wal" and "<file>-shm".
[[nodiscard]] std::filesystem::path SideFile(const std::filesystem::path& file, const char* suffix);

// Renames the file and its -wal and -shm side files (when present) to one free damaged name,
// never overwriting anything. A stale -wal left beside a fresh save would be replayed into
// it, so failing to move a side file is a failure.
[[nodiscard]] bool MoveSaveAside(const std::filesystem::path& file, std::filesystem::path& movedTo,
                                 std::string& error);

} // namespace engine
