/*
 * Reads JSON objects and hands out their fields one at a time, checked for presence, kind and, for
 * floats, range. Open loads the bytes and passes them to Parse, which lets a DataFile exist only
 * once the document is known to be an object. The readers then look a field up, write a message
 * and return at the first problem, and touch the caller's output only on success. Nested objects
 * come back as DataFiles with their own copy of the JSON, so the same readers work at any depth.
 */
#include "game/scenes/DataFile.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {

// Keeps the JSON library out of the header, which merely declares this type.
struct DataFile::Doc {
    nlohmann::json json;
};

DataFile::DataFile(std::unique_ptr<Doc> doc, std::string source)
    : _doc(std::move(doc)), _source(std::move(source)) {}
// Defaulted here and not in the header, because unique_ptr can delete a Doc only where the type is
// complete. A moved-from DataFile has a null _doc, which the readers dereference, so assign to it
// before reading from it again.
DataFile::DataFile(DataFile&&) noexcept = default;
DataFile& DataFile::operator=(DataFile&&) noexcept = default;
DataFile::~DataFile() = default;

std::optional<DataFile> DataFile::Open(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: the file is missing or cannot be read", path.string());
        return std::nullopt;
    }
    // An empty file adds nothing to the stream, so Parse gets an empty text and reports it as not
    // valid JSON.
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string(), error);
}

std::optional<DataFile> DataFile::Parse(std::string_view text, std::string sourceName,
                                        std::string& error) {
    auto doc = std::make_unique<Doc>();
    try {
        doc->json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = fmt::format("{}: not valid JSON ({})", sourceName, e.what());
        return std::nullopt;
    }
    // Text such as [1, 2] is valid JSON but has no fields. Without this check find() would come
    // back empty and the readers would blame a missing field.
    if (!doc->json.is_object()) {
        error = fmt::format("{}: the top level must be an object of fields", sourceName);
        return std::nullopt;
    }
    return DataFile(std::move(doc), std::move(sourceName));
}

bool DataFile::ReadVec3(std::string_view field, engine::Vec3& out, std::string& error) const {
    const auto it = _doc->json.find(field);
    if (it == _doc->json.end()) {
        error = fmt::format("{}: field \"{}\" is missing (three numbers, metres)", _source, field);
        return false;
    }
    if (!it->is_array() || it->size() != 3) {
        error = fmt::format("{}: field \"{}\" must be an array of three numbers, not {}", _source,
                            field, it->dump());
        return false;
    }
    // Filled apart from `out`, so a bad element leaves the caller's value alone: [1, "a", 3] fails
    // at i = 1, after v[0] is already set.
    engine::Vec3 v{0.0f};
    for (int i = 0; i < 3; ++i) {
        const auto& c = (*it)[static_cast<std::size_t>(i)];
        // The kind test has to come first, since get<double>() throws on a text or an object.
        if (!c.is_number() || !std::isfinite(c.get<double>())) {
            error = fmt::format("{}: field \"{}\" must be an array of three numbers, not {}",
                                _source, field, it->dump());
            return false;
        }
        v[i] = c.get<float>();
    }
    out = v;
    return true;
}

bool DataFile::ReadFloat(std::string_view field, float min, float max, float& out,
                         std::string& error) const {
    const auto it = _doc->json.find(field);
    if (it == _doc->json.end()) {
        error = fmt::format("{}: field \"{}\" is missing (a number from {} to {})", _source, field,
                            min, max);
        return false;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        error =
            fmt::format("{}: field \"{}\" must be a number, not {}", _source, field, it->dump());
        return false;
    }
    // Compared as a double, before narrowing, with both bounds allowed: for 0 to 1, the value 1
    // passes and 1.5 is refused. Whole numbers in the JSON are accepted too.
    const double v = it->get<double>();
    if (v < min || v > max) {
        error =
            fmt::format("{}: field \"{}\" is {}, outside {} to {}", _source, field, v, min, max);
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool DataFile::ReadString(std::string_view field, std::string& out, std::string& error) const {
    const auto it = _doc->json.find(field);
    if (it == _doc->json.end()) {
        error = fmt::format("{}: field \"{}\" is missing (a text)", _source, field);
        return false;
    }
    // get_ref looks at the text without copying it, but throws on another kind, hence the order. A
    // text of spaces alone passes.
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        error = fmt::format("{}: field \"{}\" must be a text that is not empty, not {}", _source,
                            field, it->dump());
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool DataFile::ReadBool(std::string_view field, bool& out, std::string& error) const {
    const auto it = _doc->json.find(field);
    if (it == _doc->json.end()) {
        error = fmt::format("{}: field \"{}\" is missing (true or false)", _source, field);
        return false;
    }
    // Strict: 0, 1 and "true" are all refused.
    if (!it->is_boolean()) {
        error = fmt::format("{}: field \"{}\" must be true or false, not {}", _source, field,
                            it->dump());
        return false;
    }
    out = it->get<bool>();
    return true;
}

std::optional<DataFile> DataFile::ReadObject(std::string_view field, std::string& error) const {
    const auto it = _doc->json.find(field);
    if (it == _doc->json.end()) {
        error = fmt::format("{}: field \"{}\" is missing (an object)", _source, field);
        return std::nullopt;
    }
    if (!it->is_object()) {
        error = fmt::format("{}: field \"{}\" must be an object of fields, not {}", _source, field,
                            it->dump());
        return std::nullopt;
    }
    auto doc = std::make_unique<Doc>();
    // A deep copy, so the nested DataFile stays valid after this one is gone.
    doc->json = *it;
    return DataFile(std::move(doc), fmt::format("{}: {}", _source, field));
}

bool DataFile::ReadObjectList(std::string_view field, std::vector<DataFile>& out,
                              std::string& error) const {
    const auto it = _doc->json.find(field);
    if (it == _doc->json.end()) {
        error = fmt::format("{}: field \"{}\" is missing (an array of objects)", _source, field);
        return false;
    }
    if (!it->is_array()) {
        error = fmt::format("{}: field \"{}\" must be an array of objects, not {}", _source, field,
                            it->dump());
        return false;
    }
    // Gathered here first: if the last entry is bad, `out` keeps its old contents. On success it
    // is replaced, not appended to, and an empty array empties it.
    std::vector<DataFile> items;
    items.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& item = (*it)[i];
        if (!item.is_object()) {
            error = fmt::format("{}: {}[{}] must be an object of fields, not {}", _source, field, i,
                                item.dump());
            return false;
        }
        auto doc = std::make_unique<Doc>();
        doc->json = item;
        // The place counts from 0, so the third entry of "pits" in a.json is named "a.json:
        // pits[2]".
        items.push_back(DataFile(std::move(doc), fmt::format("{}: {}[{}]", _source, field, i)));
    }
    out = std::move(items);
    return true;
}

} // namespace game
