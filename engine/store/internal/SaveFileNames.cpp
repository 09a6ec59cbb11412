/*
 * Gives an unusable save a new name beside the old one and renames it there together with its
 * SQLite side files. MoveSaveAside takes the time once, tries numbered names until one is free for
 * all three files, then renames the main file first and the side files after it.
 */
#include "engine/store/internal/SaveFileNames.h"

#include <array>
#include <fmt/format.h>
#include <system_error>

namespace engine {

std::filesystem::path DamagedSaveName(const std::filesystem::path& file, std::time_t when,
                                      int attempt) {
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    std::string name = file.filename().string() + ".damaged-" + stamp.data();
    if (attempt > 1) {
        name += fmt::format("-{}", attempt);
    }
    return file.parent_path() / name;
}

std::filesystem::path SideFile(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path side = file;
    // Appends to the name itself; the / operator would make the suffix a path component of its
    // own.
    side += suffix;
    return side;
}

namespace {

bool Taken(const std::filesystem::path& candidate) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // symlink_status does not follow links, so a dangling link also counts as taken; a rename
        // onto it would replace it without asking.
        if (std::filesystem::exists(
                std::filesystem::symlink_status(SideFile(candidate, suffix), ec))) {
            return true;
        }
    }
    return false;
}

} // namespace

bool MoveSaveAside(const std::filesystem::path& file, std::filesystem::path& movedTo,
                   std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::filesystem::path target;
    for (int attempt = 1; attempt <= 1000 && target.empty(); ++attempt) {
        std::filesystem::path candidate = DamagedSaveName(file, now, attempt);
        if (!Taken(candidate)) {
            target = std::move(candidate);
        }
    }
    if (target.empty()) {
        error = fmt::format("no free name beside {}", file.string());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = fmt::format("renaming it to {} failed: {}", target.string(), ec.message());
        return false;
    }
    // Set before the side files are tried, so that if one of them cannot be moved the caller can
    // still say where the main file went.
    movedTo = target;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = SideFile(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(side, ec))) {
            continue;
        }
        std::filesystem::rename(side, SideFile(target, suffix), ec);
        if (ec) {
            error = fmt::format("renaming {} failed: {}", side.string(), ec.message());
            return false;
        }
    }
    return true;
}

} // namespace engine
