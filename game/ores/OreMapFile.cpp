#include "game/ores/OreMapFile.h"

#include "engine/core/CharConv.h"
#include "engine/data/DataObject.h"

#include <charconv>
#include <cstring>
#include <fmt/format.h>
#include <optional>
#include <system_error>

namespace game {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::Json;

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

namespace {

OreLoadResult<OreMapDataSO> Read(DataReader& r, const Json& doc, const OreItemSet& items,
                                 const OreGeneratorSettings& settings) {
    using Result = OreLoadResult<OreMapDataSO>;
    OreMapDataSO map;
    DataObject root(r, doc);
    if (!root.Only({"seed", "chunkSize", "mapSize", "chunks"}) ||
        !root.UInt64("seed", map.m_seed) || !root.IVec3("chunkSize", map.m_chunkSize) ||
        !root.IVec3("mapSize", map.m_mapSize)) {
        return Result::Fail(r.error());
    }
    const auto text3 = [](const engine::IVec3& v) {
        return fmt::format("[{}, {}, {}]", v.x, v.y, v.z);
    };
    if (map.m_chunkSize != settings.m_chunkSize) {
        r.Fail("chunkSize",
               fmt::format("expected {} as the generator settings say, got {}; run oremap_gen",
                           text3(settings.m_chunkSize), text3(map.m_chunkSize)));
        return Result::Fail(r.error());
    }
    if (map.m_mapSize != settings.m_mapSize) {
        r.Fail("mapSize",
               fmt::format("expected {} as the generator settings say, got {}; run oremap_gen",
                           text3(settings.m_mapSize), text3(map.m_mapSize)));
        return Result::Fail(r.error());
    }
    const bool ok = root.Objects("chunks", [&](DataObject& c, std::size_t) {
        engine::IVec3 pos{0};
        if (!c.Only({"pos", "ores"}) || !c.IVec3("pos", pos)) {
            return false;
        }
        if (!IsChunkOfMap(pos, settings)) {
            return c.Fail("pos", fmt::format("expected the corner of a chunk of the map, got {}",
                                             text3(pos)));
        }
        const Json* ores = c.Array("ores");
        if (ores == nullptr) {
            return false;
        }
        const std::string oresPath = c.Path("ores");
        Chunk chunk;
        chunk.m_ores.reserve(ores->size());
        for (std::size_t k = 0; k < ores->size(); ++k) {
            const std::string orePath = DataReader::Path(oresPath, k);
            const Json& o = (*ores)[k];
            if (!o.is_array() || o.size() != 4) {
                return r.Expected(o, orePath, "[type, x, y, z]");
            }
            OreData ore;
            if (!o[0].is_null()) {
                const std::optional<OreType> type =
                    o[0].is_string() ? OreTypeFromName(o[0].get<std::string>()) : std::nullopt;
                if (!type) {
                    return r.Expected(o[0], DataReader::Path(orePath, 0),
                                      "the name of an ore type or null");
                }
                ore.m_type = &items.Get(*type);
            }
            for (int a = 0; a < 3; ++a) {
                const auto at = static_cast<std::size_t>(a + 1);
                if (!r.Float(o[at], DataReader::Path(orePath, at), ore.m_position[a])) {
                    return false;
                }
            }
            chunk.m_ores.push_back(ore);
        }
        if (!map.m_chunkDict.emplace(pos, std::move(chunk)).second) {
            return c.Fail("pos", fmt::format("expected each chunk once, got {} again", text3(pos)));
        }
        return true;
    });
    if (!ok) {
        return Result::Fail(r.error());
    }
    return Result::Ok(std::move(map));
}

} // namespace

OreLoadResult<OreMapDataSO> OreMapFile::Parse(std::string_view text, std::string_view source,
                                              const OreItemSet& items,
                                              const OreGeneratorSettings& settings) {
    DataReader r{std::string(source)};
    Json doc;
    if (!r.Parse(text, doc)) {
        return OreLoadResult<OreMapDataSO>::Fail(r.error());
    }
    return Read(r, doc, items, settings);
}

OreLoadResult<OreMapDataSO> OreMapFile::Load(const std::filesystem::path& path,
                                             const OreItemSet& items,
                                             const OreGeneratorSettings& settings) {
    DataReader r(path.string());
    Json doc;
    if (!r.Load(path, doc)) {
        return OreLoadResult<OreMapDataSO>::Fail(r.error());
    }
    return Read(r, doc, items, settings);
}

} // namespace game
