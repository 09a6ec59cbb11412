/*
 * Turns the three ore JSON files into an item set, a spawn preset and generator settings. Each
 * Load method goes through LoadFile, which reads the whole file and hands the text to the matching
 * Parse method, so text from memory and text from disk meet the same checks. A parser stops at the
 * first problem and returns the reader's message in place of a half-filled result. The item set
 * has to be loaded first, because the preset stores pointers into it.
 */
#include "game/ores/OreAssetLoader.h"

#include "game/ores/internal/JsonReader.h"

#include <array>
#include <fmt/format.h>
#include <optional>

namespace game {

using internal::Json;
using internal::JsonReader;

namespace {

// Reads an ore type name at `path`.
bool ReadOreType(JsonReader& r, const Json& v, const std::string& path, OreType& out) {
    std::string name;
    if (!r.String(v, path, name)) {
        return false;
    }
    // The lookup gives an empty optional for an unknown name, which is reported together with the
    // accepted names.
    const std::optional<OreType> type = OreTypeFromName(name);
    if (!type) {
        return r.Fail(path,
                      fmt::format("\"{}\" is not an ore type (STONE, COPPER, IRON, SILVER, GOLD, "
                                  "PLATINUM, DIAMOND)",
                                  name));
    }
    // Written only on success; on failure the caller's value stays as it was.
    out = *type;
    return true;
}

// Reads the file, then parses it, passing the path along as the source name so that messages point
// to the file. An unreadable file fails with the read error and `parse` is not called.
template <class T, class Parse>
OreLoadResult<T> LoadFile(const std::filesystem::path& path, Parse&& parse) {
    std::string text;
    std::string error;
    if (!internal::ReadTextFile(path, text, error)) {
        return OreLoadResult<T>::Fail(std::move(error));
    }
    // The text is a local string that the parser sees through a view, so a result must own copies
    // of whatever it keeps from it.
    return parse(text, path.string());
}

} // namespace

OreLoadResult<OreItemSet> OreAssetLoader::ParseOreItems(std::string_view text,
                                                        std::string_view source) {
    using Result = OreLoadResult<OreItemSet>;
    JsonReader r{std::string(source)};
    Json doc;
    // The order matters: the document's fields are looked at only once the text has parsed.
    if (!r.Parse(text, doc) || !r.Object(doc, "", {"items"})) {
        return Result::Fail(r.error());
    }
    const Json* list = r.Field(doc, "", "items");
    if (list == nullptr || !r.Array(*list, "items")) {
        return Result::Fail(r.error());
    }
    // Indexed by ore type, not by place in the file, so the file may list the types in any order.
    std::array<ItemDataSO, ORE_TYPE_COUNT> items{};
    // Where each type was first listed. It is optional because 0 is a real list index and could
    // not stand for "not seen".
    std::array<std::optional<std::size_t>, ORE_TYPE_COUNT> seenAt{};
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = JsonReader::Path("items", i);
        const Json& entry = (*list)[i];
        ItemDataSO item;
        // The conditions run left to right and stop at the first failure, so entry["type"] is read
        // only after Field has found it.
        if (!r.Object(entry, path, {"type", "name", "value"}) || !r.Field(entry, path, "type") ||
            !ReadOreType(r, entry["type"], JsonReader::Path(path, "type"), item.m_type) ||
            !r.StringField(entry, path, "name", item.m_name) ||
            !r.IntField(entry, path, "value", item.m_value)) {
            return Result::Fail(r.error());
        }
        if (item.m_name.empty()) {
            r.Fail(JsonReader::Path(path, "name"), "the localisation term is empty");
            return Result::Fail(r.error());
        }
        if (item.m_value < 0) {
            r.Fail(JsonReader::Path(path, "value"), "a sale price cannot be negative");
            return Result::Fail(r.error());
        }
        // A second entry for a type is refused, not allowed to overwrite the first. With STONE at
        // 0 and again at 3, the message names items[3] and refers back to items[0].
        auto& seen = seenAt[static_cast<std::size_t>(item.m_type)];
        if (seen) {
            r.Fail(JsonReader::Path(path, "type"),
                   fmt::format("{} is listed twice (first at items[{}])", OreTypeName(item.m_type),
                               *seen));
            return Result::Fail(r.error());
        }
        seen = i;
        // The index is worked out before the assignment moves the item's contents, so item.m_type
        // is still intact when it is read here.
        items[static_cast<std::size_t>(item.m_type)] = std::move(item);
    }
    // The loop above rules out duplicates and this one rules out gaps, which together give exactly
    // one entry per type. Without it a missing type would keep a default ItemDataSO, with an empty
    // name and a price of 0.
    for (int t = 0; t < ORE_TYPE_COUNT; ++t) {
        if (!seenAt[static_cast<std::size_t>(t)]) {
            r.Fail("items", fmt::format("no entry for {}; every ore type needs one",
                                        OreTypeName(static_cast<OreType>(t))));
            return Result::Fail(r.error());
        }
    }
    return Result::Ok(OreItemSet(items));
}

OreLoadResult<OreItemSet> OreAssetLoader::LoadOreItems(const std::filesystem::path& path) {
    // The view passed in lasts only for this call, which is enough because the parser finishes
    // before LoadFile returns.
    return LoadFile<OreItemSet>(path, [](std::string_view text, const std::string& source) {
        return ParseOreItems(text, source);
    });
}

// Reads the bands and their entries in file order and keeps that order, which the ore roll depends
// on. Depths are not compared with each other here and ratios are not summed, so a preset can load
// and still break the design rules.
OreLoadResult<OreSpawnPreset> OreAssetLoader::ParseOreSpawnPreset(std::string_view text,
                                                                  std::string_view source,
                                                                  const OreItemSet& items) {
    using Result = OreLoadResult<OreSpawnPreset>;
    JsonReader r{std::string(source)};
    Json doc;
    if (!r.Parse(text, doc) || !r.Object(doc, "", {"neoPresets"})) {
        return Result::Fail(r.error());
    }
    const Json* bands = r.Field(doc, "", "neoPresets");
    if (bands == nullptr || !r.Array(*bands, "neoPresets")) {
        return Result::Fail(r.error());
    }
    OreSpawnPreset preset;
    for (std::size_t i = 0; i < bands->size(); ++i) {
        const std::string path = JsonReader::Path("neoPresets", i);
        const Json& b = (*bands)[i];
        NeoOrePreset band;
        if (!r.Object(b, path, {"depth", "oreRatio"}) ||
            !r.IntField(b, path, "depth", band.depth)) {
            return Result::Fail(r.error());
        }
        const std::string listPath = JsonReader::Path(path, "oreRatio");
        const Json* list = r.Field(b, path, "oreRatio");
        if (list == nullptr || !r.Array(*list, listPath)) {
            return Result::Fail(r.error());
        }
        for (std::size_t k = 0; k < list->size(); ++k) {
            const std::string entryPath = JsonReader::Path(listPath, k);
            const Json& e = (*list)[k];
            // The type is read into a local first because the file holds a name, while the preset
            // entry holds a pointer to the asset.
            OreType type{};
            NeoOreRatio entry;
            if (!r.Object(e, entryPath, {"type", "ratio"}) || !r.Field(e, entryPath, "type") ||
                !ReadOreType(r, e["type"], JsonReader::Path(entryPath, "type"), type) ||
                !r.IntField(e, entryPath, "ratio", entry.ratio)) {
                return Result::Fail(r.error());
            }
            // Only the address is stored, not the name or price, so entries of the same type in
            // different bands share one asset.
            entry.type = &items.Get(type);
            band.oreRatio.push_back(entry);
        }
        preset.neoPresets.push_back(std::move(band));
    }
    return Result::Ok(std::move(preset));
}

OreLoadResult<OreSpawnPreset> OreAssetLoader::LoadOreSpawnPreset(const std::filesystem::path& path,
                                                                 const OreItemSet& items) {
    // Capturing `items` by reference keeps the pointers aimed at the caller's set; a captured copy
    // would be gone after loading and leave them dangling.
    return LoadFile<OreSpawnPreset>(path,
                                    [&items](std::string_view text, const std::string& source) {
                                        return ParseOreSpawnPreset(text, source, items);
                                    });
}

OreLoadResult<OreGeneratorSettings>
OreAssetLoader::ParseOreGeneratorSettings(std::string_view text, std::string_view source) {
    using Result = OreLoadResult<OreGeneratorSettings>;
    JsonReader r{std::string(source)};
    Json doc;
    OreGeneratorSettings s;
    // One chain of checks that ends at the first failure, so a file with several bad fields
    // reports the earliest in this order. `s` may be partly filled by then, but it is returned
    // only when the whole chain has passed.
    const bool ok = r.Parse(text, doc) &&
                    r.Object(doc, "",
                             {"mapSeed", "numsOfOresPerChunk", "chunkSize", "mapSize",
                              "chunkPadding", "numOfGroundOres", "groundHeight"}) &&
                    r.UInt64Field(doc, "", "mapSeed", s.m_mapSeed) &&
                    r.IntField(doc, "", "numsOfOresPerChunk", s.m_numsOfOresPerChunk) &&
                    r.IVec3Field(doc, "", "chunkSize", s.m_chunkSize) &&
                    r.IVec3Field(doc, "", "mapSize", s.m_mapSize) &&
                    r.Vec3Field(doc, "", "chunkPadding", s.m_chunkPadding) &&
                    r.IntField(doc, "", "numOfGroundOres", s.m_numOfGroundOres) &&
                    r.FloatField(doc, "", "groundHeight", s.m_groundHeight);
    if (!ok) {
        return Result::Fail(r.error());
    }
    return Result::Ok(s);
}

OreLoadResult<OreGeneratorSettings>
OreAssetLoader::LoadOreGeneratorSettings(const std::filesystem::path& path) {
    // Nothing but the file reading is added here; the field checks are those of
    // ParseOreGeneratorSettings.
    return LoadFile<OreGeneratorSettings>(path,
                                          [](std::string_view text, const std::string& source) {
                                              return ParseOreGeneratorSettings(text, source);
                                          });
}

} // namespace game
