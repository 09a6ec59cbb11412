#include "game/ores/OreMapFile.h"

#include "engine/core/CharConv.h"
#include "game/ores/internal/JsonReader.h"

#include <charconv>
#include <cstring>
#include <fmt/format.h>
#include <optional>
#include <system_error>

namespace game {

using internal::Json;
using internal::JsonReader;

namespace {

// The shortest decimal that reads back as `v`. The JSON reader parses to double and then
// narrows to float; in the rare case where that double rounding would miss `v`, the
// (exact) double value of `v` is written instead.
void AppendFloat(std::string& out, float v) {
    char buf[64];
    auto [end, ec] = engine::ToCharsFixed(buf, buf + sizeof buf, v);
    double back = 0.0;
    engine::FromChars(buf, end, back, engine::CharsFormat::FIXED);
    const float narrowed = static_cast<float>(back);
    if (ec != std::errc{} || std::memcmp(&narrowed, &v, sizeof v) != 0) {
        end = engine::ToCharsFixed(buf, buf + sizeof buf, static_cast<double>(v)).ptr;
    }
    out.append(buf, end);
}

void AppendIVec3(std::string& out, const engine::IVec3& v) {
    out += fmt::format("[{},{},{}]", v.x, v.y, v.z);
}

bool IsChunkOfMap(const engine::IVec3& p, const OreGeneratorSettings& s) {
    const engine::IVec3 c = s.m_chunkSize;
    const engine::IVec3 m = s.m_mapSize;
    if (c.x <= 0 || c.y <= 0 || c.z <= 0) {
        return false;
    }
    return p.x % c.x == 0 && p.y % c.y == 0 && p.z % c.z == 0 && p.x >= 0 && p.z >= 0 && p.y <= 0 &&
           p.x / c.x < m.x / c.x && p.z / c.z < m.z / c.z && -p.y / c.y < m.y / c.y;
}

} // namespace

std::string OreMapFile::Write(const OreMapDataSO& map) {
    std::string out;
    out.reserve(map.OreCount() * 48 + map.m_chunkDict.size() * 40 + 512);
    out += "{\n";
    out +=
        "\"_comment\": \"Written by oremap_gen from data/assets/ore_generator.json, "
        "ore_spawn_preset.json "
        "and ore_items.json. Do not edit: change those files and run oremap_gen. One line per ore: "
        "[type, x, y, z].\",\n";
    out += fmt::format("\"seed\": {},\n", map.m_seed);
    out += "\"chunkSize\": ";
    AppendIVec3(out, map.m_chunkSize);
    out += ",\n\"mapSize\": ";
    AppendIVec3(out, map.m_mapSize);
    out += ",\n\"chunks\": [\n";
    bool firstChunk = true;
    for (const auto& [pos, chunk] : map.m_chunkDict) {
        out += firstChunk ? "" : ",\n";
        firstChunk = false;
        out += "{\"pos\": ";
        AppendIVec3(out, pos);
        out += ", \"ores\": [";
        bool firstOre = true;
        for (const OreData& ore : chunk.m_ores) {
            out += firstOre ? "\n" : ",\n";
            firstOre = false;
            out += '[';
            if (ore.m_type != nullptr) {
                out += '"';
                out += OreTypeName(ore.m_type->m_type);
                out += '"';
            } else {
                out += "null";
            }
            for (int a = 0; a < 3; ++a) {
                out += ',';
                AppendFloat(out, ore.m_position[a]);
            }
            out += ']';
        }
        out += firstOre ? "]}" : "\n]}";
    }
    out += firstChunk ? "]\n}\n" : "\n]\n}\n";
    return out;
}

OreLoadResult<OreMapDataSO> OreMapFile::Parse(std::string_view text, std::string_view source,
                                              const OreItemSet& items,
                                              const OreGeneratorSettings& settings) {
    using Result = OreLoadResult<OreMapDataSO>;
    JsonReader r{std::string(source)};
    Json doc;
    OreMapDataSO map;
    if (!r.Parse(text, doc) || !r.Object(doc, "", {"seed", "chunkSize", "mapSize", "chunks"}) ||
        !r.UInt64Field(doc, "", "seed", map.m_seed) ||
        !r.IVec3Field(doc, "", "chunkSize", map.m_chunkSize) ||
        !r.IVec3Field(doc, "", "mapSize", map.m_mapSize)) {
        return Result::Fail(r.error());
    }
    const auto text3 = [](const engine::IVec3& v) {
        return fmt::format("[{}, {}, {}]", v.x, v.y, v.z);
    };
    if (map.m_chunkSize != settings.m_chunkSize) {
        r.Fail(
            "chunkSize",
            fmt::format("the map was made for {} but the generator settings say {}; run oremap_gen",
                        text3(map.m_chunkSize), text3(settings.m_chunkSize)));
        return Result::Fail(r.error());
    }
    if (map.m_mapSize != settings.m_mapSize) {
        r.Fail(
            "mapSize",
            fmt::format("the map was made for {} but the generator settings say {}; run oremap_gen",
                        text3(map.m_mapSize), text3(settings.m_mapSize)));
        return Result::Fail(r.error());
    }
    const Json* chunks = r.Field(doc, "", "chunks");
    if (chunks == nullptr || !r.Array(*chunks, "chunks")) {
        return Result::Fail(r.error());
    }
    for (std::size_t i = 0; i < chunks->size(); ++i) {
        const std::string path = JsonReader::Path("chunks", i);
        const Json& c = (*chunks)[i];
        engine::IVec3 pos{0};
        if (!r.Object(c, path, {"pos", "ores"}) || !r.IVec3Field(c, path, "pos", pos)) {
            return Result::Fail(r.error());
        }
        if (!IsChunkOfMap(pos, settings)) {
            r.Fail(JsonReader::Path(path, "pos"),
                   fmt::format("{} is not a chunk of the map", text3(pos)));
            return Result::Fail(r.error());
        }
        const std::string oresPath = JsonReader::Path(path, "ores");
        const Json* ores = r.Field(c, path, "ores");
        if (ores == nullptr || !r.Array(*ores, oresPath)) {
            return Result::Fail(r.error());
        }
        Chunk chunk;
        chunk.m_ores.reserve(ores->size());
        for (std::size_t k = 0; k < ores->size(); ++k) {
            const std::string orePath = JsonReader::Path(oresPath, k);
            const Json& o = (*ores)[k];
            if (!o.is_array() || o.size() != 4) {
                r.Fail(orePath, "expected [type, x, y, z]");
                return Result::Fail(r.error());
            }
            OreData ore;
            if (!o[0].is_null()) {
                std::string name;
                if (!r.String(o[0], JsonReader::Path(orePath, 0), name)) {
                    return Result::Fail(r.error());
                }
                const std::optional<OreType> type = OreTypeFromName(name);
                if (!type) {
                    r.Fail(JsonReader::Path(orePath, 0),
                           fmt::format("\"{}\" is not an ore type", name));
                    return Result::Fail(r.error());
                }
                ore.m_type = &items.Get(*type);
            }
            for (int a = 0; a < 3; ++a) {
                const auto at = static_cast<std::size_t>(a + 1);
                if (!r.Float(o[at], JsonReader::Path(orePath, at), ore.m_position[a])) {
                    return Result::Fail(r.error());
                }
            }
            chunk.m_ores.push_back(ore);
        }
        if (!map.m_chunkDict.emplace(pos, std::move(chunk)).second) {
            r.Fail(JsonReader::Path(path, "pos"),
                   fmt::format("chunk {} appears twice", text3(pos)));
            return Result::Fail(r.error());
        }
    }
    return Result::Ok(std::move(map));
}

OreLoadResult<OreMapDataSO> OreMapFile::Load(const std::filesystem::path& path,
                                             const OreItemSet& items,
                                             const OreGeneratorSettings& settings) {
    std::string text;
    std::string error;
    if (!internal::ReadTextFile(path, text, error)) {
        return OreLoadResult<OreMapDataSO>::Fail(std::move(error));
    }
    return Parse(text, path.string(), items, settings);
}

} // namespace game
