/*
 * Turns the three ore JSON documents into typed values or into a single error message. Each public
 * method passes its text or path to Parse or LoadFile, which reads the document and hands it to
 * the matching reader function, so both entry points of a kind apply the same field checks. The
 * readers chain their checks with &&, which stops at the first failure, and the message is then
 * taken from the DataReader they share. Items have to be loaded before the spawn preset, because
 * the preset's entries store pointers into the item set. A failed result carries only its message,
 * so no half-read value leaves a reader.
 */
#include "game/ores/OreAssetLoader.h"

#include "engine/data/DataObject.h"

#include <array>
#include <fmt/format.h>
#include <optional>

namespace game {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::Json;

namespace {

// Serves both as the expectation given to Get and as the text for a bad name, so it has to change
// together with the names OreTypeFromName knows.
constexpr std::string_view ORE_TYPES =
    "one of STONE, COPPER, IRON, SILVER, GOLD, PLATINUM or DIAMOND";

// Reads an ore type name at `key` of `o`.
bool ReadOreType(DataObject& o, const char* key, OreType& out) {
    const Json* v = o.Get(key, ORE_TYPES);
    if (v == nullptr) {
        return false;
    }
    // The kind of value is tested before the string is taken out, so a number or an object becomes
    // "no type" and ends in the same message as an unknown name.
    const std::optional<OreType> type =
        v->is_string() ? OreTypeFromName(v->get<std::string>()) : std::nullopt;
    if (!type) {
        return o.reader().Expected(*v, o.Path(key), ORE_TYPES);
    }
    // `out` is written only on success; after a failure the caller's value is unchanged.
    out = *type;
    return true;
}

// The DataReader and the document live only for this call, so `read` has to copy or move out
// whatever its result keeps.
template <class T, class Read>
OreLoadResult<T> Parse(std::string_view text, std::string_view source, Read&& read) {
    DataReader r{std::string(source)};
    Json doc;
    if (!r.Parse(text, doc)) {
        return OreLoadResult<T>::Fail(r.error());
    }
    return read(r, doc);
}

template <class T, class Read>
OreLoadResult<T> LoadFile(const std::filesystem::path& path, Read&& read) {
    DataReader r(path.string());
    Json doc;
    if (!r.Load(path, doc)) {
        return OreLoadResult<T>::Fail(r.error());
    }
    return read(r, doc);
}

// Accepts the entries in any order and files each under its type. Refusing duplicates here and
// gaps further down together guarantee one asset per type.
OreLoadResult<OreItemSet> ReadOreItems(DataReader& r, const Json& doc) {
    using Result = OreLoadResult<OreItemSet>;
    // A default ItemDataSO already claims to be STONE, so an unfilled slot can't be told from its
    // content; seenAt records which slots were really read.
    std::array<ItemDataSO, ORE_TYPE_COUNT> items{};
    std::array<std::optional<std::size_t>, ORE_TYPE_COUNT> seenAt{};
    DataObject root(r, doc);
    const bool ok = root.Only({"items"}) && root.Objects("items", [&](DataObject& entry,
                                                                      std::size_t i) {
        ItemDataSO item;
        if (!entry.Only({"type", "name", "value"}) || !ReadOreType(entry, "type", item.m_type) ||
            !entry.String("name", item.m_name, engine::data::Text::NON_EMPTY) ||
            !entry.Int("value", item.m_value, {.min = 0})) {
            return false;
        }
        // Holds the array index of the type's first entry. With STONE at items[0] and again at
        // items[3], the second one finds 0 here and the message points back to items[0].
        auto& seen = seenAt[static_cast<std::size_t>(item.m_type)];
        if (seen) {
            return entry.Fail("type", fmt::format("expected each ore type once, got {} "
                                                  "again (first at items[{}])",
                                                  OreTypeName(item.m_type), *seen));
        }
        seen = i;
        // The slot follows from the type, not from the place in the file, which gives OreItemSet
        // the order it requires: items[i].m_type equal to OreType(i).
        items[static_cast<std::size_t>(item.m_type)] = std::move(item);
        return true;
    });
    if (!ok) {
        return Result::Fail(r.error());
    }
    // Runs only after the whole list was accepted, and names the first missing type in enum order.
    for (int t = 0; t < ORE_TYPE_COUNT; ++t) {
        if (!seenAt[static_cast<std::size_t>(t)]) {
            r.Fail("items", fmt::format("expected an entry for every ore type, got none for {}",
                                        OreTypeName(static_cast<OreType>(t))));
            return Result::Fail(r.error());
        }
    }
    return Result::Ok(OreItemSet(items));
}

// Bands and their entries are appended in file order, which matters because the ore roll walks the
// ratios in that order. A type listed twice in one band is kept as two entries.
OreLoadResult<OreSpawnPreset> ReadOreSpawnPreset(DataReader& r, const Json& doc,
                                                 const OreItemSet& items) {
    using Result = OreLoadResult<OreSpawnPreset>;
    OreSpawnPreset preset;
    DataObject root(r, doc);
    const bool ok =
        root.Only({"neoPresets"}) && root.Objects("neoPresets", [&](DataObject& b, std::size_t) {
            NeoOrePreset band;
            if (!b.Only({"depth", "oreRatio"}) || !b.Int("depth", band.depth) ||
                !b.Objects("oreRatio", [&](DataObject& e, std::size_t) {
                    // The file holds a type name but the entry stores an asset pointer, so the
                    // type goes through a local first.
                    OreType type{};
                    NeoOreRatio entry;
                    if (!e.Only({"type", "ratio"}) || !ReadOreType(e, "type", type) ||
                        !e.Int("ratio", entry.ratio)) {
                        return false;
                    }
                    // Points at the item owned by the set, not at a copy, so types can later be
                    // compared and followed through the same asset.
                    entry.type = &items.Get(type);
                    band.oreRatio.push_back(entry);
                    return true;
                })) {
                return false;
            }
            preset.neoPresets.push_back(std::move(band));
            return true;
        });
    if (!ok) {
        return Result::Fail(r.error());
    }
    return Result::Ok(std::move(preset));
}

// The struct starts with its built-in defaults, but they never stand in for a field that failed to
// read: any failure discards `s` as a whole.
OreLoadResult<OreGeneratorSettings> ReadOreGeneratorSettings(DataReader& r, const Json& doc) {
    using Result = OreLoadResult<OreGeneratorSettings>;
    OreGeneratorSettings s;
    DataObject root(r, doc);
    const bool ok = root.Only({"mapSeed", "numsOfOresPerChunk", "chunkSize", "mapSize",
                               "chunkPadding", "numOfGroundOres", "groundHeight"}) &&
                    root.UInt64("mapSeed", s.m_mapSeed) &&
                    root.Int("numsOfOresPerChunk", s.m_numsOfOresPerChunk) &&
                    root.IVec3("chunkSize", s.m_chunkSize) && root.IVec3("mapSize", s.m_mapSize) &&
                    root.Vec3("chunkPadding", s.m_chunkPadding) &&
                    root.Int("numOfGroundOres", s.m_numOfGroundOres) &&
                    root.Float("groundHeight", s.m_groundHeight);
    if (!ok) {
        return Result::Fail(r.error());
    }
    return Result::Ok(s);
}

} // namespace

OreLoadResult<OreItemSet> OreAssetLoader::ParseOreItems(std::string_view text,
                                                        std::string_view source) {
    return Parse<OreItemSet>(text, source, ReadOreItems);
}

OreLoadResult<OreItemSet> OreAssetLoader::LoadOreItems(const std::filesystem::path& path) {
    return LoadFile<OreItemSet>(path, ReadOreItems);
}

OreLoadResult<OreSpawnPreset> OreAssetLoader::ParseOreSpawnPreset(std::string_view text,
                                                                  std::string_view source,
                                                                  const OreItemSet& items) {
    // Parse calls its reader with two arguments, so the lambda carries the item set as the third.
    // Capturing by reference is enough because the call finishes before Parse returns.
    return Parse<OreSpawnPreset>(text, source, [&items](DataReader& r, const Json& doc) {
        return ReadOreSpawnPreset(r, doc, items);
    });
}

OreLoadResult<OreSpawnPreset> OreAssetLoader::LoadOreSpawnPreset(const std::filesystem::path& path,
                                                                 const OreItemSet& items) {
    return LoadFile<OreSpawnPreset>(path, [&items](DataReader& r, const Json& doc) {
        return ReadOreSpawnPreset(r, doc, items);
    });
}

OreLoadResult<OreGeneratorSettings>
OreAssetLoader::ParseOreGeneratorSettings(std::string_view text, std::string_view source) {
    return Parse<OreGeneratorSettings>(text, source, ReadOreGeneratorSettings);
}

OreLoadResult<OreGeneratorSettings>
OreAssetLoader::LoadOreGeneratorSettings(const std::filesystem::path& path) {
    return LoadFile<OreGeneratorSettings>(path, ReadOreGeneratorSettings);
}

} // namespace game
