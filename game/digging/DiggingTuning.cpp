/*
 * Turns JSON tuning text into a DiggingTuning, or into one message naming the first problem. Each
 * section is read through a Group, which checks type and range field by field and notes which
 * fields were asked for. All groups share one error string: once it is set, further reads return
 * filler values and the whole result is dropped at the end. Finish() must come after a group's
 * last read, because it reports the fields nobody asked for.
 */
#include "game/digging/DiggingTuning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using nlohmann::json;

// Reads the fields of one JSON object, remembering the first problem as "file: path: what".
class Group {
public:
    // A group needs a "_why" note; entries of a list (`entry`) share their list's note.
    Group(const json& object, std::string path, std::string_view source, std::string& error,
          bool entry = false)
        : _object(object), _path(std::move(path)), _source(source), _error(error) {
        // An earlier failure may have left this group with a null object, so it is not inspected
        // and the first message stands.
        if (!_error.empty()) {
            return;
        }
        if (!_object.is_object()) {
            Fail(_path, "must be an object");
            return;
        }
        // The root has an empty path and needs no note; list entries are excused by the flag. A
        // note that is present must still be a string, in the root and in entries too.
        if (!_path.empty() && !entry && !_object.contains("_why")) {
            Fail(Field("_why"), "missing: every group says why its values are what they are");
        } else if (_object.contains("_why") && !_object["_why"].is_string()) {
            Fail(Field("_why"), "must be a string");
        }
    }

    [[nodiscard]] bool ok() const { return _error.empty(); }

    float Number(const char* name, float min, float max) {
        const json* v = Find(name);
        if (v == nullptr) {
            return 0.0f;
        }
        if (!v->is_number()) {
            Fail(Field(name), "must be a number");
            return 0.0f;
        }
        // Checked as a double, before narrowing to float could round the value.
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < min || d > max) {
            Fail(Field(name), fmt::format("{} is outside {}..{}", d, min, max));
            return 0.0f;
        }
        return static_cast<float>(d);
    }

    int Integer(const char* name, int min, int max) {
        const json* v = Find(name);
        if (v == nullptr) {
            return 0;
        }
        // Goes by how the number is written: 4 passes, 4.0 is stored as a floating-point value and
        // is refused.
        if (!v->is_number_integer()) {
            Fail(Field(name), "must be a whole number");
            return 0;
        }
        // Read wide and compared first, so 3000000000 is reported as out of range instead of being
        // cut down to an int.
        const long long i = v->get<long long>();
        if (i < min || i > max) {
            Fail(Field(name), fmt::format("{} is outside {}..{}", i, min, max));
            return 0;
        }
        return static_cast<int>(i);
    }

    std::string String(const char* name) {
        const json* v = Find(name);
        if (v == nullptr) {
            return {};
        }
        // An empty string counts as an error, so callers may take an empty result as a failed
        // read.
        if (!v->is_string() || v->get<std::string>().empty()) {
            Fail(Field(name), "must be a non-empty string");
            return {};
        }
        return v->get<std::string>();
    }

    // An empty list is accepted and gives an empty vector. A bad entry is reported with its index,
    // for example layers.ground[1] for the second name.
    std::vector<std::string> Strings(const char* name) {
        std::vector<std::string> out;
        const json* v = Find(name);
        if (v == nullptr) {
            return out;
        }
        if (!v->is_array()) {
            Fail(Field(name), "must be a list of layer names");
            return out;
        }
        for (std::size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_string() || (*v)[i].get<std::string>().empty()) {
                Fail(fmt::format("{}[{}]", Field(name), i), "must be a non-empty string");
                return out;
            }
            out.push_back((*v)[i].get<std::string>());
        }
        return out;
    }

    engine::Vec2 Pair(const char* name, float min, float max) {
        const json* v = Find(name);
        if (v == nullptr) {
            return {};
        }
        // The size is tested before the elements, so the indexing stays inside the array.
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
            Fail(Field(name), "must be a pair of numbers [x, y]");
            return {};
        }
        const engine::Vec2 p{(*v)[0].get<float>(), (*v)[1].get<float>()};
        // Both components share the same limits.
        if (p.x < min || p.x > max || p.y < min || p.y > max) {
            Fail(Field(name), fmt::format("values must lie in {}..{}", min, max));
        }
        return p;
    }

    // "#rrggbb" in sRGB, returned linear.
    engine::Color Colour(const char* name) {
        const std::string text = String(name);
        // Leaves early so that a missing field is not followed by a complaint about its format.
        if (!ok()) {
            return engine::Color{1.0f};
        }
        unsigned rgb = 0;
        // The length test comes first and guarantees six characters after the '#'. The digit test
        // is needed as well as sscanf, which would also take a sign, leading blanks or a 0x
        // prefix, or stop at the first bad character and still report success.
        if (text.size() != 7 || text[0] != '#' ||
            std::sscanf(text.c_str() + 1, "%6x", &rgb) != 1 ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            Fail(Field(name), fmt::format("'{}' is not a colour like \"#ffaa00\"", text));
            return engine::Color{1.0f};
        }
        // The standard sRGB decoding curve: linear near black, a power curve above. For "#ffaa00"
        // red 255 gives 1, green 170 gives 0.667 and then about 0.402, and blue gives 0.
        auto lin = [](unsigned c) {
            const float s = static_cast<float>(c) / 255.0f;
            return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
        };
        return {lin((rgb >> 16) & 0xFFu), lin((rgb >> 8) & 0xFFu), lin(rgb & 0xFFu), 1.0f};
    }

    // The null fallback is static because a reference is returned. It is handed out only once an
    // error is recorded, so a Group built on it does nothing.
    const json& Child(const char* name) {
        static const json none;
        const json* v = Find(name);
        return v != nullptr ? *v : none;
    }

    // Every field of the object must have been read (or be a note).
    void Finish() {
        // After a failure Find() stops recording names, so fields that are perfectly valid would
        // look unknown here.
        if (!ok()) {
            return;
        }
        for (const auto& [key, value] : _object.items()) {
            // Keys with a leading underscore, such as _why, are notes and may appear freely.
            if (key.empty() || key[0] == '_') {
                continue;
            }
            if (std::find(_read.begin(), _read.end(), key) == _read.end()) {
                Fail(Field(key.c_str()), "unknown field");
                return;
            }
        }
    }

    // Builds the dotted path used in messages: "size" in the group "shovel" becomes shovel.size,
    // while a root field keeps its bare name.
    [[nodiscard]] std::string Field(const char* name) const {
        return _path.empty() ? std::string(name) : _path + "." + name;
    }

    void Fail(const std::string& where, const std::string& what) {
        // Only the first problem is kept; later ones are often just its consequences.
        if (_error.empty()) {
            _error = fmt::format("{}: {}: {}", _source, where, what);
        }
    }

private:
    // Every named read passes through here, which is what lets Finish() know the fields in use.
    // Null means an error is recorded, either earlier or by this call.
    const json* Find(const char* name) {
        if (!ok()) {
            return nullptr;
        }
        _read.emplace_back(name);
        if (!_object.contains(name)) {
            Fail(Field(name), "missing");
            return nullptr;
        }
        // The const operator[] requires the key to exist, hence the contains() check before it.
        return &_object[name];
    }

    // A reference into the parsed document, which must outlive the group.
    const json& _object;
    std::string _path;
    std::string_view _source;
    // Shared by all groups of one parse, so ok() answers for the whole document and not just this
    // group.
    std::string& _error;
    std::vector<std::string> _read;
};

engine::terrain::Brush ReadBrush(Group& g) {
    const std::string name = g.String("brush");
    static const std::pair<const char*, engine::terrain::Brush> names[] = {
        {"SPHERE", engine::terrain::Brush::SPHERE},
        {"HALF_SPHERE", engine::terrain::Brush::HALF_SPHERE},
        {"ROUNDED_CUBE", engine::terrain::Brush::ROUNDED_CUBE},
        {"STALAGMITE", engine::terrain::Brush::STALAGMITE},
    };
    for (const auto& [text, brush] : names) {
        if (name == text) {
            return brush;
        }
    }
    // A missing or empty name has already been reported by String(), so only an unknown one is
    // reported here.
    if (g.ok()) {
        g.Fail(g.Field("brush"), fmt::format("'{}' is not SPHERE, HALF_SPHERE, ROUNDED_CUBE or STALAGMITE", name));
    }
    return engine::terrain::Brush::ROUNDED_CUBE;
}

// Reads the fields common to both tools and leaves m_action at its default, as the file has no
// field for it. The caller calls Finish(), so it can read further fields from the same group
// first.
DigToolSettings ReadTool(Group& g) {
    DigToolSettings s;
    s.m_brush = ReadBrush(g);
    s.m_textureIndex = g.Integer("textureIndex", 0, 7);
    s.m_size = g.Number("size", 0.1f, 20.0f);
    s.m_opacity = g.Number("opacity", 0.0f, 100.0f);
    s.m_digRange = g.Number("digRange", 0.1f, 50.0f);
    s.m_digOffset = g.Number("digOffset", -5.0f, 5.0f);
    s.m_energyConsumption = g.Number("energyConsumption", 0.0f, 1000.0f);
    s.m_digAnimationSpeed = g.Number("digAnimationSpeed", 0.05f, 20.0f);
    return s;
}

} // namespace

// Either the value or the message is filled, never both. The source appears only in messages.
DiggingTuningResult ParseDiggingTuning(std::string_view text, std::string_view source) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        return {std::nullopt, fmt::format("{}: not valid JSON: {}", source, e.what())};
    }
    std::string error;
    DiggingTuning t;
    // Declared before the sections and finished after them, since each Child() call marks one
    // section name as read.
    Group top(root, "", source, error);

    {
        Group g(top.Child("shovel"), "shovel", source, error);
        t.shovel = ReadTool(g);
        g.Finish();
    }
    {
        Group g(top.Child("drill"), "drill", source, error);
        t.drill = ReadTool(g);
        // Belongs to the drill's group, so it has to be read before Finish() or it would count as
        // unknown.
        t.drillInterval = g.Number("drillInterval", 0.02f, 10.0f);
        g.Finish();
    }
    {
        Group g(top.Child("swing"), "swing", source, error);
        SwingTiming& s = t.swing;
        s.length = g.Number("length", 0.1f, 10.0f);
        s.hit = g.Number("hit", 0.0f, 10.0f);
        s.soilOff = g.Number("soilOff", 0.0f, 10.0f);
        s.end = g.Number("end", 0.0f, 10.0f);
        s.returnFade = g.Number("returnFade", 0.0f, 2.0f);
        s.combinedSpeed = g.Number("combinedSpeed", 0.1f, 10.0f);
        // The ranges above check each time alone; this checks them against each other. With length
        // 1, the times 0.3, 0.5 and 0.5 pass, since soilOff may equal end, but an end of 1 fails
        // because it must fall before the length. The ok() test keeps filler zeros from raising
        // this message.
        if (g.ok() && !(s.hit > 0.0f && s.hit < s.soilOff && s.soilOff <= s.end && s.end < s.length)) {
            g.Fail("swing", "the events must come in the order 0 < hit < soilOff <= end < length");
        }
        g.Finish();
    }
    {
        Group g(top.Child("drillLook"), "drillLook", source, error);
        t.drillLook.spinPeriod = g.Number("spinPeriod", 0.02f, 5.0f);
        t.drillLook.shake = g.Number("shake", 0.0f, 0.1f);
        g.Finish();
    }
    {
        Group g(top.Child("layers"), "layers", source, error);
        t.layers.pickable = g.Strings("pickable");
        t.layers.ground = g.Strings("ground");
        t.layers.item = g.Strings("item");
        t.layers.blocking = g.Strings("blocking");
        g.Finish();
    }
    {
        Group g(top.Child("devKey"), "devKey", source, error);
        t.devKey.range = g.Number("range", 0.1f, 100.0f);
        t.devKey.offset = g.Number("offset", -5.0f, 5.0f);
        t.devKey.checkRadius = g.Number("checkRadius", 0.0f, 10.0f);
        t.devKey.size = g.Number("size", 0.1f, 20.0f);
        t.devKey.opacity = g.Number("opacity", 0.0f, 100.0f);
        g.Finish();
    }
    {
        Group g(top.Child("wheel"), "wheel", source, error);
        t.wheel.price = g.Integer("price", 0, 1000000000);
        t.wheel.spinForce = g.Number("spinForce", 0.0f, 10000.0f);
        t.wheel.drag = g.Number("drag", 0.01f, 49.0f);
        t.wheel.radius = g.Number("radius", 1.0f, 5000.0f);
        t.wheel.startingY = g.Number("startingY", -5000.0f, 5000.0f);
        t.wheel.cardSize = g.Pair("cardSize", 1.0f, 5000.0f);
        g.Finish();
    }
    {
        Group g(top.Child("powerups"), "powerups", source, error);
        const json& list = g.Child("list");
        // Checked before the loop, which relies on the list being an array.
        if (g.ok() && (!list.is_array() || list.empty())) {
            g.Fail("powerups.list", "must be a non-empty list of power-ups");
        }
        // The error is shared, so a fault inside one entry also ends the loop.
        for (std::size_t i = 0; g.ok() && i < list.size(); ++i) {
            const std::string path = fmt::format("powerups.list[{}]", i);
            // Indices count from 0, so the third power-up is reported as powerups.list[2].
            Group p(list[i], path, source, error, true);
            PowerupTuning up;
            up.name = p.String("name");
            up.duration = p.Number("duration", 0.1f, 3600.0f);
            up.color = p.Colour("color");
            up.ratio = p.Integer("ratio", 1, 100);
            up.bladeWidth = p.Number("bladeWidth", 0.05f, 1.0f);
            up.bladeLength = p.Number("bladeLength", 0.05f, 1.0f);
            const json& stats = p.Child("stats");
            if (p.ok() && (!stats.is_object() || stats.empty())) {
                p.Fail(path + ".stats", "must name at least one of SIZE, SPEED, ENERGY, RANGE");
            }
            // Stats are optional one by one but at least one is required. The values have no range
            // limit and may be negative, as a cheaper ENERGY cost needs.
            for (auto it = stats.begin(); p.ok() && stats.is_object() && it != stats.end(); ++it) {
                const auto stat = ParseStat(it.key());
                if (!stat) {
                    p.Fail(path + ".stats." + it.key(), "not one of SIZE, SPEED, ENERGY, RANGE");
                } else if (!it.value().is_number() || !std::isfinite(it.value().get<double>())) {
                    p.Fail(path + ".stats." + it.key(), "must be a number");
                } else {
                    up.stats[*stat] = it.value().get<float>();
                }
            }
            p.Finish();
            t.powerups.push_back(std::move(up));
        }
        g.Finish();
    }
    // Reports sections at the top level that no group above has asked for.
    top.Finish();
    // On failure t may hold filler zeros, so it is dropped whole instead of being returned half
    // read.
    if (!error.empty()) {
        return {std::nullopt, error};
    }
    return {std::move(t), {}};
}

// A file that cannot be opened gets its own message. An empty one opens normally and is then
// reported as invalid JSON by the parser.
DiggingTuningResult LoadDiggingTuning(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, fmt::format("{}: cannot be read", path.string())};
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseDiggingTuning(text.str(), path.string());
}

} // namespace game
