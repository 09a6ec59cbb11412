// raremap_gen: generates the rare-find map (coin bags, shovel power-ups, buried chests) from
// the designer files and writes data/generated/rare_map.json, or with --check only tells
// whether the checked-in map is what the designer files make.
#include "game/finds/RareMapBuilder.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace {

bool ReadWholeFile(const std::filesystem::path& path, std::string& text) {
    // Binary mode keeps line endings untranslated, so the --check comparison sees the bytes on
    // disk. An empty file still reads as true, with empty text.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Through a temporary file and a rename, so an interrupted run never leaves half a map.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    // The result in ec is not looked at here: if the folder could not be made, opening the
    // temporary file below fails and reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    // Sits beside the target, as in rare_map.json.tmp, so the rename stays within one folder.
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed by hand to flush the buffer before the state is tested; a full disk may show up
        // only at this point. On failure the old map is still untouched.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    // The rename clears ec when it succeeds, so an error left from creating the folder cannot turn
    // a good write into a failure.
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Generates the rare-find map (data/generated/rare_map.json) from "
                 "data/assets/rare_finds.json, the map size in ore_generator.json and the "
                 "power-ups in data/tuning/digging.json."};
    std::string root = ".";
    std::string out;
    bool check = false;
    app.add_option("--root", root, "project root holding data/")->capture_default_str();
    app.add_option("--out", out,
                   "map file to write (default: <root>/data/generated/rare_map.json)");
    app.add_flag("--check", check,
                 "write nothing; exit 1 if the map file differs from a fresh generation");
    // The macro returns from main by itself on --help or a bad option.
    CLI11_PARSE(app, argc, argv);

    game::RareAssetPaths paths = game::RareAssetPaths::UnderRoot(root);
    if (!out.empty()) {
        // Replaces only the map path and is not joined to root; the designer files are still found
        // under root.
        paths.m_map = out;
    }
    std::string error;
    const auto text = game::RareMapBuilder::BuildMapText(paths, error);
    if (!text) {
        std::fprintf(stderr, "raremap_gen: %s\n", error.c_str());
        // Exit status 2 means the map could not be generated or written; 1 is kept for a failed
        // --check.
        return 2;
    }
    if (check) {
        std::string existing;
        // With --check, a map that is missing counts like a stale one and gives 1.
        if (!ReadWholeFile(paths.m_map, existing)) {
            std::fprintf(stderr, "raremap_gen: %s: cannot read the map file\n",
                         paths.m_map.string().c_str());
            return 1;
        }
        // Compares byte for byte, so a change in whitespace or line endings alone also counts as
        // out of date.
        if (existing != *text) {
            std::fprintf(stderr,
                         "raremap_gen: %s is out of date; run raremap_gen and check the new map "
                         "in\n",
                         paths.m_map.string().c_str());
            return 1;
        }
        std::printf("%s is up to date\n", paths.m_map.string().c_str());
        return 0;
    }
    if (!WriteWholeFile(paths.m_map, *text)) {
        std::fprintf(stderr, "raremap_gen: %s: cannot write the map file\n",
                     paths.m_map.string().c_str());
        return 2;
    }
    std::printf("wrote %s (%zu bytes)\n", paths.m_map.string().c_str(), text->size());
    return 0;
}
