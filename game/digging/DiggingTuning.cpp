/*
 * Turns the digging JSON document into a DiggingTuning, or into an error and no tuning. Read takes
 * the top-level groups in a fixed order joined by &&, so the first failure skips the rest, and the
 * error itself is held by the shared DataReader. The order matters for the power-ups: their energy
 * bonus is bounded by the shovel's dig cost, so the shovel is read first. Both public functions
 * use Read and differ only in where the text comes from.
 */
#include "game/digging/DiggingTuning.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"

#include <array>
#include <fmt/format.h>

namespace game {

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::EnumName;
using engine::data::FloatRange;
using engine::data::IntRange;
using engine::data::Json;
using engine::data::Need;
using engine::data::Text;
using engine::terrain::Brush;

// The spellings ReadTool accepts for the "brush" field; a brush without an entry here cannot be
// chosen in the file.
constexpr std::array<EnumName<Brush>, 4> BRUSHES{{
    {"SPHERE", Brush::SPHERE},
    {"HALF_SPHERE", Brush::HALF_SPHERE},
    {"ROUNDED_CUBE", Brush::ROUNDED_CUBE},
    {"STALAGMITE", Brush::STALAGMITE},
}};

// Every group says why its values are what they are; entries of a list share their list's.
bool Why(DataObject& g) {
    // The text is thrown away. Only the success of the read is passed on, so a group without its
    // note fails.
    std::string note;
    return g.String("_why", note);
}

// A group read whole: its note, its fields, then no name it does not know.
template <typename Read> bool Group(DataObject& root, const char* name, Read read) {
    // Finish has to come last: it refuses names that were not read, so calling it before read(g)
    // would refuse the group's own fields.
    DataObject g = root.Child(name);
    return g.ok() && Why(g) && read(g) && g.Finish();
}

// Shared by both tools. It leaves Finish to Group, which lets the drill read its extra
// drillInterval from the same object first.
bool ReadTool(DataObject& g, DigToolSettings& s) {
    return g.Enum<Brush>("brush", BRUSHES, s.m_brush) &&
           g.Int("textureIndex", s.m_textureIndex, IntRange{0, 7}) &&
           g.Float("size", s.m_size, {0.1f, 20.0f}) &&
           g.Float("opacity", s.m_opacity, {0.0f, 100.0f}) &&
           g.Float("digRange", s.m_digRange, {0.1f, 50.0f}) &&
           g.Float("digOffset", s.m_digOffset, {-5.0f, 5.0f}) &&
           g.Float("energyConsumption", s.m_energyConsumption, {0.0f, 1000.0f}) &&
           g.Float("digAnimationSpeed", s.m_digAnimationSpeed, {0.05f, 20.0f});
}

bool ReadSwing(DataObject& g, SwingTiming& s) {
    if (!g.Float("length", s.length, {0.1f, 10.0f}) || !g.Float("hit", s.hit, {0.0f, 10.0f}) ||
        !g.Float("soilOff", s.soilOff, {0.0f, 10.0f}) || !g.Float("end", s.end, {0.0f, 10.0f}) ||
        !g.Float("returnFade", s.returnFade, {0.0f, 2.0f}) ||
        !g.Float("combinedSpeed", s.combinedSpeed, {0.1f, 10.0f}) ||
        !g.Float("kickDegrees", s.kickDegrees, {0.0f, 10.0f}) ||
        !g.Float("kickSeconds", s.kickSeconds, {0.0f, 2.0f})) {
        return false;
    }
    // The ranges above check each time alone; this checks them against each other. The defaults
    // pass: 0 < 0.4 < 0.66 <= 0.72 < 0.8. A hit at 0.7 with soilOff at 0.66 fails, and so does a
    // hit at 0, which its own range allows. The dirt may drop exactly at the end event, but the
    // end event must come before the clip's length.
    if (!(s.hit > 0.0f && s.hit < s.soilOff && s.soilOff <= s.end && s.end < s.length)) {
        return g.Fail("", "expected events in the order 0 < hit < soilOff <= end < length");
    }
    return true;
}

// A power-up only helps: it widens, quickens or lengthens a dig, or makes it cheaper, and
// never below a free dig (a negative cost would charge the battery by digging).
FloatRange StatRange(StatEnum stat, float cheapestDig) {
    switch (stat) {
    case StatEnum::SIZE:
    case StatEnum::SPEED:
        return {0.0f, 10.0f};
    case StatEnum::RANGE:
        return {0.0f, 50.0f};
    case StatEnum::ENERGY:
        // With a shovel cost of 5 the range is -5 to 0: a bonus of -5 makes the dig free, and -6
        // is refused.
        return {-cheapestDig, 0.0f};
    }
    // Reached only by a value outside the enumerators handled above.
    return {};
}

// Fills in only the stats the file names; the others keep what the caller's StatDict started with.
bool ReadStats(DataObject& p, StatDict& stats, float cheapestDig) {
    constexpr std::string_view WHAT = "an object of numbers named SIZE, SPEED, ENERGY or RANGE";
    const Json* v = p.Get("stats", WHAT);
    if (v == nullptr) {
        return false;
    }
    // An empty object is refused like a wrong type, so a power-up has to name at least one stat.
    if (!v->is_object() || v->empty()) {
        return p.reader().Expected(*v, p.Path("stats"), WHAT);
    }
    DataObject o(p.reader(), *v, p.Path("stats"));
    for (const auto& [key, value] : v->items()) {
        // The loop visits every key in the object and fails on an unknown one, so this object
        // needs no Finish call.
        const auto stat = ParseStat(key);
        if (!stat) {
            return o.Fail(key, "expected one of SIZE, SPEED, ENERGY or RANGE, got an unknown stat");
        }
        if (!o.Float(key, stats[*stat], StatRange(*stat, cheapestDig))) {
            return false;
        }
    }
    return true;
}

// Each list entry is an object of its own and so calls Finish itself; the one in Group covers only
// the object that holds the list.
bool ReadPowerup(DataObject& p, PowerupTuning& up, float cheapestDig) {
    return p.String("name", up.name, Text::NON_EMPTY) &&
           p.Float("duration", up.duration, {0.1f, 3600.0f}) && p.HexColor("color", up.color) &&
           p.Int("ratio", up.ratio, IntRange{1, 100}) &&
           p.Float("bladeWidth", up.bladeWidth, {0.05f, 1.0f}) &&
           p.Float("bladeLength", up.bladeLength, {0.05f, 1.0f}) &&
           ReadStats(p, up.stats, cheapestDig) && p.Finish();
}

DiggingTuningResult Read(DataReader& r, const Json& doc) {
    DiggingTuning t;
    DataObject root(r, doc);
    std::string note;
    // Unlike a group's note, this one may be absent. The result is not tested here, because r.ok()
    // at the end decides.
    root.String("_why", note, Text::ANY, Need::OPTIONAL);
    // The value of the whole chain is dropped, since a failure is already recorded in the reader.
    // Unknown top-level names are looked for only after every group has been read, as
    // root.Finish() is the last link.
    Group(root, "shovel", [&](DataObject& g) { return ReadTool(g, t.shovel); }) &&
        Group(root, "drill",
              [&](DataObject& g) {
                  return ReadTool(g, t.drill) &&
                         g.Float("drillInterval", t.drillInterval, {0.02f, 10.0f});
              }) &&
        Group(root, "swing", [&](DataObject& g) { return ReadSwing(g, t.swing); }) &&
        Group(root, "drillLook",
              [&](DataObject& g) {
                  return g.Float("spinPeriod", t.drillLook.spinPeriod, {0.02f, 5.0f}) &&
                         g.Float("shake", t.drillLook.shake, {0.0f, 0.1f});
              }) &&
        Group(root, "layers",
              [&](DataObject& g) {
                  return g.Strings("pickable", t.layers.pickable) &&
                         g.Strings("ground", t.layers.ground) && g.Strings("item", t.layers.item) &&
                         g.Strings("blocking", t.layers.blocking);
              }) &&
        Group(root, "devKey",
              [&](DataObject& g) {
                  DevDigKey& k = t.devKey;
                  return g.Float("range", k.range, {0.1f, 100.0f}) &&
                         g.Float("offset", k.offset, {-5.0f, 5.0f}) &&
                         g.Float("checkRadius", k.checkRadius, {0.0f, 10.0f}) &&
                         g.Float("size", k.size, {0.1f, 20.0f}) &&
                         g.Float("opacity", k.opacity, {0.0f, 100.0f});
              }) &&
        Group(root, "wheel",
              [&](DataObject& g) {
                  WheelTuning& w = t.wheel;
                  return g.Int("price", w.price, IntRange{0, 1000000000}) &&
                         g.Float("spinForce", w.spinForce, {0.0f, 10000.0f}) &&
                         g.Float("drag", w.drag, {0.01f, 49.0f}) &&
                         g.Float("radius", w.radius, {1.0f, 5000.0f}) &&
                         g.Float("startingY", w.startingY, {-5000.0f, 5000.0f}) &&
                         g.Vec2("cardSize", w.cardSize, {1.0f, 5000.0f});
              }) &&
        Group(root, "powerups",
              [&](DataObject& g) {
                  return g.Objects(
                      "list",
                      [&](DataObject& p, std::size_t) {
                          // A fresh value for each entry, so stats named by one power-up cannot
                          // carry over into the next. The cost passed below is already the file's
                          // own, because the "shovel" group was read first.
                          PowerupTuning up;
                          // Power-ups are the shovel's.
                          if (!ReadPowerup(p, up, t.shovel.m_energyConsumption)) {
                              return false;
                          }
                          // Only an entry that passed all its checks joins the list.
                          t.powerups.push_back(std::move(up));
                          return true;
                      },
                      1);
              }) &&
        root.Finish();
    // On failure t may be half filled, so it is dropped and only the error is returned.
    if (!r.ok()) {
        return {std::nullopt, r.error()};
    }
    return {std::move(t), {}};
}

} // namespace

// The text is already in memory; source goes with it so that an error can name its origin.
DiggingTuningResult ParseDiggingTuning(std::string_view text, std::string_view source) {
    return engine::data::ParseDocument<DiggingTuningResult>(text, source, Read);
}

// Uses the same Read, so a file is held to the same rules as text passed in directly.
DiggingTuningResult LoadDiggingTuning(const std::filesystem::path& path) {
    return engine::data::LoadDocument<DiggingTuningResult>(path, Read);
}

} // namespace game
