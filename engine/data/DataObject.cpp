/*
 * Reads the fields of one JSON object by key, so that a caller names a field and gets back a typed
 * value or a recorded fault. The typed readers go through Field to Get, which notes the key and
 * looks it up; the value found then goes to the DataReader with its dotted path. The reader holds
 * the error state, so a fault in one view stops the field reads of the others that share it.
 * Finish belongs after the last read, because it refuses keys not yet noted. The view keeps
 * pointers to the reader and the value, so both must outlive it.
 */
#include "engine/data/DataObject.h"

#include <algorithm>
#include <fmt/format.h>

namespace engine::data {

DataObject::DataObject(DataReader& reader, const Json& value, std::string path)
    : _reader(&reader), _path(std::move(path)) {
    // With a fault already recorded the value is not examined and _object stays null, so the view
    // reads nothing.
    if (reader.ok() && reader.Object(value, _path)) {
        _object = &value;
    }
}

DataObject::DataObject(DataReader& reader, std::string path)
    : _reader(&reader), _path(std::move(path)) {}

std::string DataObject::Path(std::string_view key) const {
    return DataReader::Path(_path, key);
}

// Looking does not count as reading: a key that is only tested here is still refused by Finish.
bool DataObject::Has(std::string_view key) const {
    return _object != nullptr && _object->contains(key);
}

bool DataObject::Fail(std::string_view key, std::string_view expected) const {
    // The temporary string from Path lives until the end of this whole expression, so the view
    // holds through the call; a view stored in a local first would dangle.
    return _reader->Fail(key.empty() ? std::string_view(_path) : std::string_view(Path(key)),
                         expected);
}

void DataObject::MarkRead(std::string_view key) {
    if (std::find(_read.begin(), _read.end(), key) == _read.end()) {
        _read.emplace_back(key);
    }
}

const Json* DataObject::Get(std::string_view key, std::string_view what, Need need) {
    // Noted before the lookup, so that an absent optional key is still among the names Finish
    // offers for a misspelt one.
    MarkRead(key);
    if (!ok()) {
        return nullptr;
    }
    if (need == Need::OPTIONAL) {
        const auto it = _object->find(key);
        // A key written as null is present: it is returned as a value, not treated as left out.
        return it == _object->end() ? nullptr : &*it;
    }
    return _reader->Field(*_object, _path, key, what);
}

template <typename Read>
bool DataObject::Field(std::string_view key, std::string_view what, Need need, Read read) {
    const Json* v = Get(key, what, need);
    // An absent optional field is a success as long as nothing failed before.
    return v == nullptr ? (need == Need::OPTIONAL && ok()) : read(*v, Path(key));
}

// The expected text given to Field is used only when the key is missing; a wrong type or range is
// worded by the DataReader.
bool DataObject::Int(std::string_view key, int& out, IntRange range, Need need) {
    return Field(key, DataReader::IntWhat(range), need, [&](const Json& v, const std::string& at) {
        return _reader->Int(v, at, out, range);
    });
}

bool DataObject::UInt64(std::string_view key, std::uint64_t& out, Need need) {
    return Field(key, "a whole number of at least 0", need,
                 [&](const Json& v, const std::string& at) { return _reader->UInt64(v, at, out); });
}

bool DataObject::Float(std::string_view key, float& out, FloatRange range, Need need) {
    return Field(
        key, DataReader::FloatWhat(range), need,
        [&](const Json& v, const std::string& at) { return _reader->Float(v, at, out, range); });
}

bool DataObject::Bool(std::string_view key, bool& out, Need need) {
    return Field(key, "true or false", need,
                 [&](const Json& v, const std::string& at) { return _reader->Bool(v, at, out); });
}

bool DataObject::String(std::string_view key, std::string& out, Text rule, Need need) {
    return Field(
        key, rule == Text::NON_EMPTY ? "a non-empty string" : "a string", need,
        [&](const Json& v, const std::string& at) { return _reader->String(v, at, out, rule); });
}

bool DataObject::Vec2(std::string_view key, engine::Vec2& out, FloatRange range, Need need) {
    return Field(key, "two numbers [x, y]", need, [&](const Json& v, const std::string& at) {
        return _reader->Vec2(v, at, out, range);
    });
}

bool DataObject::Vec3(std::string_view key, engine::Vec3& out, FloatRange range, Need need) {
    return Field(key, "three numbers [x, y, z]", need, [&](const Json& v, const std::string& at) {
        return _reader->Vec3(v, at, out, range);
    });
}

bool DataObject::IVec3(std::string_view key, engine::IVec3& out, Need need) {
    return Field(key, "three whole numbers [x, y, z]", need,
                 [&](const Json& v, const std::string& at) { return _reader->IVec3(v, at, out); });
}

bool DataObject::Color(std::string_view key, engine::Color& out, FloatRange range,
                       bool alphaOptional, Need need) {
    return Field(key, "a colour", need, [&](const Json& v, const std::string& at) {
        return _reader->Color(v, at, out, range, alphaOptional);
    });
}

bool DataObject::HexColor(std::string_view key, engine::Color& out, Need need) {
    return Field(key, "a colour like \"#ffaa00\"", need, [&](const Json& v, const std::string& at) {
        return _reader->HexColor(v, at, out);
    });
}

bool DataObject::Strings(std::string_view key, std::vector<std::string>& out, Text rule,
                         Need need) {
    return Field(key, "an array of strings", need, [&](const Json& v, const std::string& at) {
        return _reader->Strings(v, at, out, rule);
    });
}

DataObject DataObject::Child(std::string_view key, Need need) {
    const Json* v = Get(key, "an object", need);
    if (v == nullptr) {
        // Field reads through this view return false and record no fault, even optional ones, so a
        // caller with an optional child tests present() first.
        return DataObject(*_reader, Path(key));
    }
    return DataObject(*_reader, *v, Path(key));
}

const Json* DataObject::Array(std::string_view key, std::size_t minSize, Need need) {
    const Json* v = Get(key, minSize > 0 ? "a non-empty array" : "an array", need);
    if (v == nullptr || !_reader->Array(*v, Path(key), minSize)) {
        return nullptr;
    }
    return v;
}

bool DataObject::Objects(std::string_view key,
                         const std::function<bool(DataObject&, std::size_t)>& each,
                         std::size_t minSize, Need need) {
    const Json* list = Array(key, minSize, need);
    if (list == nullptr) {
        return need == Need::OPTIONAL && ok();
    }
    const std::string path = Path(key);
    for (std::size_t i = 0; i < list->size(); ++i) {
        DataObject item(*_reader, (*list)[i], DataReader::Path(path, i));
        // The callback may return true after recording a fault, so the reader is asked as well.
        if (!item.ok() || !each(item, i) || !_reader->ok()) {
            return false;
        }
    }
    return true;
}

bool DataObject::Finish() {
    if (!ok()) {
        return false;
    }
    // Covers the keys of this object only; a child view keeps its own list and needs its own
    // Finish.
    return _reader->KnownKeys(*_object, _path, _read);
}

bool DataObject::Only(std::initializer_list<std::string_view> allowed) {
    return ok() && _reader->Object(*_object, _path, allowed);
}

} // namespace engine::data
