#pragma once
// The one reader of designer data (tuning files, level layout, asset tables, clips). It opens
// and parses a file and checks values against their type and range, keeping the first fault
// as "<file>: <field path>: <what was expected>", for example
//   tuning/player.json: movement.acceleration: expected a number from 0.1 to 500, got "fast"
// Paths join keys with '.' and indices with [i] ("deadly_volumes[2].size"). Every reader
// returns false after a fault, so a reader can chain calls with && and stop at the first.
// Keys that start with "_" are designer notes and never count as unknown fields.
//
// nlohmann::json is a public type here, as glm is for core: readers walk the document.
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::data {

using Json = nlohmann::json;

// Inclusive bounds of a number; a side left at its default is unbounded.
struct FloatRange {
    float min = std::numeric_limits<float>::lowest();
    float max = std::numeric_limits<float>::max();
};
struct IntRange {
    long long min = std::numeric_limits<int>::min();
    long long max = std::numeric_limits<int>::max();
};

// A name a designer writes and the value it stands for.
template <typename E> struct EnumName {
    std::string_view name;
    E value;
};

enum class Text { ANY, NON_EMPTY };

class DataReader {
public:
    // Documents nested deeper than this are refused before they are parsed.
    static constexpr int MAX_DEPTH = 64;

    // `source` names the document in every message (the file path as the game knows it).
    explicit DataReader(std::string source) : _source(std::move(source)) {}

    [[nodiscard]] const std::string& source() const { return _source; }
    [[nodiscard]] const std::string& error() const { return _error; }
    [[nodiscard]] bool ok() const { return _error.empty(); }

    // Keeps the first fault only; always false, so that readers can `return Fail(...)`.
    bool Fail(std::string_view path, std::string_view expected);
    // Fail(path, "expected <what>, got <v>").
    bool Expected(const Json& v, std::string_view path, std::string_view what);

    // The whole file at `path`, parsed. Missing, unreadable, not JSON or nested too deep: false.
    bool Load(const std::filesystem::path& path, Json& out);
    bool Parse(std::string_view text, Json& out);

    // `v` is an object whose keys are all in `allowed` (or are notes).
    bool Object(const Json& v, std::string_view path,
                std::initializer_list<std::string_view> allowed);
    // `v` is an object; any key goes.
    bool Object(const Json& v, std::string_view path);
    bool Array(const Json& v, std::string_view path, std::size_t minSize = 0);
    // The value at `key`; null after a fault when it is missing. `what` says what was expected.
    const Json* Field(const Json& obj, std::string_view path, std::string_view key,
                      std::string_view what);
    // Keys of `obj` outside `known` (and not notes) are refused.
    bool KnownKeys(const Json& obj, std::string_view path, std::span<const std::string> known);

    bool Int(const Json& v, std::string_view path, int& out, IntRange range = {});
    bool UInt64(const Json& v, std::string_view path, std::uint64_t& out);
    bool Float(const Json& v, std::string_view path, float& out, FloatRange range = {});
    bool Bool(const Json& v, std::string_view path, bool& out);
    bool String(const Json& v, std::string_view path, std::string& out, Text rule = Text::ANY);
    // [x, y], [x, y, z]: finite numbers, each within `range`.
    bool Vec2(const Json& v, std::string_view path, engine::Vec2& out, FloatRange range = {});
    bool Vec3(const Json& v, std::string_view path, engine::Vec3& out, FloatRange range = {});
    bool IVec3(const Json& v, std::string_view path, engine::IVec3& out);
    // [r, g, b, a] in `range`, or [r, g, b] (alpha 1) when `alphaOptional`; linear values.
    bool Color(const Json& v, std::string_view path, engine::Color& out,
               FloatRange range = {0.0f, 1.0f}, bool alphaOptional = false);
    // "#rrggbb" in sRGB, returned linear with alpha 1.
    bool HexColor(const Json& v, std::string_view path, engine::Color& out);
    // An array of strings, each non-empty when asked.
    bool Strings(const Json& v, std::string_view path, std::vector<std::string>& out,
                 Text rule = Text::NON_EMPTY);

    template <typename E>
    bool Enum(const Json& v, std::string_view path, std::span<const EnumName<E>> names, E& out) {
        if (!v.is_string()) {
            return Expected(v, path, EnumWhat(NamesOf(names)));
        }
        const std::string& text = v.get_ref<const std::string&>();
        for (const EnumName<E>& n : names) {
            if (n.name == text) {
                out = n.value;
                return true;
            }
        }
        return Expected(v, path, EnumWhat(NamesOf(names)));
    }

    [[nodiscard]] static std::string Path(std::string_view parent, std::string_view key);
    [[nodiscard]] static std::string Path(std::string_view parent, std::size_t index);
    // The phrases of the messages, shared with DataObject.
    [[nodiscard]] static std::string FloatWhat(FloatRange range);
    [[nodiscard]] static std::string IntWhat(IntRange range);
    [[nodiscard]] static std::string EnumWhat(const std::vector<std::string_view>& names);
    // A value as it stands in the file, shortened when long.
    [[nodiscard]] static std::string Shown(const Json& v);

    template <typename E>
    [[nodiscard]] static std::vector<std::string_view> NamesOf(std::span<const EnumName<E>> names) {
        std::vector<std::string_view> out;
        out.reserve(names.size());
        for (const EnumName<E>& n : names) {
            out.push_back(n.name);
        }
        return out;
    }

private:
    bool Numbers(const Json& v, std::string_view path, std::size_t count, float* out,
                 FloatRange range, std::string_view what);

    std::string _source;
    std::string _error;
};

} // namespace engine::data
