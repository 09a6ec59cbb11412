// oremap_gen: generates the ore map from the designer files and writes
// data/generated/ore_map.json, or with --check only tells whether the checked-in map is
// what the designer files make.
#include "game/ores/OreAssetPaths.h"
#include "game/ores/OreMapBuilder.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace {

bool ReadWholeFile(const std::filesystem::path& path, std::string& text) {
    // Binary mode keeps line endings as they are on disk, which the exact comparison under --check
    // needs.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Through a temporary file and a rename, so an interrupted run never leaves half a map.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& text,
                    std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // ec is tested and not the return value, because create_directories also returns false when
    // the folder already exists.
    if (ec) {
        error = fmt::format("{}: cannot create the folder ({})", path.parent_path().string(),
                            ec.message());
        return false;
    }
    // The temporary file sits beside the target, so the rename stays within one file system; a
    // rename across file systems would fail.
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so a full disk shows up in the stream state before the old
        // map is replaced. A failed open is caught by the same test.
        out.close();
        if (!out) {
            error = fmt::format("{}: cannot write the file", temp.string());
            // error is already filled in, so the outcome of this clean-up does not matter and ec
            // is simply reused.
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // rename replaces an existing map, so readers find either the old file or the complete new
    // one.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = fmt::format("{}: cannot replace the file ({})", path.string(), ec.message());
        return false;
    }
    return true;
}

} // namespace

// Exits with 0 when the map was written or is up to date, 1 when --check finds it unreadable or
// different, and 2 when generating or writing fails. Argument errors leave earlier, with the code
// that CLI11 chooses.
int main(int argc, char** argv) {
    CLI::App app{"Generates the ore map (data/generated/ore_map.json) from the designer files in "
                 "data/assets/ and the seed in ore_generator.json."};
    std::string root = ".";
    std::string out;
    bool check = false;
    app.add_option("--root", root, "project root holding data/")->capture_default_str();
    app.add_option("--out", out, "map file to write (default: <root>/data/generated/ore_map.json)");
    app.add_flag("--check", check,
                 "write nothing; exit 1 if the map file differs from a fresh generation");
    CLI11_PARSE(app, argc, argv);

    game::OreAssetPaths paths = game::OreAssetPaths::UnderRoot(root);
    if (!out.empty()) {
        // This changes the file that --check reads as well as the one that gets written.
        paths.m_map = out;
    }
    // The whole text is made before the output is opened, so an error in the designer files leaves
    // the existing map in place. Both modes use this same text.
    const auto text = game::OreMapBuilder::BuildMapText(paths);
    if (!text) {
        std::fprintf(stderr, "oremap_gen: %s\n", text.error().c_str());
        return 2;
    }
    if (check) {
        std::string existing;
        if (!ReadWholeFile(paths.m_map, existing)) {
            std::fprintf(stderr, "oremap_gen: %s: cannot read the map file\n",
                         paths.m_map.string().c_str());
            return 1;
        }
        // The comparison is byte for byte, so even a changed space or line ending counts as out of
        // date.
        if (existing != text.value()) {
            std::fprintf(stderr,
                         "oremap_gen: %s is out of date; run oremap_gen and check the new map in\n",
                         paths.m_map.string().c_str());
            return 1;
        }
        std::printf("%s is up to date\n", paths.m_map.string().c_str());
        return 0;
    }
    std::string error;
    if (!WriteWholeFile(paths.m_map, text.value(), error)) {
        std::fprintf(stderr, "oremap_gen: %s\n", error.c_str());
        return 2;
    }
    std::printf("wrote %s (%zu bytes)\n", paths.m_map.string().c_str(), text.value().size());
    return 0;
}
