/*
 * Reads the tuning file into a result that starts out with the defaults from the header. One
 * JsonFields reader serves the whole load and holds the error. The groups are read in the order
 * refill, shop, dynamite, lamp, and loading ends after the first group that leaves an error. A
 * failed result may therefore mix loaded values with defaults, so check ok() before using it.
 */
#include "game/economy/EconomyTuning.h"

#include "game/economy/internal/JsonFields.h"

#include <limits>

namespace game {

using economy_detail::Json;
using economy_detail::JsonFields;

namespace {
// Upper limit for the fields that have no tighter one.
constexpr float BIG = 1e6f;

// Finds a group and checks its field names and its note before any value is read. On null the
// caller skips the group's fields, and its r.ok() test then decides whether to go on.
const Json* Group(JsonFields& r, const Json& doc, const char* name,
                  std::initializer_list<std::string_view> fields) {
    const Json* g = r.Field(doc, "", name);
    if (g == nullptr || !r.Object(*g, name, fields) || !r.Why(*g, name)) {
        return nullptr;
    }
    return g;
}
} // namespace

EconomyTuningResult LoadEconomyTuning(const std::filesystem::path& file) {
    EconomyTuningResult result;
    EconomyTuning& t = result.value;
    JsonFields r(file.string());
    Json doc;
    // Copies the reader's error into the result, so every exit has to go through it; a plain
    // return of `result` would look like success.
    const auto done = [&] {
        result.error = r.error();
        return result;
    };
    if (!r.Load(doc) || !r.Object(doc, "", {"refill", "shop", "dynamite", "lamp"})) {
        return done();
    }
    if (const Json* g = Group(r, doc, "refill", {"healthChargeScale", "batteryChargeScale"})) {
        // The && chain stops at the first field that fails, leaving the later ones at their
        // defaults. Its own value is not needed, because r.ok() is tested below.
        r.Float(*g, "refill", "healthChargeScale", t.refill.healthChargeScale, 0.0f, BIG) &&
            r.Float(*g, "refill", "batteryChargeScale", t.refill.batteryChargeScale, 0.0f, BIG);
    }
    if (!r.ok()) {
        return done();
    }
    if (const Json* g = Group(
            r, doc, "shop", {"lampPrice", "dynamitePrice", "moneyOfferAmount", "sellRowSeconds"})) {
        const int maxPrice = std::numeric_limits<int>::max();
        r.Int(*g, "shop", "lampPrice", t.shop.lampPrice, 0, maxPrice) &&
            r.Int(*g, "shop", "dynamitePrice", t.shop.dynamitePrice, 0, maxPrice) &&
            r.Int(*g, "shop", "moneyOfferAmount", t.shop.moneyOfferAmount, 0, maxPrice) &&
            r.Float(*g, "shop", "sellRowSeconds", t.shop.sellRowSeconds, 0.0f, 10.0f);
    }
    if (!r.ok()) {
        return done();
    }
    if (const Json* g =
            Group(r, doc, "dynamite",
                  {"throwForce", "throwDirOffset", "throwPosOffset", "fuseSeconds", "damage",
                   "size", "opacity", "textureIndex", "resultCount", "mass", "explodeLayers"})) {
        DynamiteTuning& d = t.dynamite;
        // The last two numbers are the accepted range. Mass starts at 0.001 and resultCount at 1,
        // which keeps zero out of both.
        r.Float(*g, "dynamite", "throwForce", d.throwForce, 0.0f, BIG) &&
            r.Vec3(*g, "dynamite", "throwDirOffset", d.throwDirOffset) &&
            r.Float(*g, "dynamite", "throwPosOffset", d.throwPosOffset, 0.0f, 10.0f) &&
            r.Float(*g, "dynamite", "fuseSeconds", d.fuseSeconds, 0.0f, 60.0f) &&
            r.Float(*g, "dynamite", "damage", d.damage, 0.0f, BIG) &&
            r.Float(*g, "dynamite", "size", d.size, 0.0f, 100.0f) &&
            r.Float(*g, "dynamite", "opacity", d.opacity, 0.0f, 100.0f) &&
            r.Int(*g, "dynamite", "textureIndex", d.textureIndex, 0, 255) &&
            r.Int(*g, "dynamite", "resultCount", d.resultCount, 1, 4096) &&
            r.Float(*g, "dynamite", "mass", d.mass, 0.001f, 1000.0f) &&
            r.Strings(*g, "dynamite", "explodeLayers", d.explodeLayers);
    }
    if (!r.ok()) {
        return done();
    }
    if (const Json* g =
            Group(r, doc, "lamp",
                  {"placeRange", "placeLayers", "lightColor", "lightIntensity", "lightRange"})) {
        LampTuning& l = t.lamp;
        r.Float(*g, "lamp", "placeRange", l.placeRange, 0.0f, 1000.0f) &&
            r.Strings(*g, "lamp", "placeLayers", l.placeLayers) &&
            r.Color(*g, "lamp", "lightColor", l.lightColor) &&
            r.Float(*g, "lamp", "lightIntensity", l.lightIntensity, 0.0f, 100.0f) &&
            r.Float(*g, "lamp", "lightRange", l.lightRange, 0.0f, 1000.0f);
    }
    return done();
}

} // namespace game
