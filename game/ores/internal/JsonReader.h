#pragma once
// Strict reading of the ore data files: every field is required, unknown fields are refused
// (a typo would otherwise be silently ignored), keys starting with "_" are designer notes.
// The first problem is kept as "<file>: <field path>: <problem>". Only .cpp files of this
// module include this header.
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace game::internal {

using Json = nlohmann::json;

class JsonReader {
public:
    explicit JsonReader(std::string source) : _source(std::move(source)) {}

    [[nodiscard]] const std::string& source() const { return _source; }
    [[nodiscard]] const std::string& error() const { return _error; }

    // Always false, so that readers can `return Fail(...)`. Keeps the first problem only.
    bool Fail(std::string_view path, std::string_view problem);

    bool Parse(std::string_view text, Json& out);

    // `v` is an object whose keys are all in `allowed` (or start with "_").
    bool Object(const Json& v, std::string_view path,
                std::initializer_list<std::string_view> allowed);
    bool Array(const Json& v, std::string_view path);
    // Null (after a Fail) when `obj` has no `key`.
    const Json* Field(const Json& obj, std::string_view path, std::string_view key);

    bool Int(const Json& v, std::string_view path, int& out);
    bool UInt64(const Json& v, std::string_view path, std::uint64_t& out);
    bool Float(const Json& v, std::string_view path, float& out);
    bool String(const Json& v, std::string_view path, std::string& out);
    bool IVec3(const Json& v, std::string_view path, engine::IVec3& out);
    bool Vec3(const Json& v, std::string_view path, engine::Vec3& out);

    // Field() followed by the reader of its type.
    bool IntField(const Json& obj, std::string_view path, std::string_view key, int& out);
    bool UInt64Field(const Json& obj, std::string_view path, std::string_view key,
                     std::uint64_t& out);
    bool FloatField(const Json& obj, std::string_view path, std::string_view key, float& out);
    bool StringField(const Json& obj, std::string_view path, std::string_view key,
                     std::string& out);
    bool IVec3Field(const Json& obj, std::string_view path, std::string_view key,
                    engine::IVec3& out);
    bool Vec3Field(const Json& obj, std::string_view path, std::string_view key, engine::Vec3& out);

    static std::string Path(std::string_view parent, std::string_view key);
    static std::string Path(std::string_view parent, std::size_t index);

private:
    std::string _source;
    std::string _error;
};

// The whole file as text; false with "<path>: <reason>" in `error`.
bool ReadTextFile(const std::filesystem::path& path, std::string& text, std::string& error);

} // namespace game::internal
