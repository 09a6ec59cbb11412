/*
 * Turns the tuning JSON into an OreTuning, or into one message that says what is wrong with it.
 * Load reads the file and hands the text to Parse, which sends one JsonReader and one local
 * OreTuning through ReadOre, ReadLook and ReadCounts in that order. Each step returns false at its
 * first problem and the || chains stop there, so the reader's stored error is the one the caller
 * receives. Values may be half filled when a step fails; Parse then drops them and returns only
 * the error.
 */
#include "game/ores/OreTuning.h"

#include "engine/physics/PhysicsLayers.h"
#include "game/ores/internal/JsonReader.h"

#include <fmt/format.h>
#include <string>

namespace game {

using internal::Json;
using internal::JsonReader;

namespace {

// Turns a layer name in the JSON into its index in the layer table. On an unknown name `out` has
// already been overwritten with the negative result, so it may be used only after a true return.
bool Layer(JsonReader& r, const Json& v, const std::string& path,
           const engine::PhysicsLayers& layers, int& out) {
    std::string name;
    if (!r.String(v, path, name)) {
        return false;
    }
    out = layers.Find(name);
    if (out < 0) {
        return r.Fail(path, fmt::format("no physics layer is named \"{}\"", name));
    }
    return true;
}

// Fail returns false, so the || both records the problem and yields the result. Zero is refused as
// well as negative values.
bool Positive(JsonReader& r, const std::string& path, float value) {
    return value > 0.0f || r.Fail(path, "must be above 0");
}

bool AtLeast(JsonReader& r, const std::string& path, int value, int least) {
    return value >= least || r.Fail(path, fmt::format("must be at least {}", least));
}

// Works in three passes: the fields are read, then each number is checked alone, then the values
// are compared with each other. The later checks rely on the earlier ones having filled `o`.
bool ReadOre(JsonReader& r, const Json& doc, const engine::PhysicsLayers& layers,
             OreObjectSettings& o) {
    const Json* ore = r.Field(doc, "", "ore");
    // The key check comes before the reads, so a misspelt "mas" is reported as the unknown field
    // ore.mas and not as a missing ore.mass.
    if (ore == nullptr || !r.Object(*ore, "ore",
                                    {"launchForce", "mass", "radius", "senseRadius", "size",
                                     "itemLayer", "pickupLayer", "groundLayers"})) {
        return false;
    }
    // Each Field call on a layer name must stay ahead of the [] beside it: on a const JSON object,
    // [] with an absent key is undefined behaviour, while Field reports the key as missing and
    // ends the chain.
    if (!r.FloatField(*ore, "ore", "launchForce", o.m_launchForce) ||
        !r.FloatField(*ore, "ore", "mass", o.m_mass) ||
        !r.FloatField(*ore, "ore", "radius", o.m_radius) ||
        !r.FloatField(*ore, "ore", "senseRadius", o.m_senseRadius) ||
        !r.FloatField(*ore, "ore", "size", o.m_size) || !r.Field(*ore, "ore", "itemLayer") ||
        !Layer(r, (*ore)["itemLayer"], "ore.itemLayer", layers, o.m_itemLayer) ||
        !r.Field(*ore, "ore", "pickupLayer") ||
        !Layer(r, (*ore)["pickupLayer"], "ore.pickupLayer", layers, o.m_pickupLayer)) {
        return false;
    }
    if (!Positive(r, "ore.launchForce", o.m_launchForce) || !Positive(r, "ore.mass", o.m_mass) ||
        !Positive(r, "ore.radius", o.m_radius) || !Positive(r, "ore.size", o.m_size) ||
        !Positive(r, "ore.senseRadius", o.m_senseRadius)) {
        return false;
    }
    // Equal radii are refused too: 0.3 against 0.18 passes, 0.18 against 0.18 does not.
    if (o.m_senseRadius <= o.m_radius) {
        return r.Fail("ore.senseRadius",
                      "must be larger than ore.radius, or an ore would be thrown while ground "
                      "still touches it");
    }
    // PhysicsCollectable shows a launch by moving the object from its item layer to its pick-up
    // layer; with one shared index, layer queries could not tell buried from loose.
    if (o.m_itemLayer == o.m_pickupLayer) {
        return r.Fail("ore.pickupLayer", "must differ from ore.itemLayer");
    }
    const Json* ground = r.Field(*ore, "ore", "groundLayers");
    if (ground == nullptr || !r.Array(*ground, "ore.groundLayers")) {
        return false;
    }
    if (ground->empty()) {
        return r.Fail("ore.groundLayers", "names no layer: no ore would ever be reached");
    }
    // Starts from an empty mask so that just the layers listed in the data count, whatever the
    // settings held before.
    o.m_groundLayers = engine::LayerMask::None();
    for (std::size_t i = 0; i < ground->size(); ++i) {
        int layer = -1;
        // The index goes into the path, so a bad second name is reported at ore.groundLayers[1].
        if (!Layer(r, (*ground)[i], JsonReader::Path("ore.groundLayers", i), layers, layer)) {
            return false;
        }
        o.m_groundLayers = o.m_groundLayers | engine::LayerMask::Of(layer);
    }
    return true;
}

// The "look" section feeds two places: meshVariants goes to the tuning itself, the other three
// values to its m_look.
bool ReadLook(JsonReader& r, const Json& doc, OreTuning& t) {
    const Json* look = r.Field(doc, "", "look");
    if (look == nullptr ||
        !r.Object(*look, "look", {"meshVariants", "glow", "glintDepth", "glintSeconds"}) ||
        !r.IntField(*look, "look", "meshVariants", t.m_meshVariants) ||
        !r.FloatField(*look, "look", "glow", t.m_look.m_glow) ||
        !r.FloatField(*look, "look", "glintDepth", t.m_look.m_glintDepth) ||
        !r.FloatField(*look, "look", "glintSeconds", t.m_look.m_glintSeconds)) {
        return false;
    }
    if (!AtLeast(r, "look.meshVariants", t.m_meshVariants, 1)) {
        return false;
    }
    // Zero is allowed for these two, unlike glintSeconds below. When both are negative, the
    // message names look.glow.
    if (t.m_look.m_glow < 0.0f || t.m_look.m_glintDepth < 0.0f) {
        return r.Fail(t.m_look.m_glow < 0.0f ? "look.glow" : "look.glintDepth",
                      "cannot be negative");
    }
    return Positive(r, "look.glintSeconds", t.m_look.m_glintSeconds);
}

// The bag must hold at least one ore, but a pool count may be 0.
bool ReadCounts(JsonReader& r, const Json& doc, OreTuning& t) {
    const Json* bag = r.Field(doc, "", "bag");
    if (bag == nullptr || !r.Object(*bag, "bag", {"capacity"}) ||
        !r.IntField(*bag, "bag", "capacity", t.m_bagCapacity) ||
        !AtLeast(r, "bag.capacity", t.m_bagCapacity, 1)) {
        return false;
    }
    const Json* pools = r.Field(doc, "", "pools");
    OrePoolCounts& p = t.m_pools;
    // All four counts are read before their ranges are checked, so a coinBags of the wrong type is
    // reported ahead of a negative ores.
    return pools != nullptr && r.Object(*pools, "pools", {"ores", "lamps", "bombs", "coinBags"}) &&
           r.IntField(*pools, "pools", "ores", p.m_ores) &&
           r.IntField(*pools, "pools", "lamps", p.m_lamps) &&
           r.IntField(*pools, "pools", "bombs", p.m_bombs) &&
           r.IntField(*pools, "pools", "coinBags", p.m_coinBags) &&
           AtLeast(r, "pools.ores", p.m_ores, 0) && AtLeast(r, "pools.lamps", p.m_lamps, 0) &&
           AtLeast(r, "pools.bombs", p.m_bombs, 0) && AtLeast(r, "pools.coinBags", p.m_coinBags, 0);
}

} // namespace

OreLoadResult<OreTuning> OreTuning::Parse(std::string_view text, std::string_view source,
                                          const engine::PhysicsLayers& layers) {
    // The source is used just as the prefix of error messages; nothing is opened here.
    JsonReader r{std::string(source)};
    Json doc;
    OreTuning t;
    // The root has an empty path, so its fields are reported by bare name, such as "look:
    // missing". The root must be known to be an object before the section readers look up keys in
    // it.
    if (!r.Parse(text, doc) || !r.Object(doc, "", {"ore", "look", "bag", "pools"}) ||
        !ReadOre(r, doc, layers, t.m_ore) || !ReadLook(r, doc, t) || !ReadCounts(r, doc, t)) {
        return OreLoadResult<OreTuning>::Fail(r.error());
    }
    return OreLoadResult<OreTuning>::Ok(t);
}

OreLoadResult<OreTuning> OreTuning::Load(const std::filesystem::path& path,
                                         const engine::PhysicsLayers& layers) {
    std::string text;
    std::string error;
    if (!internal::ReadTextFile(path, text, error)) {
        // The message already begins with the path, so it is passed on unchanged.
        return OreLoadResult<OreTuning>::Fail(std::move(error));
    }
    // The path doubles as the source name, so parse errors name the file as well.
    return Parse(text, path.string(), layers);
}

} // namespace game
