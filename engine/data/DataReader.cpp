/*
 * Turns JSON text into typed engine values, or into one line that says where a value stands and
 * what was expected there. Load reads a file's bytes and passes them to Parse, which limits
 * nesting, parses, and refuses repeated keys; the typed readers then take a value together with
 * its path. Type and range faults go through Expected to Fail, which keeps the first message and
 * drops later ones. The typed readers do not look at the recorded error themselves, so a caller
 * that wants to stop tests their result or ok().
 */
#include "engine/data/DataReader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <memory>

namespace engine::data {

namespace {

// A key with a leading underscore is a remark in the document: the checks for unknown keys skip
// it, so "_why" is accepted where an unlisted "why" is refused.
bool IsNote(std::string_view key) {
    return !key.empty() && key.front() == '_';
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the designer needs
// only what follows.
std::string_view WithoutTag(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        const auto end = what.find("] ");
        if (end != std::string_view::npos) {
            what.remove_prefix(end + 2);
        }
    }
    return what;
}

// Nesting depth of the document, counted over brackets outside strings. Checked before
// parsing, so that a hostile file cannot make the parser or the destructor recurse deeply.
int DepthOf(std::string_view text) {
    // For {"a": [1, "]"]} the count goes to 1, then 2, ignores the quoted bracket and ends at 0,
    // so the result is 2. Brackets are not matched by kind; a document that closes with the wrong
    // one is left for the parser to refuse.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The byte after a backslash is skipped, so that \" does not end the string, while in
            // \\" the second backslash is the skipped one and the quote does end it.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Where a byte of the text stands for the designer: "line 3, column 14", both from 1.
std::string Where(std::string_view text, std::size_t byte) {
    byte = std::min(byte, text.size());
    const std::string_view before = text.substr(0, byte);
    const auto lines = std::count(before.begin(), before.end(), '\n');
    const auto lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? byte : byte - lineStart - 1;
    return fmt::format("line {}, column {}", lines + 1, column + 1);
}

// nlohmann's parse errors read "parse error at line 1, column 7: syntax error ..."; the
// position is said in the message's own form, so only the reason is kept.
std::string_view Reason(std::string_view what) {
    what = WithoutTag(what);
    const auto colon = what.find(": ");
    if (what.starts_with("parse error at line ") && colon != std::string_view::npos) {
        what.remove_prefix(colon + 2);
    }
    return what;
}

// A parser's message quotes what it read last, which can be a whole line of the file.
std::string Cut(std::string_view text) {
    constexpr std::size_t LONGEST = 120;
    if (text.size() <= LONGEST) {
        return std::string(text);
    }
    // Room is left for the dots: the cut starts at byte 117 and steps back over UTF-8 continuation
    // bytes (10xxxxxx), so that a character is dropped whole rather than split.
    std::size_t cut = LONGEST - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "...";
}

struct DuplicateKey {
    std::string m_path;
    std::string m_key;
};

// Follows the parser's events to refuse a key that an object holds twice (the parser would
// keep the last one silently), naming the field by its path.
class KeyTracker {
public:
    // Keeps one frame for each object or array still open. The parser reports a container's start
    // before its contents, so at a key event the top frame is the object that owns the key.
    void Event(Json::parse_event_t event, const Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
        case E::object_start:
        case E::array_start:
            _frames.push_back(Frame{event == E::object_start, {}, {}, 0});
            break;
        case E::key: {
            Frame& top = _frames.back();
            const std::string& key = parsed.get_ref<const std::string&>();
            if (std::find(top.m_keys.begin(), top.m_keys.end(), key) != top.m_keys.end()) {
                throw DuplicateKey{PathTo(key), key};
            }
            top.m_keys.push_back(key);
            top.m_key = key;
            break;
        }
        case E::object_end:
        case E::array_end:
            _frames.pop_back();
            // The closed container was itself one entry of its parent, so in [{}, 5] the index
            // goes to 1 here and to 2 after the number.
            Advance();
            break;
        case E::value:
            Advance();
            break;
        }
    }

private:
    struct Frame {
        bool m_object;
        std::vector<std::string> m_keys;
        std::string m_key; // the key whose value is being read
        std::size_t m_index;
    };

    void Advance() {
        if (!_frames.empty() && !_frames.back().m_object) {
            ++_frames.back().m_index;
        }
    }

    // Joins the key or index at which each outer frame stands, then adds the key itself. The top
    // frame is left out of the loop, since its m_key still names the field before. In {"items":
    // [{"a": 1}, {"a": 1, "a": 2}]} the frames give "items", then "items[1]", and the result is
    // "items[1].a".
    [[nodiscard]] std::string PathTo(const std::string& key) const {
        std::string path;
        for (std::size_t i = 0; i + 1 < _frames.size(); ++i) {
            const Frame& f = _frames[i];
            path = f.m_object ? DataReader::Path(path, f.m_key) : DataReader::Path(path, f.m_index);
        }
        return DataReader::Path(path, key);
    }

    std::vector<Frame> _frames;
};

// Printed as the float it is, so that 0.2f reads "0.2".
std::string Bound(float v) {
    return fmt::format("{}", v);
}

} // namespace

// Returns false in every case, so a reader can end with a plain return of this call. A message
// already held is kept, so the first fault is the one the designer sees.
bool DataReader::Fail(std::string_view path, std::string_view expected) {
    if (_error.empty()) {
        // Every key of a path is short, but a deep one can still fill a screen: its middle
        // goes, its start and its end (where the fault is) stay.
        constexpr std::size_t HEAD = 60;
        constexpr std::size_t TAIL = 120;
        std::string shown(path);
        // Up to 183 bytes the path is shown whole. At 200 bytes the first 60 and the last 120 stay
        // and dots replace the 20 between. The tail then moves forward and the head back until
        // neither splits a UTF-8 character, so the text can only get shorter.
        if (shown.size() > HEAD + TAIL + 3) {
            std::size_t tail = shown.size() - TAIL;
            while (tail < shown.size() &&
                   (static_cast<unsigned char>(shown[tail]) & 0xC0u) == 0x80u) {
                ++tail;
            }
            std::size_t head = HEAD;
            while (head > 0 && (static_cast<unsigned char>(shown[head]) & 0xC0u) == 0x80u) {
                --head;
            }
            shown = shown.substr(0, head) + "..." + shown.substr(tail);
        }
        _error = path.empty() ? fmt::format("{}: {}", _source, expected)
                              : fmt::format("{}: {}: {}", _source, shown, expected);
    }
    return false;
}

bool DataReader::Expected(const Json& v, std::string_view path, std::string_view what) {
    return Fail(path, fmt::format("expected {}, got {}", what, Shown(v)));
}

bool DataReader::Load(const std::filesystem::path& path, Json& out) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    // Cleared first, so that a stale code from an earlier call is not reported if the open fails
    // without setting one.
    errno = 0;
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return Fail("", fmt::format("expected a readable file ({})", std::strerror(errno)));
    }
    std::string text;
    char buffer[1 << 14];
    std::size_t n = 0;
    // fread returns 0 at the end of the file and also on an error, so ferror after the loop tells
    // the two apart and a partly read file is not parsed.
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text.append(buffer, n);
    }
    if (std::ferror(file.get()) != 0) {
        return Fail("", "expected a readable file (reading it failed)");
    }
    return Parse(text, out);
}

bool DataReader::Parse(std::string_view text, Json& out) {
    if (DepthOf(text) > MAX_DEPTH) {
        return Fail("", fmt::format("expected at most {} levels of nesting", MAX_DEPTH));
    }
    KeyTracker keys;
    // The handlers run from narrow to wide: parse_error derives from Json::exception, so it must
    // be caught first or its byte position would go unused.
    try {
        // The assignment happens only after a complete parse, so on a fault `out` keeps what it
        // held. The callback returns true to keep every value; it is there for the key check, not
        // to filter.
        out = Json::parse(text.begin(), text.end(),
                          [&keys](int /*depth*/, Json::parse_event_t event, Json& parsed) {
                              keys.Event(event, parsed);
                              return true;
                          });
    } catch (const DuplicateKey& d) {
        return Fail(d.m_path,
                    fmt::format("expected each key once, got a second {}", Shown(Json(d.m_key))));
    } catch (const Json::parse_error& e) {
        // The byte is the one the parser stopped at, counted from 1.
        return Fail(Where(text, e.byte > 0 ? e.byte - 1 : 0),
                    fmt::format("expected valid JSON, got {}", Cut(Reason(e.what()))));
    } catch (const Json::exception& e) {
        // A number too big for a double is an out_of_range error, which has no position;
        // the number it quotes is found in the text instead.
        const std::string_view what = WithoutTag(e.what());
        // For a message that quotes '1e999' the characters between the apostrophes are looked up
        // in the text. With no quoted part or no match, `at` stays npos and the message carries no
        // position.
        std::size_t at = std::string_view::npos;
        if (const auto open = what.find('\''); open != std::string_view::npos) {
            const auto close = what.find('\'', open + 1);
            if (close != std::string_view::npos && close > open + 1) {
                at = text.find(what.substr(open + 1, close - open - 1));
            }
        }
        return Fail(at == std::string_view::npos ? std::string() : Where(text, at),
                    fmt::format("expected valid JSON, got {}", Cut(what)));
    }
    return true;
}

bool DataReader::Object(const Json& v, std::string_view path,
                        std::initializer_list<std::string_view> allowed) {
    if (!Object(v, path)) {
        return false;
    }
    for (const auto& [key, value] : v.items()) {
        if (IsNote(key)) {
            continue;
        }
        bool known = false;
        for (const std::string_view a : allowed) {
            known = known || a == key;
        }
        if (!known) {
            return Fail(Path(path, key), fmt::format("expected one of {}, got an unknown field",
                                                     fmt::join(allowed, ", ")));
        }
    }
    return true;
}

bool DataReader::Object(const Json& v, std::string_view path) {
    return v.is_object() || Expected(v, path, "an object");
}

bool DataReader::Array(const Json& v, std::string_view path, std::size_t minSize) {
    if (!v.is_array()) {
        return Expected(v, path, minSize > 0 ? "a non-empty array" : "an array");
    }
    if (v.size() < minSize) {
        return Expected(v, path,
                        minSize == 1 ? "a non-empty array"
                                     : fmt::format("an array of at least {} entries", minSize));
    }
    return true;
}

// Only the absence of the key is a fault here; the type is left to the reader that takes the
// value. The pointer goes into `obj` and lasts only while that is unchanged.
const Json* DataReader::Field(const Json& obj, std::string_view path, std::string_view key,
                              std::string_view what) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        Fail(Path(path, key), fmt::format("expected {}, but the field is missing", what));
        return nullptr;
    }
    return &*it;
}

bool DataReader::KnownKeys(const Json& obj, std::string_view path,
                           std::span<const std::string> known) {
    for (const auto& [key, value] : obj.items()) {
        if (IsNote(key)) {
            continue;
        }
        bool found = false;
        for (const std::string& k : known) {
            found = found || k == key;
        }
        if (!found) {
            // Notes read on the way are not offered; each name is shown as a path shows it,
            // and a long list is cut, so the message stays one short line.
            constexpr std::size_t MOST_OFFERED = 24;
            std::vector<std::string> fields;
            for (const std::string& k : known) {
                if (!IsNote(k) && fields.size() < MOST_OFFERED) {
                    fields.push_back(Path("", k));
                } else if (!IsNote(k)) {
                    // The list is full at 24, so a 25th name turns the last slot into dots: 23
                    // names are shown, and the dots tell that more exist.
                    fields.back() = "...";
                    break;
                }
            }
            return Fail(Path(path, key), fmt::format("expected one of {}, got an unknown field",
                                                     fmt::join(fields, ", ")));
        }
    }
    return true;
}

bool DataReader::Int(const Json& v, std::string_view path, int& out, IntRange range) {
    const auto bad = [&] { return Expected(v, path, IntWhat(range)); };
    // A number written as 3.0 is a float to the parser and is refused, although its value is
    // whole.
    if (!v.is_number_integer()) {
        return bad();
    }
    long long n = 0;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // Refused before the cast, which would turn 18446744073709551615 into -1 and so let it
        // pass a range that allows negative numbers.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
            return bad();
        }
        n = static_cast<long long>(u);
    } else {
        n = v.get<std::int64_t>();
    }
    // The given range is narrowed to that of int, so the cast below cannot lose anything.
    const long long lo = std::max<long long>(range.min, std::numeric_limits<int>::min());
    const long long hi = std::min<long long>(range.max, std::numeric_limits<int>::max());
    if (n < lo || n > hi) {
        return bad();
    }
    out = static_cast<int>(n);
    return true;
}

bool DataReader::UInt64(const Json& v, std::string_view path, std::uint64_t& out) {
    if (!v.is_number_integer() || (!v.is_number_unsigned() && v.get<std::int64_t>() < 0)) {
        return Expected(v, path, "a whole number of at least 0");
    }
    out = v.is_number_unsigned() ? v.get<std::uint64_t>()
                                 : static_cast<std::uint64_t>(v.get<std::int64_t>());
    return true;
}

bool DataReader::Float(const Json& v, std::string_view path, float& out, FloatRange range) {
    if (!v.is_number()) {
        return Expected(v, path, FloatWhat(range));
    }
    const double d = v.get<double>();
    // Tested as a double before the cast, because converting a value beyond the float range, such
    // as 1e39, is undefined.
    if (!std::isfinite(d) ||
        std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        return Expected(v, path, FloatWhat(range));
    }
    // Compared as the float the game will hold, so that a bound written in the file
    // ("0.1") meets the same bound written in code (0.1f).
    const float f = static_cast<float>(d);
    // Widened to double, 0.1f is slightly above the 0.1 of the file, so a comparison in double
    // would refuse a value equal to the minimum.
    if (!(f >= range.min && f <= range.max)) {
        return Expected(v, path, FloatWhat(range));
    }
    out = f;
    return true;
}

bool DataReader::Bool(const Json& v, std::string_view path, bool& out) {
    if (!v.is_boolean()) {
        return Expected(v, path, "true or false");
    }
    out = v.get<bool>();
    return true;
}

bool DataReader::String(const Json& v, std::string_view path, std::string& out, Text rule) {
    if (!v.is_string() || (rule == Text::NON_EMPTY && v.get_ref<const std::string&>().empty())) {
        return Expected(v, path, rule == Text::NON_EMPTY ? "a non-empty string" : "a string");
    }
    out = v.get<std::string>();
    return true;
}

// Needs room for `count` floats and fills `out` as it goes, so entries before a bad one are
// already written when it returns false. Vec2 and Vec3 pass a local array, so their own result
// stays as it was.
bool DataReader::Numbers(const Json& v, std::string_view path, std::size_t count, float* out,
                         FloatRange range, std::string_view what) {
    if (!v.is_array() || v.size() != count) {
        return Expected(v, path, what);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!Float(v[i], Path(path, i), out[i], range)) {
            return false;
        }
    }
    return true;
}

bool DataReader::Vec2(const Json& v, std::string_view path, engine::Vec2& out, FloatRange range) {
    float c[2] = {};
    if (!Numbers(v, path, 2, c, range, "two numbers [x, y]")) {
        return false;
    }
    out = {c[0], c[1]};
    return true;
}

bool DataReader::Vec3(const Json& v, std::string_view path, engine::Vec3& out, FloatRange range) {
    float c[3] = {};
    if (!Numbers(v, path, 3, c, range, "three numbers [x, y, z]")) {
        return false;
    }
    out = {c[0], c[1], c[2]};
    return true;
}

bool DataReader::IVec3(const Json& v, std::string_view path, engine::IVec3& out) {
    if (!v.is_array() || v.size() != 3) {
        return Expected(v, path, "three whole numbers [x, y, z]");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (!Int(v[i], Path(path, i), out[static_cast<int>(i)])) {
            return false;
        }
    }
    return true;
}

bool DataReader::Color(const Json& v, std::string_view path, engine::Color& out, FloatRange range,
                       bool alphaOptional) {
    const std::string what =
        fmt::format("a colour {} with values from {} to {}",
                    alphaOptional ? "[r, g, b] or [r, g, b, a]" : "[r, g, b, a]", Bound(range.min),
                    Bound(range.max));
    if (!v.is_array() || !(v.size() == 4 || (alphaOptional && v.size() == 3))) {
        return Expected(v, path, what);
    }
    // Alpha starts at 1 and the loop runs over the entries present, so [0.2, 0.4, 0.6] leaves c[3]
    // at 1, an opaque colour.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!Float(v[i], Path(path, i), c[i], range)) {
            return false;
        }
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool DataReader::HexColor(const Json& v, std::string_view path, engine::Color& out) {
    constexpr std::string_view WHAT = "a colour like \"#ffaa00\"";
    if (!v.is_string()) {
        return Expected(v, path, WHAT);
    }
    const std::string& text = v.get_ref<const std::string&>();
    unsigned rgb = 0;
    // The size and the digits are checked before sscanf, since %x alone also takes leading spaces,
    // a sign or a "0x" prefix: "#0x12ab" has seven characters and would otherwise be read as
    // 0x12ab.
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos ||
        std::sscanf(text.c_str() + 1, "%6x", &rgb) != 1) {
        return Expected(v, path, WHAT);
    }
    // Takes one sRGB channel to linear light, by the straight part up to 0.04045 and the power
    // curve above it. In "#ffaa00" ff gives 1, aa is 170 / 255 = 0.667 and gives about 0.402, and
    // 00 gives 0.
    const auto linear = [](unsigned c) {
        const float s = static_cast<float>(c) / 255.0f;
        return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    out = {linear((rgb >> 16) & 0xFFu), linear((rgb >> 8) & 0xFFu), linear(rgb & 0xFFu), 1.0f};
    return true;
}

bool DataReader::Strings(const Json& v, std::string_view path, std::vector<std::string>& out,
                         Text rule) {
    if (!v.is_array()) {
        return Expected(v, path,
                        rule == Text::NON_EMPTY ? "an array of non-empty strings"
                                                : "an array of strings");
    }
    // Gathered in a local list and moved at the end, so a bad entry leaves `out` as it was, and
    // success replaces its old contents rather than adding to them.
    std::vector<std::string> items;
    items.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::string s;
        if (!String(v[i], Path(path, i), s, rule)) {
            return false;
        }
        items.push_back(std::move(s));
    }
    out = std::move(items);
    return true;
}

std::string DataReader::Path(std::string_view parent, std::string_view key) {
    // A key is shown as written unless it would break the one-line message: control
    // characters are escaped and a long key is cut.
    constexpr std::size_t LONGEST = 40;
    std::string shown;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += fmt::format("\\x{:02X}", byte);
        } else {
            shown += c;
        }
        if (shown.size() > LONGEST) {
            shown.resize(LONGEST - 3);
            // Trailing continuation bytes go first and then the lead byte they belong to, so the
            // shown key ends on a whole character.
            while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0u) == 0x80u) {
                shown.pop_back();
            }
            if (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0u) == 0xC0u) {
                shown.pop_back(); // the lead byte of a sequence that was cut
            }
            shown += "...";
            break;
        }
    }
    return parent.empty() ? shown : fmt::format("{}.{}", parent, shown);
}

std::string DataReader::Path(std::string_view parent, std::size_t index) {
    return fmt::format("{}[{}]", parent, index);
}

// Names only the limits that narrow the type; a bound at the float's own end counts as open. The
// low end is lowest(), since min() of a float is the smallest positive normal value.
std::string DataReader::FloatWhat(FloatRange range) {
    const bool low = range.min > std::numeric_limits<float>::lowest();
    const bool high = range.max < std::numeric_limits<float>::max();
    if (low && high) {
        return fmt::format("a number from {} to {}", Bound(range.min), Bound(range.max));
    }
    if (low) {
        return fmt::format("a number of at least {}", Bound(range.min));
    }
    if (high) {
        return fmt::format("a number of at most {}", Bound(range.max));
    }
    return "a number";
}

std::string DataReader::IntWhat(IntRange range) {
    const bool low = range.min > std::numeric_limits<int>::min();
    const bool high = range.max < std::numeric_limits<int>::max();
    if (low && high) {
        return fmt::format("a whole number from {} to {}", range.min, range.max);
    }
    if (low) {
        return fmt::format("a whole number of at least {}", range.min);
    }
    if (high) {
        return fmt::format("a whole number of at most {}", range.max);
    }
    return "a whole number";
}

// The names a, b and c read: one of "a", "b" or "c". A single name stands alone, without "one of".
std::string DataReader::EnumWhat(const std::vector<std::string_view>& names) {
    if (names.size() == 1) {
        return fmt::format("\"{}\"", names.front());
    }
    std::string out = "one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += fmt::format("{}\"{}\"", i == 0 ? "" : (i + 1 == names.size() ? " or " : ", "),
                           names[i]);
    }
    return out;
}

// Gives the value as compact JSON on one line, so a string keeps its quotes and "5" can be told
// from 5.
std::string DataReader::Shown(const Json& v) {
    constexpr std::size_t LONGEST = 40;
    // Replaced, not thrown: a string that is not UTF-8 must still make a message.
    std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > LONGEST) {
        std::size_t cut = LONGEST - 3;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) {
            --cut; // not inside a UTF-8 sequence
        }
        text.resize(cut);
        text += "...";
    }
    return text;
}

} // namespace engine::data
