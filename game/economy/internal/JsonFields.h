#pragma once
// Strict reading of the economy's data files: every field is required, unknown fields are
// refused (a typo would otherwise be ignored without a word), keys starting with "_" are
// designer notes. The first problem is kept as "<file>: <field>: <problem>".
#include "engine/core/Math.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game::economy_detail {

using Json = nlohmann::json;

class JsonFields {
public:
    explicit JsonFields(std::string file) : _file(std::move(file)) {}

    [[nodiscard]] const std::string& error() const { return _error; }
    [[nodiscard]] bool ok() const { return _error.empty(); }

    // Always false, so readers can `return Fail(...)`.
    bool Fail(std::string_view field, std::string_view problem);
    // Reads and parses the whole file.
    bool Load(Json& out);
    bool Object(const Json& v, std::string_view field,
                std::initializer_list<std::string_view> allowed);
    const Json* Field(const Json& obj, std::string_view path, std::string_view key);
    bool Int(const Json& obj, std::string_view path, std::string_view key, int& out, int min,
             int max);
    bool Float(const Json& obj, std::string_view path, std::string_view key, float& out, float min,
               float max);
    bool Vec3(const Json& obj, std::string_view path, std::string_view key, engine::Vec3& out);
    bool Color(const Json& obj, std::string_view path, std::string_view key, engine::Color& out);
    bool Strings(const Json& obj, std::string_view path, std::string_view key,
                 std::vector<std::string>& out);
    // A "_why" note that says what the group is tuned for: required, non-empty.
    bool Why(const Json& obj, std::string_view path);

    [[nodiscard]] static std::string Path(std::string_view parent, std::string_view key);

private:
    std::string _file;
    std::string _error;
};

} // namespace game::economy_detail
