/*
 * Turns JSON text into a complete SoundTuning or a single error message, giving up at the first
 * fault. LoadSoundTuning reads the file and passes its text to ParseSoundTuning, which checks the
 * syntax, then unknown fields, then the plain values and last the levels table. One Reader serves
 * the whole parse, and its stored message becomes the result's error. The accepted level names
 * come from the clip list itself, so a clip added there must also get a level in the data.
 */
#include "game/ui/SoundTuning.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/ui/SoundClips.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Shared by Level's fallback and by Defaults, so a missing name and a default table give the same
// loudness.
constexpr float DEFAULT_LEVEL = 0.8f;

// Visits an empty SoundClips just for the names and ignores the null clips; "music" is not taken
// from that visit but added by hand.
std::set<std::string, std::less<>> LevelNames() {
    std::set<std::string, std::less<>> names;
    SoundClips clips;
    ForEachSoundClip(clips, [&](const char* name, const ClipPtr&) { names.insert(name); });
    names.insert("music");
    return names;
}

// A number is what remains once the other JSON kinds are ruled out. For 2.5 in an integer field
// the message therefore reads "expected an integer, found a number".
const char* KindOf(const Json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array()) return "an array";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a boolean";
    if (v.is_null()) return "null";
    return "a number";
}

// Reads fields of one object, remembering the first fault as "<source>: <field>: <why>".
class Reader {
public:
    explicit Reader(std::string_view source) : _source(source) {}

    // Later faults leave the first message alone. The result is false so that a check can fail and
    // return in one statement. An empty field name drops the middle part: "sound.json: not valid
    // JSON" against "sound.json: loopSources: missing".
    bool Fail(std::string_view field, std::string_view why) {
        if (_error.empty()) {
            _error = field.empty() ? fmt::format("{}: {}", _source, why) : fmt::format("{}: {}: {}", _source, field, why);
        }
        return false;
    }
    [[nodiscard]] const std::string& error() const { return _error; }

    // Takes integers as well as fractions, so a tempo may be written 80 or 80.0. On failure `out`
    // keeps its value.
    bool Number(const Json& v, std::string_view field, double& out) {
        if (!v.is_number()) {
            return Fail(field, fmt::format("expected a number, found {}", KindOf(v)));
        }
        out = v.get<double>();
        return true;
    }
    bool Int(const Json& obj, std::string_view field, int lo, int hi, int& out) {
        const Json* v = Field(obj, field);
        if (v == nullptr) return false;
        // A whole number written with a fraction, such as 6.0, is stored as floating point by the
        // JSON library and is refused here.
        if (!v->is_number_integer()) {
            return Fail(field, fmt::format("expected an integer, found {}", KindOf(*v)));
        }
        // The range is checked on the wider type: 5000000000 is reported as outside the range
        // instead of being cut down to an int that might pass.
        const auto value = v->get<long long>();
        if (value < lo || value > hi) {
            return Fail(field, fmt::format("{} is outside {}..{}", value, lo, hi));
        }
        out = static_cast<int>(value);
        return true;
    }
    bool Float(const Json& obj, std::string_view field, double lo, double hi, float& out) {
        const Json* v = Field(obj, field);
        double value = 0.0;
        if (v == nullptr || !Number(*v, field, value)) return false;
        // Both bounds are allowed. The negated form also refuses NaN, for which either comparison
        // is false.
        if (!(value >= lo && value <= hi)) {
            return Fail(field, fmt::format("{} is outside {}..{}", value, lo, hi));
        }
        out = static_cast<float>(value);
        return true;
    }
    // Records a missing field itself, so callers just return on null. The pointer leads into `obj`
    // and is good only while that object lives unchanged.
    const Json* Field(const Json& obj, std::string_view field) {
        const auto it = obj.find(std::string(field));
        if (it == obj.end()) {
            Fail(field, "missing");
            return nullptr;
        }
        return &*it;
    }

private:
    std::string _source;
    std::string _error;
};

// The empty key is tested first because front() needs at least one character; such a key is not a
// note and is refused like other unknown names.
bool IsNote(const std::string& key) { return !key.empty() && key.front() == '_'; }

} // namespace

float SoundTuning::Level(std::string_view clip) const {
    const auto it = levels.find(clip);
    return it != levels.end() ? it->second : DEFAULT_LEVEL;
}

SoundTuning SoundTuning::Defaults() {
    SoundTuning t;
    for (const std::string& name : LevelNames()) {
        t.levels[name] = DEFAULT_LEVEL;
    }
    return t;
}

SoundTuningResult ParseSoundTuning(std::string_view text, std::string_view source) {
    Reader r(source);
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        r.Fail("", "not valid JSON");
        return {std::nullopt, r.error()};
    }
    if (!doc.is_object()) {
        r.Fail("", fmt::format("expected an object, found {}", KindOf(doc)));
        return {std::nullopt, r.error()};
    }
    static const std::set<std::string, std::less<>> FIELDS{"sampleRate",  "oneShotSources", "loopSources",
                                                          "musicVolume", "musicTempo",     "bossTempo",
                                                          "countdownSeconds", "levels"};
    // Runs before any field is read, so a misspelt "loopSource" is reported under its own name and
    // not as a missing "loopSources".
    for (const auto& [key, value] : doc.items()) {
        if (!IsNote(key) && !FIELDS.contains(key)) {
            r.Fail(key, "unknown field");
            return {std::nullopt, r.error()};
        }
    }
    // Starts with an empty levels table and not from Defaults(), which would fill the gaps that
    // the last loop looks for.
    SoundTuning t;
    // The chain stops at the first failing field, whose message the Reader then holds.
    const bool ok = r.Int(doc, "sampleRate", 8000, 192000, t.sampleRate) &&
                    r.Int(doc, "oneShotSources", 1, 64, t.oneShotSources) &&
                    r.Int(doc, "loopSources", 1, 64, t.loopSources) &&
                    r.Float(doc, "musicVolume", 0.0, 1.0, t.musicVolume) &&
                    r.Float(doc, "musicTempo", 30.0, 240.0, t.musicTempo) &&
                    r.Float(doc, "bossTempo", 30.0, 240.0, t.bossTempo) &&
                    r.Float(doc, "countdownSeconds", 0.5, 10.0, t.countdownSeconds);
    if (!ok) {
        return {std::nullopt, r.error()};
    }
    const Json* levels = r.Field(doc, "levels");
    if (levels == nullptr) {
        return {std::nullopt, r.error()};
    }
    if (!levels->is_object()) {
        r.Fail("levels", fmt::format("expected an object, found {}", KindOf(*levels)));
        return {std::nullopt, r.error()};
    }
    const auto names = LevelNames();
    for (const auto& [key, value] : levels->items()) {
        if (IsNote(key)) {
            continue;
        }
        const std::string field = "levels." + key;
        if (!names.contains(key)) {
            r.Fail(field, "not a clip of the game");
            return {std::nullopt, r.error()};
        }
        double level = 0.0;
        if (!r.Number(value, field, level)) {
            return {std::nullopt, r.error()};
        }
        // Zero is refused here, unlike for musicVolume, where 0 is a valid setting.
        if (!(level > 0.0 && level <= 1.0)) {
            r.Fail(field, fmt::format("{} is outside (0, 1]; a clip at 0 would be silent", level));
            return {std::nullopt, r.error()};
        }
        t.levels[key] = static_cast<float>(level);
    }
    // The loop above refuses names that are not clips; this one finds clips without a level. The
    // set is sorted, so the alphabetically first gap is the one reported.
    for (const std::string& name : names) {
        if (!t.levels.contains(name)) {
            r.Fail("levels." + name, "missing");
            return {std::nullopt, r.error()};
        }
    }
    return {std::move(t), {}};
}

// The path doubles as the source name in parse errors. An empty file opens normally and then fails
// in the parser as invalid JSON.
SoundTuningResult LoadSoundTuning(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, fmt::format("{}: cannot be read", path.string())};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSoundTuning(text.str(), path.string());
}

} // namespace game
