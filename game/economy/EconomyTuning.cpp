/*
 * Fills an EconomyTuning from JSON, one group at a time, with range limits on the scalar numbers.
 * A single DataReader carries the error for the whole load: the reads are joined by &&, so the
 * first one to return false stops the rest, and the reader's message becomes the result's error.
 * Fields that were not reached keep their defaults from the header, so a failed result can mix
 * loaded and default values; check ok() before using it.
 */
#include "game/economy/EconomyTuning.h"

#include "engine/data/DataObject.h"

#include <limits>

namespace game {

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::IntRange;
using engine::data::Json;
using engine::data::Text;

// Upper limit for floats that have no tighter one of their own, such as throwForce and damage.
constexpr float BIG = 1e6f;

// A group names only its own fields and says, in "_why", what it is tuned for.
template <typename Read>
bool Group(DataObject& root, const char* name, std::initializer_list<std::string_view> fields,
           Read read) {
    DataObject g = root.Child(name);
    // The note is read only to insist that it exists and is not empty; its text is then dropped.
    // The field check comes first, so the group's values are read last.
    std::string why;
    return g.Only(fields) && g.String("_why", why, Text::NON_EMPTY) && read(g);
}

} // namespace

EconomyTuningResult LoadEconomyTuning(const std::filesystem::path& file) {
    EconomyTuningResult result;
    EconomyTuning& t = result.value;
    DataReader r(file.string());
    Json doc;
    // Without a parsed document there is nothing to check, so the value goes back with all its
    // defaults.
    if (!r.Load(file, doc)) {
        result.error = r.error();
        return result;
    }
    DataObject root(r, doc);
    const int maxPrice = std::numeric_limits<int>::max();
    // The result of this && chain is discarded because failures are picked up from the reader
    // below. With mistakes in several groups, the order here decides which is reported: a bad
    // "refill" hides a bad "lamp".
    root.Only({"refill", "shop", "dynamite", "lamp"}) &&
        Group(root, "refill", {"healthChargeScale", "batteryChargeScale"},
              [&](DataObject& g) {
                  return g.Float("healthChargeScale", t.refill.healthChargeScale, {0.0f, BIG}) &&
                         g.Float("batteryChargeScale", t.refill.batteryChargeScale, {0.0f, BIG});
              }) &&
        Group(root, "shop", {"lampPrice", "dynamitePrice", "moneyOfferAmount", "sellRowSeconds"},
              [&](DataObject& g) {
                  return g.Int("lampPrice", t.shop.lampPrice, IntRange{0, maxPrice}) &&
                         g.Int("dynamitePrice", t.shop.dynamitePrice, IntRange{0, maxPrice}) &&
                         g.Int("moneyOfferAmount", t.shop.moneyOfferAmount,
                               IntRange{0, maxPrice}) &&
                         g.Float("sellRowSeconds", t.shop.sellRowSeconds, {0.0f, 10.0f});
              }) &&
        Group(root, "dynamite",
              {"throwForce", "throwDirOffset", "throwPosOffset", "fuseSeconds", "damage", "size",
               "opacity", "textureIndex", "resultCount", "mass", "explodeLayers"},
              [&](DataObject& g) {
                  DynamiteTuning& d = t.dynamite;
                  // Unlike the other limits here, those of resultCount and mass start above zero,
                  // so a blast has room for a collider and a stick has some mass.
                  return g.Float("throwForce", d.throwForce, {0.0f, BIG}) &&
                         g.Vec3("throwDirOffset", d.throwDirOffset) &&
                         g.Float("throwPosOffset", d.throwPosOffset, {0.0f, 10.0f}) &&
                         g.Float("fuseSeconds", d.fuseSeconds, {0.0f, 60.0f}) &&
                         g.Float("damage", d.damage, {0.0f, BIG}) &&
                         g.Float("size", d.size, {0.0f, 100.0f}) &&
                         g.Float("opacity", d.opacity, {0.0f, 100.0f}) &&
                         g.Int("textureIndex", d.textureIndex, IntRange{0, 255}) &&
                         g.Int("resultCount", d.resultCount, IntRange{1, 4096}) &&
                         g.Float("mass", d.mass, {0.001f, 1000.0f}) &&
                         g.Strings("explodeLayers", d.explodeLayers);
              }) &&
        Group(root, "lamp",
              {"placeRange", "placeLayers", "lightColor", "lightIntensity", "lightRange"},
              [&](DataObject& g) {
                  LampTuning& l = t.lamp;
                  return g.Float("placeRange", l.placeRange, {0.0f, 1000.0f}) &&
                         g.Strings("placeLayers", l.placeLayers) &&
                         g.Color("lightColor", l.lightColor, {0.0f, 1.0f}, true) &&
                         g.Float("lightIntensity", l.lightIntensity, {0.0f, 100.0f}) &&
                         g.Float("lightRange", l.lightRange, {0.0f, 1000.0f});
              });
    result.error = r.error();
    return result;
}

} // namespace game
