/*
 * Turns JSON text into a complete PlayerTuning or a one-line error, never a half-filled result.
 * ParsePlayerTuning parses the text, refuses unknown top-level groups, then hands each group to
 * Reader with a table of fields. Each table entry carries a key, a pointer into a local
 * PlayerTuning and the allowed limits, so reading and range checking happen in one pass. The
 * Reader keeps the error, and every failed step returns false to end the run. Checks that compare
 * two fields come last, once both are known to be read.
 */
#include "game/player/PlayerTuning.h"

#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>
#include <vector>

namespace game {

namespace {

using Json = nlohmann::json;

// The final return covers whatever the tests above leave over. ParsePlayerTuning turns away a
// discarded document before calling this, so for parsed text that is a number.
const char* KindOf(const Json& v) {
    if (v.is_object())
        return "an object";
    if (v.is_array())
        return "an array";
    if (v.is_string())
        return "a string";
    if (v.is_boolean())
        return "a boolean";
    if (v.is_null())
        return "null";
    return "a number";
}

// One field of a group: where it goes and the range it must lie in.
struct FloatField {
    const char* name;
    float* out;
    // The limits are doubles because Number compares them with the double from the JSON, before it
    // is narrowed. As a float, 0.1 is slightly above the double 0.1, so a file value of exactly
    // 0.1 would fail its own lower limit.
    double lo;
    double hi;
};
struct IntField {
    const char* name;
    int* out;
    int lo;
    int hi;
};
// A pair (min, max), both inside lo..hi, min <= max.
struct RangeField {
    const char* name;
    engine::Vec2* out;
    double lo;
    double hi;
};
// Four numbers, each inside lo..hi.
struct ColorField {
    const char* name;
    engine::Color* out;
    double lo;
    double hi;
};
using Field = std::variant<FloatField, IntField, RangeField, ColorField>;

// Reads groups into the targets named by their field tables and remembers the first failure. One
// Reader serves one document, as the error is never cleared.
class Reader {
public:
    explicit Reader(std::string_view source) : _source(source) {}

    [[nodiscard]] const std::string& error() const { return _error; }

    // Returns false in every case, so a caller can record the reason and leave in one statement.
    // With source "player.json", path "jetpack.force" and why "missing" the text is "player.json:
    // jetpack.force: missing"; an empty path drops the middle part.
    bool Fail(std::string_view path, std::string_view why) {
        if (_error.empty()) {
            _error = path.empty() ? fmt::format("{}: {}", _source, why)
                                  : fmt::format("{}: {}: {}", _source, path, why);
        }
        return false;
    }

    // Unknown keys are looked for before any field is read, so a misspelt "maxSped" is reported by
    // its own name and not as a missing "maxSpeed". On false, fields ahead of the bad one have
    // already been written to their targets, so the caller must discard the whole tuning.
    bool Group(const Json& doc, const char* group, const std::vector<Field>& fields) {
        const auto it = doc.find(group);
        if (it == doc.end()) {
            return Fail(group, "missing");
        }
        if (!it->is_object()) {
            return Fail(group, fmt::format("expected an object, found {}", KindOf(*it)));
        }
        for (const auto& [key, value] : it->items()) {
            // The empty test comes first because front() on an empty string is undefined. An empty
            // key then falls through and is refused as unknown.
            if (!key.empty() && key.front() == '_') {
                continue;
            }
            bool known = false;
            // A named copy: clang 14 cannot capture a structured binding.
            const std::string_view name = key;
            for (const Field& f : fields) {
                // Each alternative of Field needs a name member for this visit; string_view
                // against const char* compares the text, not the pointers.
                known = known || std::visit([&](const auto& d) { return name == d.name; }, f);
            }
            if (!known) {
                return Fail(fmt::format("{}.{}", group, key), "unknown field");
            }
        }
        for (const Field& f : fields) {
            // The type of d picks the Read overload, so a new kind of field needs its own Read
            // before this compiles.
            if (!std::visit([&](const auto& d) { return Read(*it, group, d); }, f)) {
                return false;
            }
        }
        return true;
    }

private:
    // The returned pointer looks into the document and is good only while that lives unchanged. On
    // null the error is already recorded, so callers just return false.
    const Json* Find(const Json& obj, const std::string& path, const char* name) {
        const auto it = obj.find(name);
        if (it == obj.end()) {
            Fail(path, "missing");
            return nullptr;
        }
        return &*it;
    }
    // Whole numbers pass as well as fractions. The value is stored in out before the range test,
    // so out means something only when this returns true.
    bool Number(const Json& v, const std::string& path, double lo, double hi, double& out) {
        if (!v.is_number()) {
            return Fail(path, fmt::format("expected a number, found {}", KindOf(v)));
        }
        out = v.get<double>();
        // Both limits are allowed values. The negated form also refuses a NaN, for which every
        // comparison is false.
        if (!(out >= lo && out <= hi)) {
            return Fail(path, fmt::format("{} is outside {}..{}", out, lo, hi));
        }
        return true;
    }
    bool Read(const Json& obj, const char* group, const FloatField& d) {
        const std::string path = fmt::format("{}.{}", group, d.name);
        const Json* v = Find(obj, path, d.name);
        double value = 0.0;
        if (v == nullptr || !Number(*v, path, d.lo, d.hi, value)) {
            return false;
        }
        *d.out = static_cast<float>(value);
        return true;
    }
    bool Read(const Json& obj, const char* group, const IntField& d) {
        const std::string path = fmt::format("{}.{}", group, d.name);
        const Json* v = Find(obj, path, d.name);
        if (v == nullptr) {
            return false;
        }
        // The JSON library stores 3.0 as a floating-point number, so it is refused here even
        // though its value is whole.
        if (!v->is_number_integer()) {
            return Fail(path, fmt::format("expected a whole number, found {}", KindOf(*v)));
        }
        // Compared as long long before the cast to int, so 5000000000 is reported as out of range
        // instead of being cut down to some other int.
        const auto value = v->get<long long>();
        if (value < d.lo || value > d.hi) {
            return Fail(path, fmt::format("{} is outside {}..{}", value, d.lo, d.hi));
        }
        *d.out = static_cast<int>(value);
        return true;
    }
    // The caller's out must have room for count values. Elements are checked in order and named by
    // index, so a bad second number of exhaust.size is reported as "exhaust.size[1]".
    bool Numbers(const Json& obj, const std::string& path, const char* name, std::size_t count,
                 double lo, double hi, double* out) {
        const Json* v = Find(obj, path, name);
        if (v == nullptr) {
            return false;
        }
        if (!v->is_array() || v->size() != count) {
            return Fail(
                path, fmt::format("expected an array of {} numbers, found {}", count, KindOf(*v)));
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!Number((*v)[i], fmt::format("{}[{}]", path, i), lo, hi, out[i])) {
                return false;
            }
        }
        return true;
    }
    bool Read(const Json& obj, const char* group, const RangeField& d) {
        const std::string path = fmt::format("{}.{}", group, d.name);
        double v[2] = {};
        if (!Numbers(obj, path, d.name, 2, d.lo, d.hi, v)) {
            return false;
        }
        // Equal numbers pass, so [0.3, 0.3] is a valid way to fix the value.
        if (v[0] > v[1]) {
            return Fail(path,
                        fmt::format("the first number ({}) is above the second ({})", v[0], v[1]));
        }
        *d.out = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        return true;
    }
    bool Read(const Json& obj, const char* group, const ColorField& d) {
        const std::string path = fmt::format("{}.{}", group, d.name);
        double v[4] = {};
        if (!Numbers(obj, path, d.name, 4, d.lo, d.hi, v)) {
            return false;
        }
        *d.out = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                  static_cast<float>(v[3])};
        return true;
    }

    std::string _source;
    std::string _error;
};

} // namespace

// Exactly one half of the result is filled: the tuning with an empty error, or no tuning and the
// reason.
PlayerTuningResult ParsePlayerTuning(std::string_view text, std::string_view source) {
    Reader r(source);
    // The false turns exceptions off; bad text comes back as a discarded value, which must be
    // tested before anything else is asked of it.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        r.Fail("", "not valid JSON");
        return {std::nullopt, r.error()};
    }
    if (!doc.is_object()) {
        r.Fail("", fmt::format("expected an object, found {}", KindOf(doc)));
        return {std::nullopt, r.error()};
    }
    // Must name the same groups as the Group calls below. A name found only here would be accepted
    // and ignored, while a group read below but absent here would be refused as unknown.
    static constexpr const char* GROUPS[] = {"movement",     "jetpack", "look",   "body",
                                             "headBob",      "health",  "energy", "batteryBar",
                                             "landingShake", "exhaust"};
    for (const auto& [key, value] : doc.items()) {
        bool known = !key.empty() && key.front() == '_';
        for (const char* g : GROUPS) {
            known = known || key == g;
        }
        if (!known) {
            r.Fail(key, "unknown group");
            return {std::nullopt, r.error()};
        }
    }

    PlayerTuning t;
    // Some groups other than "movement" also write here: the jetpack values, look.mouseScale and
    // landingShake.fullStrengthSpeed all land in the movement settings.
    MovementSettings& m = t.movement;
    // The && chain stops at the first group that fails, so later groups are not looked at and one
    // run reports one mistake.
    const bool ok =
        r.Group(doc, "movement",
                {FloatField{"acceleration", &m.acceleration, 0.1, 500.0},
                 FloatField{"maxSpeed", &m.maxSpeed, 0.1, 100.0},
                 FloatField{"drag", &m.drag, 0.0, 100.0},
                 FloatField{"gravity", &m.gravity, 0.0, 200.0},
                 FloatField{"maxFallSpeed", &m.maxFallSpeed, -500.0, -0.1},
                 FloatField{"jumpSpeed", &m.jumpSpeed, 0.0, 100.0}}) &&
        r.Group(doc, "jetpack",
                {FloatField{"force", &m.jetpackForce, 0.0, 500.0},
                 FloatField{"maxSpeed", &m.maxJetpackSpeed, 0.0, 100.0},
                 FloatField{"energyPerFrame", &m.jetpackEnergyConsumption, 0.0, 100.0}}) &&
        r.Group(doc, "look",
                {FloatField{"speedScale", &t.lookSpeedScale, 0.001, 10.0},
                 FloatField{"mouseScale", &m.mouseLookScale, 0.01, 100.0}}) &&
        r.Group(doc, "body",
                {FloatField{"radius", &t.body.radius, 0.05, 2.0},
                 FloatField{"height", &t.body.height, 0.2, 5.0},
                 FloatField{"stepOffset", &t.body.stepOffset, 0.0, 2.0},
                 FloatField{"slopeLimit", &t.body.slopeLimit, 0.0, 89.0},
                 FloatField{"cameraHeight", &t.body.cameraHeight, 0.0, 5.0}}) &&
        r.Group(doc, "headBob",
                {FloatField{"amplitude", &t.headBob.amplitude, 0.0, 0.5},
                 FloatField{"stepLength", &t.headBob.stepLength, 0.05, 5.0},
                 FloatField{"settleSpeed", &t.headBob.settleSpeed, 0.01, 10.0}}) &&
        r.Group(doc, "health",
                {FloatField{"max", &t.health.maxValue, 1.0, 100000.0},
                 IntField{"damageScale", &t.health.damageScale, 0, 10000},
                 IntField{"damageSlot", &t.health.damageSlot, 1, 1000},
                 IntField{"minSpeedForDamage", &t.health.minSpeedForDamage, 0, 1000},
                 IntField{"lowHealthTrigger", &t.health.lowHealthTrigger, 0, 100000},
                 FloatField{"maxDamage", &t.health.maxDamage, 0.0, 100000.0}}) &&
        r.Group(doc, "energy",
                {FloatField{"max", &t.energy.maxValue, 1.0, 100000.0},
                 FloatField{"lowTriggerPercent", &t.energy.lowEnergyTriggerPercent, 0.0, 1.0}}) &&
        r.Group(doc, "batteryBar",
                {ColorField{"lowColor", &t.batteryBar.lowColor, 0.0, 1.0},
                 FloatField{"blinkingInterval", &t.batteryBar.blinkingInterval, 0.02, 10.0}}) &&
        r.Group(doc, "landingShake",
                {FloatField{"amplitude", &t.landingShake.amplitude, 0.0, 1.0},
                 FloatField{"seconds", &t.landingShake.seconds, 0.0, 5.0},
                 FloatField{"frequency", &t.landingShake.frequency, 0.1, 200.0},
                 FloatField{"fullStrengthSpeed", &m.hardLandingShakeSpeed, 1.0, 500.0}}) &&
        r.Group(doc, "exhaust",
                {FloatField{"rate", &t.exhaust.rate, 0.0, 1000.0},
                 RangeField{"lifetime", &t.exhaust.lifetime, 0.01, 10.0},
                 RangeField{"speed", &t.exhaust.speed, 0.0, 100.0},
                 RangeField{"size", &t.exhaust.size, 0.001, 5.0},
                 ColorField{"colorA", &t.exhaust.colorA, 0.0, 8.0},
                 ColorField{"colorB", &t.exhaust.colorB, 0.0, 8.0}});
    if (!ok) {
        return {std::nullopt, r.error()};
    }
    // Each field has passed its own range by now, but those ranges allow a trigger of 200 with a
    // max of 100. A trigger equal to the max is accepted.
    if (t.health.lowHealthTrigger > t.health.maxValue) {
        r.Fail("health.lowHealthTrigger",
               fmt::format("{} is above health.max ({}): the warning would show at full health",
                           t.health.lowHealthTrigger, t.health.maxValue));
        return {std::nullopt, r.error()};
    }
    // The separate ranges would allow a radius of 2 with a height of 0.2. With a radius of 0.4 the
    // height must be at least 0.8.
    if (t.body.height < 2.0f * t.body.radius) {
        r.Fail("body.height",
               fmt::format("{} is less than twice body.radius ({})", t.body.height, t.body.radius));
        return {std::nullopt, r.error()};
    }
    // The look speed at the default sensitivity, until the settings popup applies the stored one.
    m.lookSpeed = 0.5f * t.lookSpeedScale;
    // m refers into t, so the look speed has to be set before this move. A speedScale of 0.3 gives
    // a lookSpeed of 0.15.
    return {std::move(t), {}};
}

// The path doubles as the source name, so a mistake inside the file is reported with the file it
// came from.
PlayerTuningResult LoadPlayerTuning(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, fmt::format("{}: cannot be read", path.string())};
    }
    std::ostringstream text;
    // An empty file puts nothing into text, and parsing the empty string then reports "not valid
    // JSON".
    text << in.rdbuf();
    return ParsePlayerTuning(text.str(), path.string());
}

} // namespace game
