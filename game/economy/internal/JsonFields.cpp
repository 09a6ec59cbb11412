/*
 * Checks parsed JSON field by field and copies accepted values into the caller's variables. Load
 * produces the document, Object checks a group's shape and keys, and the typed readers fetch their
 * key through Field before testing type and range. Failures go through Fail into one stored error,
 * so a caller can stop at the first false and read the error afterwards.
 */
#include "game/economy/internal/JsonFields.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace game::economy_detail {

// A later failure still returns false but leaves the stored text alone, so the reported problem is
// the first one met.
bool JsonFields::Fail(std::string_view field, std::string_view problem) {
    if (_error.empty()) {
        _error = field.empty() ? fmt::format("{}: {}", _file, problem)
                               : fmt::format("{}: {}: {}", _file, field, problem);
    }
    return false;
}

// Builds the dotted name used in errors: "drill" and "speed" give "drill.speed", while an empty
// parent gives just "speed".
std::string JsonFields::Path(std::string_view parent, std::string_view key) {
    return parent.empty() ? std::string(key) : fmt::format("{}.{}", parent, key);
}

bool JsonFields::Load(Json& out) {
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        return Fail("", "cannot be opened");
    }
    std::stringstream text;
    // An empty file leaves the text empty, which the parser rejects, so it is reported as invalid
    // JSON.
    text << in.rdbuf();
    try {
        out = Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        return Fail("", fmt::format("is not valid JSON ({})", e.what()));
    }
    return true;
}

bool JsonFields::Object(const Json& v, std::string_view field,
                        std::initializer_list<std::string_view> allowed) {
    if (!v.is_object()) {
        return Fail(field.empty() ? "(top level)" : field, "must be an object");
    }
    for (const auto& [key, value] : v.items()) {
        if (key.starts_with('_')) {
            continue;
        }
        bool known = false;
        for (std::string_view a : allowed) {
            known = known || a == key;
        }
        // Only surplus keys are caught here; an absent one is reported when its reader calls
        // Field.
        if (!known) {
            return Fail(Path(field, key), "is not a known field");
        }
    }
    return true;
}

const Json* JsonFields::Field(const Json& obj, std::string_view path, std::string_view key) {
    const auto it = obj.find(std::string(key));
    if (it == obj.end()) {
        Fail(Path(path, key), "is missing");
        return nullptr;
    }
    // Points into obj, so it is valid only while obj lives and the entry is not removed.
    return &*it;
}

bool JsonFields::Int(const Json& obj, std::string_view path, std::string_view key, int& out,
                     int min, int max) {
    const Json* v = Field(obj, path, key);
    if (v == nullptr) {
        return false;
    }
    // A number written with a decimal point is refused, even 5.0.
    if (!v->is_number_integer()) {
        return Fail(Path(path, key), "must be a whole number");
    }
    // Read wide so that 3000000000 fails the range test instead of being narrowed to an int first.
    const long long n = v->get<long long>();
    if (n < min || n > max) {
        return Fail(Path(path, key), fmt::format("is {}, outside {}..{}", n, min, max));
    }
    out = static_cast<int>(n);
    return true;
}

bool JsonFields::Float(const Json& obj, std::string_view path, std::string_view key, float& out,
                       float min, float max) {
    const Json* v = Field(obj, path, key);
    if (v == nullptr) {
        return false;
    }
    if (!v->is_number()) {
        return Fail(Path(path, key), "must be a number");
    }
    const double d = v->get<double>();
    // NaN compares false against both bounds, so the range test alone would let it through.
    if (!std::isfinite(d) || d < min || d > max) {
        return Fail(Path(path, key), fmt::format("is {}, outside {}..{}", d, min, max));
    }
    out = static_cast<float>(d);
    return true;
}

bool JsonFields::Vec3(const Json& obj, std::string_view path, std::string_view key,
                      engine::Vec3& out) {
    const Json* v = Field(obj, path, key);
    if (v == nullptr) {
        return false;
    }
    // The size is tested before indexing because reading past the end of a const array is
    // undefined.
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
        !(*v)[2].is_number()) {
        return Fail(Path(path, key), "must be three numbers [x, y, z]");
    }
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
    return true;
}

bool JsonFields::Color(const Json& obj, std::string_view path, std::string_view key,
                       engine::Color& out) {
    const Json* v = Field(obj, path, key);
    if (v == nullptr) {
        return false;
    }
    if (!v->is_array() || (v->size() != 3 && v->size() != 4)) {
        return Fail(Path(path, key), "must be a colour [r, g, b] or [r, g, b, a] in 0..1");
    }
    // Alpha stays 1 when only three numbers are given: [1, 0.5, 0] becomes (1, 0.5, 0, 1). The
    // size check above keeps the loop within these four slots.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_number() || (*v)[i].get<double>() < 0.0 || (*v)[i].get<double>() > 1.0) {
            return Fail(Path(path, key), "must be a colour [r, g, b] or [r, g, b, a] in 0..1");
        }
        c[i] = (*v)[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool JsonFields::Strings(const Json& obj, std::string_view path, std::string_view key,
                         std::vector<std::string>& out) {
    const Json* v = Field(obj, path, key);
    if (v == nullptr) {
        return false;
    }
    if (!v->is_array()) {
        return Fail(Path(path, key), "must be a list of names");
    }
    // Earlier contents are dropped, and a bad entry leaves the names before it in out: ["a", "",
    // "b"] returns false with only "a" stored. An empty list is accepted.
    out.clear();
    for (const Json& s : *v) {
        if (!s.is_string() || s.get<std::string>().empty()) {
            return Fail(Path(path, key), "must be a list of names");
        }
        out.push_back(s.get<std::string>());
    }
    return true;
}

// Object skips keys starting with an underscore, so the note's presence has to be checked here.
bool JsonFields::Why(const Json& obj, std::string_view path) {
    const auto it = obj.find("_why");
    if (it == obj.end() || !it->is_string() || it->get<std::string>().empty()) {
        return Fail(Path(path, "_why"), "is missing: say what this group is tuned for");
    }
    return true;
}

} // namespace game::economy_detail
