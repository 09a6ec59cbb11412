/*
 * Turns the ore tuning JSON into an OreTuning, checking values as it reads them. Parse takes text
 * and Load a file, and both hand the document to Read, which goes through the ore, look, bag and
 * pools sections in that order. The section readers share one DataReader: a failing check records
 * its message there and returns false, the && and || chains skip what follows, and Read returns
 * that message as the result. Layers are written by name in the file and become indices through
 * the PhysicsLayers passed in, so that table must already hold the names.
 */
#include "game/ores/OreTuning.h"

#include "engine/data/DataObject.h"
#include "engine/physics/PhysicsLayers.h"

#include <fmt/format.h>
#include <string>

namespace game {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::Json;

namespace {

bool Layer(DataReader& r, const Json& v, const std::string& path,
           const engine::PhysicsLayers& layers, int& out) {
    std::string name;
    if (!r.String(v, path, name)) {
        return false;
    }
    // A negative index means the name is unknown. It is stored in `out` even then, so callers must
    // not use `out` after a false return.
    out = layers.Find(name);
    return out >= 0 || r.Expected(v, path, "the name of a physics layer");
}

bool LayerField(DataObject& o, const char* key, const engine::PhysicsLayers& layers, int& out) {
    const Json* v = o.Get(key, "the name of a physics layer");
    return v != nullptr && Layer(o.reader(), *v, o.Path(key), layers, out);
}

// Excludes zero, which a range starting at 0 does not express. NaN fails too, since it compares
// false with everything.
bool Positive(DataObject& o, const char* key, float value) {
    return value > 0.0f || o.Fail(key, fmt::format("expected a number above 0, got {}", value));
}

// Fills `o` field by field, so after a false return it is partly overwritten. The single-field
// checks come first because the comparisons between fields further down need valid values.
bool ReadOre(DataObject& root, const engine::PhysicsLayers& layers, OreObjectSettings& o) {
    DataObject ore = root.Child("ore");
    if (!ore.Only({"launchForce", "mass", "radius", "senseRadius", "size", "itemLayer",
                   "pickupLayer", "groundLayers"}) ||
        // Bounds a loose ore stays a hand-sized thing at: a huge throw or body would tunnel
        // through the ground or fill a chunk.
        !ore.Float("launchForce", o.m_launchForce, {0.0f, 100.0f}) ||
        !ore.Float("mass", o.m_mass, {0.0f, 100.0f}) ||
        !ore.Float("radius", o.m_radius, {0.0f, 5.0f}) ||
        !ore.Float("senseRadius", o.m_senseRadius, {0.0f, 10.0f}) ||
        !ore.Float("size", o.m_size, {0.0f, 5.0f}) ||
        !LayerField(ore, "itemLayer", layers, o.m_itemLayer) ||
        !LayerField(ore, "pickupLayer", layers, o.m_pickupLayer)) {
        return false;
    }
    if (!Positive(ore, "launchForce", o.m_launchForce) || !Positive(ore, "mass", o.m_mass) ||
        !Positive(ore, "radius", o.m_radius) || !Positive(ore, "size", o.m_size) ||
        !Positive(ore, "senseRadius", o.m_senseRadius)) {
        return false;
    }
    // Equal radii are refused as well: with a radius of 0.18, a senseRadius of 0.18 fails and 0.3
    // passes.
    if (o.m_senseRadius <= o.m_radius) {
        return ore.Fail("senseRadius",
                        fmt::format("expected more than ore.radius ({}), got {}: an ore would be "
                                    "thrown while ground still touches it",
                                    o.m_radius, o.m_senseRadius));
    }
    // Compares the resolved indices, not the names. The tools' overlap query and the pick-up ray
    // tell a buried ore from a loose one by these layers.
    if (o.m_itemLayer == o.m_pickupLayer) {
        return ore.Fail("pickupLayer", "expected a layer other than ore.itemLayer");
    }
    // Empty, no ore would ever be reached.
    const Json* ground = ore.Array("groundLayers", 1);
    if (ground == nullptr) {
        return false;
    }
    // Cleared first, because the default mask already holds layer 1, which would otherwise stay in
    // even when the file doesn't list it. Names resolving to 1 and 6 give a mask of those two; a
    // repeated name changes nothing.
    o.m_groundLayers = engine::LayerMask::None();
    for (std::size_t i = 0; i < ground->size(); ++i) {
        int layer = -1;
        if (!Layer(root.reader(), (*ground)[i], DataReader::Path("ore.groundLayers", i), layers,
                   layer)) {
            return false;
        }
        o.m_groundLayers = o.m_groundLayers | engine::LayerMask::Of(layer);
    }
    return true;
}

// Zero is allowed for glow and glintDepth: a depth of 0 keeps the glow steady at m_glow * (1 + 0).
// glintSeconds is the length of a cycle, so it must be above 0.
bool ReadLook(DataObject& root, OreTuning& t) {
    DataObject look = root.Child("look");
    return look.Only({"meshVariants", "glow", "glintDepth", "glintSeconds"}) &&
           look.Int("meshVariants", t.m_meshVariants, {.min = 1}) &&
           look.Float("glow", t.m_look.m_glow, {.min = 0.0f}) &&
           look.Float("glintDepth", t.m_look.m_glintDepth, {.min = 0.0f}) &&
           look.Float("glintSeconds", t.m_look.m_glintSeconds) &&
           Positive(look, "glintSeconds", t.m_look.m_glintSeconds);
}

bool ReadCounts(DataObject& root, OreTuning& t) {
    DataObject bag = root.Child("bag");
    if (!bag.Only({"capacity"}) || !bag.Int("capacity", t.m_bagCapacity, {.min = 1})) {
        return false;
    }
    // A pool count may be 0, unlike the bag's capacity, which must be at least 1.
    DataObject pools = root.Child("pools");
    OrePoolCounts& p = t.m_pools;
    return pools.Only({"ores", "lamps", "bombs", "coinBags"}) &&
           pools.Int("ores", p.m_ores, {.min = 0}) && pools.Int("lamps", p.m_lamps, {.min = 0}) &&
           pools.Int("bombs", p.m_bombs, {.min = 0}) &&
           pools.Int("coinBags", p.m_coinBags, {.min = 0});
}

// Reads into a local OreTuning that is handed out only when every section passed, so a caller
// never sees half-read values.
OreLoadResult<OreTuning> Read(DataReader& r, const Json& doc, const engine::PhysicsLayers& layers) {
    OreTuning t;
    DataObject root(r, doc);
    if (!root.Only({"ore", "look", "bag", "pools"}) || !ReadOre(root, layers, t.m_ore) ||
        !ReadLook(root, t) || !ReadCounts(root, t)) {
        return OreLoadResult<OreTuning>::Fail(r.error());
    }
    return OreLoadResult<OreTuning>::Ok(t);
}

} // namespace

OreLoadResult<OreTuning> OreTuning::Parse(std::string_view text, std::string_view source,
                                          const engine::PhysicsLayers& layers) {
    // `source` takes the place that the file path has in Load: it names the text to the reader.
    DataReader r{std::string(source)};
    Json doc;
    if (!r.Parse(text, doc)) {
        return OreLoadResult<OreTuning>::Fail(r.error());
    }
    return Read(r, doc, layers);
}

OreLoadResult<OreTuning> OreTuning::Load(const std::filesystem::path& path,
                                         const engine::PhysicsLayers& layers) {
    DataReader r(path.string());
    Json doc;
    if (!r.Load(path, doc)) {
        return OreLoadResult<OreTuning>::Fail(r.error());
    }
    return Read(r, doc, layers);
}

} // namespace game
