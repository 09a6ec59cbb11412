/*
 * Wraps the JSON library in typed readers that return true with a value, or false with a recorded
 * problem. A caller parses the text, checks an object's keys with Object, then pulls values out
 * with the ...Field methods, which join the lookup in Field to the matching type reader. Failures
 * go through Fail into one stored message, so a single reader can be passed through a whole
 * document and asked for its error at the end. ReadTextFile stands apart and reports through its
 * own error string.
 */
#include "game/ores/internal/JsonReader.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <limits>
#include <memory>

namespace game::internal {

namespace {

// Words the "found ..." half of a type error. Floats are tested first because is_number is true
// for them too. A value written 3.0 is stored as a float, so it counts as fractional where an
// integer is expected.
std::string Found(const Json& v) {
    if (v.is_number_float()) {
        return "a fractional number";
    }
    if (v.is_number()) {
        return "an integer";
    }
    return fmt::format("{}", v.type_name());
}

} // namespace

bool JsonReader::Fail(std::string_view path, std::string_view problem) {
    // Later problems are dropped, so the message points at the first cause. A reader that has
    // failed once keeps that error, even if later reads succeed.
    if (_error.empty()) {
        _error = path.empty() ? fmt::format("{}: {}", _source, problem)
                              : fmt::format("{}: {}: {}", _source, path, problem);
    }
    return false;
}

bool JsonReader::Parse(std::string_view text, Json& out) {
    // The library reports bad syntax by throwing; the exception is turned into an ordinary failure
    // here, so callers need only test the result.
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {
        return Fail("", fmt::format("not valid JSON ({})", e.what()));
    }
}

bool JsonReader::Object(const Json& v, std::string_view path,
                        std::initializer_list<std::string_view> allowed) {
    if (!v.is_object()) {
        return Fail(path, fmt::format("expected an object, found {}", Found(v)));
    }
    for (const auto& [key, value] : v.items()) {
        // Note keys are skipped whatever their value holds. The test for an empty key must come
        // first, as front() on an empty string is undefined.
        if (!key.empty() && key.front() == '_') {
            continue;
        }
        bool known = false;
        for (std::string_view a : allowed) {
            known = known || a == key;
        }
        if (!known) {
            return Fail(Path(path, key), "unknown field (a misspelt name?)");
        }
    }
    return true;
}

bool JsonReader::Array(const Json& v, std::string_view path) {
    if (!v.is_array()) {
        return Fail(path, fmt::format("expected an array, found {}", Found(v)));
    }
    return true;
}

// The returned pointer refers into `obj`, so it is valid only while that document lives and is not
// modified.
const Json* JsonReader::Field(const Json& obj, std::string_view path, std::string_view key) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        Fail(Path(path, key), "missing");
        return nullptr;
    }
    return &*it;
}

bool JsonReader::Int(const Json& v, std::string_view path, int& out) {
    if (!v.is_number_integer()) {
        return Fail(path, fmt::format("expected an integer, found {}", Found(v)));
    }
    // The library keeps non-negative integers from parsed text as unsigned and negative ones as
    // signed. They are checked apart because a huge unsigned value could turn negative if read as
    // signed: 3000000000 fails here against 2147483647, while -3000000000 fails in the signed
    // branch below.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return Fail(path, "integer too large");
        }
        out = static_cast<int>(u);
        return true;
    }
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
        return Fail(path, "integer out of range");
    }
    out = static_cast<int>(i);
    return true;
}

bool JsonReader::UInt64(const Json& v, std::string_view path, std::uint64_t& out) {
    // A signed value is accepted if it is not negative, so the storage kind alone does not decide;
    // -1 is refused before the cast could wrap it to a huge number.
    if (!v.is_number_integer() || (!v.is_number_unsigned() && v.get<std::int64_t>() < 0)) {
        return Fail(path, fmt::format("expected a non-negative integer, found {}", Found(v)));
    }
    out = v.is_number_unsigned() ? v.get<std::uint64_t>()
                                 : static_cast<std::uint64_t>(v.get<std::int64_t>());
    return true;
}

// Integers are accepted too, so 2 reads as 2.0f.
bool JsonReader::Float(const Json& v, std::string_view path, float& out) {
    if (!v.is_number()) {
        return Fail(path, fmt::format("expected a number, found {}", Found(v)));
    }
    const double d = v.get<double>();
    // The range is checked while the value is still a double: 1e39 fits a double but exceeds the
    // float maximum of about 3.4e38, and converting it would be undefined.
    if (!std::isfinite(d) ||
        std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        return Fail(path, "number out of range");
    }
    out = static_cast<float>(d);
    return true;
}

bool JsonReader::String(const Json& v, std::string_view path, std::string& out) {
    if (!v.is_string()) {
        return Fail(path, fmt::format("expected a string, found {}", Found(v)));
    }
    out = v.get<std::string>();
    return true;
}

// Components are written as they are read, so [1, 2, "x"] sets the first two and then fails at
// index 2; use `out` only after a true return.
bool JsonReader::IVec3(const Json& v, std::string_view path, engine::IVec3& out) {
    if (!v.is_array() || v.size() != 3) {
        return Fail(path, "expected three integers [x, y, z]");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (!Int(v[i], Path(path, i), out[static_cast<int>(i)])) {
            return false;
        }
    }
    return true;
}

bool JsonReader::Vec3(const Json& v, std::string_view path, engine::Vec3& out) {
    if (!v.is_array() || v.size() != 3) {
        return Fail(path, "expected three numbers [x, y, z]");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (!Float(v[i], Path(path, i), out[static_cast<int>(i)])) {
            return false;
        }
    }
    return true;
}

// Either half may fail and each records its own problem: "missing" from Field, or a type or range
// error from Int. `out` is left untouched in both cases. The other ...Field methods follow the
// same pattern.
bool JsonReader::IntField(const Json& obj, std::string_view path, std::string_view key, int& out) {
    const Json* v = Field(obj, path, key);
    return v != nullptr && Int(*v, Path(path, key), out);
}

bool JsonReader::UInt64Field(const Json& obj, std::string_view path, std::string_view key,
                             std::uint64_t& out) {
    const Json* v = Field(obj, path, key);
    return v != nullptr && UInt64(*v, Path(path, key), out);
}

bool JsonReader::FloatField(const Json& obj, std::string_view path, std::string_view key,
                            float& out) {
    const Json* v = Field(obj, path, key);
    return v != nullptr && Float(*v, Path(path, key), out);
}

bool JsonReader::StringField(const Json& obj, std::string_view path, std::string_view key,
                             std::string& out) {
    const Json* v = Field(obj, path, key);
    return v != nullptr && String(*v, Path(path, key), out);
}

bool JsonReader::IVec3Field(const Json& obj, std::string_view path, std::string_view key,
                            engine::IVec3& out) {
    const Json* v = Field(obj, path, key);
    return v != nullptr && IVec3(*v, Path(path, key), out);
}

bool JsonReader::Vec3Field(const Json& obj, std::string_view path, std::string_view key,
                           engine::Vec3& out) {
    const Json* v = Field(obj, path, key);
    return v != nullptr && Vec3(*v, Path(path, key), out);
}

// An empty parent means the document root and adds no dot: "" with "ore" gives ore, and "ore" with
// "mass" gives ore.mass.
std::string JsonReader::Path(std::string_view parent, std::string_view key) {
    return parent.empty() ? std::string(key) : fmt::format("{}.{}", parent, key);
}

std::string JsonReader::Path(std::string_view parent, std::size_t index) {
    return fmt::format("{}[{}]", parent, index);
}

// On a read error `text` may already hold part of the file, so it counts only after a true return.
bool ReadTextFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    // Lets unique_ptr close the file on each return path; it is not called for a null pointer.
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    // Cleared so that the message below cannot show an error left over from an earlier call.
    errno = 0;
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = fmt::format("{}: cannot open the file ({})", path.string(), std::strerror(errno));
        return false;
    }
    text.clear();
    char buffer[1 << 14];
    std::size_t n = 0;
    // Reads blocks of up to 16384 bytes and appends just the n bytes received, so a short last
    // block adds no stale data. An empty file gives empty text and succeeds.
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text.append(buffer, n);
    }
    // fread returns 0 both at the end of the file and on an error, so the loop's end alone does
    // not prove that the whole file was read.
    if (std::ferror(file.get()) != 0) {
        error = fmt::format("{}: the file cannot be read", path.string());
        return false;
    }
    return true;
}

} // namespace game::internal
