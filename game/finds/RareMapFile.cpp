#include "game/finds/RareMapFile.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"

#include <fmt/format.h>

namespace game {

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::Json;

void WriteList(std::string& out, const char* key, const std::vector<RareMapEntry>& list,
               bool last) {
    out += fmt::format("\"{}\": [\n", key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const RareMapEntry& e = list[i];
        // Shortest text that reads back as the same float.
        out += fmt::format("[\"{}\",{},{},{}]{}\n", e.type, e.position.x, e.position.y,
                           e.position.z, i + 1 < list.size() ? "," : "");
    }
    out += last ? "]\n" : "],\n";
}

bool ReadList(DataObject& root, const char* key, std::vector<RareMapEntry>& out) {
    const Json* list = root.Array(key);
    if (list == nullptr) {
        return false;
    }
    DataReader& reader = root.reader();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& line = (*list)[i];
        const std::string path = DataReader::Path(root.Path(key), i);
        if (!line.is_array() || line.size() != 4) {
            return reader.Expected(line, path, "[asset id, x, y, z]");
        }
        RareMapEntry e;
        float xyz[3];
        if (!reader.String(line[0], DataReader::Path(path, 0), e.type,
                           engine::data::Text::NON_EMPTY)) {
            return false;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            if (!reader.Float(line[c + 1], DataReader::Path(path, c + 1), xyz[c])) {
                return false;
            }
        }
        e.position = {xyz[0], xyz[1], xyz[2]};
        out.push_back(std::move(e));
    }
    return true;
}

std::optional<RareMapFile> Read(DataReader& reader, const Json& doc, std::string& error) {
    RareMapFile map;
    DataObject root(reader, doc);
    const bool ok = root.UInt64("seed", map.seed) && ReadList(root, "shovels", map.shovels) &&
                    ReadList(root, "coins", map.coins) && ReadList(root, "chests", map.chests) &&
                    root.Finish();
    if (!ok) {
        error = reader.error();
        return std::nullopt;
    }
    return map;
}

} // namespace

std::string RareMapFile::ToText() const {
    std::string out = "{\n";
    out += "\"_comment\": \"Written by raremap_gen from data/assets/rare_finds.json, "
           "data/assets/ore_generator.json (the map size) and data/tuning/digging.json (the "
           "power-ups). Do not edit: change those files and run raremap_gen. One line per find: "
           "[asset, x, y, z]; a kind's lines are in the order of its saved flag string.\",\n";
    out += fmt::format("\"seed\": {},\n", seed);
    WriteList(out, "shovels", shovels, false);
    WriteList(out, "coins", coins, false);
    WriteList(out, "chests", chests, true);
    out += "}\n";
    return out;
}

std::optional<RareMapFile> RareMapFile::Parse(std::string_view text, std::string_view source,
                                              std::string& error) {
    return engine::data::ParseOptional<RareMapFile>(text, source, error, Read);
}

std::optional<RareMapFile> RareMapFile::Load(const std::filesystem::path& path,
                                             std::string& error) {
    return engine::data::LoadOptional<RareMapFile>(path, error, Read);
}

} // namespace game
