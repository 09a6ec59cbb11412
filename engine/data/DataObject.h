#pragma once
// One object of a designer document, read field by field through its DataReader. The view
// remembers which keys were read, so `Finish` can refuse the others (a misspelt name must not
// silently keep a default). A view over a value that is not an object records that fault and
// reads nothing, so a reader can go on and look at the first fault at the end.
#include "engine/data/DataReader.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::data {

enum class Need { REQUIRED, OPTIONAL };

class DataObject {
public:
    // The document's root (path ""), or any object value at `path`.
    DataObject(DataReader& reader, const Json& value, std::string path = {});

    [[nodiscard]] bool ok() const { return _object != nullptr && _reader->ok(); }
    // False for an optional child that the file leaves out.
    [[nodiscard]] bool present() const { return _object != nullptr; }
    [[nodiscard]] const std::string& path() const { return _path; }
    [[nodiscard]] DataReader& reader() const { return *_reader; }
    [[nodiscard]] std::string Path(std::string_view key) const;
    [[nodiscard]] bool Has(std::string_view key) const;
    bool Fail(std::string_view key, std::string_view expected) const;

    // The raw value at `key`: null when missing (a fault unless optional).
    const Json* Get(std::string_view key, std::string_view what, Need need = Need::REQUIRED);

    // Readers of one field; an optional field that is absent leaves `out` as it was.
    bool Int(std::string_view key, int& out, IntRange range = {}, Need need = Need::REQUIRED);
    bool UInt64(std::string_view key, std::uint64_t& out, Need need = Need::REQUIRED);
    bool Float(std::string_view key, float& out, FloatRange range = {}, Need need = Need::REQUIRED);
    bool Bool(std::string_view key, bool& out, Need need = Need::REQUIRED);
    bool String(std::string_view key, std::string& out, Text rule = Text::ANY,
                Need need = Need::REQUIRED);
    bool Vec2(std::string_view key, engine::Vec2& out, FloatRange range = {},
              Need need = Need::REQUIRED);
    bool Vec3(std::string_view key, engine::Vec3& out, FloatRange range = {},
              Need need = Need::REQUIRED);
    bool IVec3(std::string_view key, engine::IVec3& out, Need need = Need::REQUIRED);
    bool Color(std::string_view key, engine::Color& out, FloatRange range = {0.0f, 1.0f},
               bool alphaOptional = false, Need need = Need::REQUIRED);
    bool HexColor(std::string_view key, engine::Color& out, Need need = Need::REQUIRED);
    bool Strings(std::string_view key, std::vector<std::string>& out, Text rule = Text::NON_EMPTY,
                 Need need = Need::REQUIRED);
    template <typename E>
    bool Enum(std::string_view key, std::span<const EnumName<E>> names, E& out,
              Need need = Need::REQUIRED) {
        const Json* v = Get(key, DataReader::EnumWhat(DataReader::NamesOf(names)), need);
        return v == nullptr ? (need == Need::OPTIONAL && ok())
                            : _reader->Enum(*v, Path(key), names, out);
    }

    // A nested object. When optional and absent, the view is not present and reads nothing.
    DataObject Child(std::string_view key, Need need = Need::REQUIRED);
    // An array at `key` with at least `minSize` entries; null after a fault or when optional
    // and absent.
    const Json* Array(std::string_view key, std::size_t minSize = 0, Need need = Need::REQUIRED);
    // Each entry of the array at `key` as an object ("key[i]"); stops at the first fault.
    bool Objects(std::string_view key, const std::function<bool(DataObject&, std::size_t)>& each,
                 std::size_t minSize = 0, Need need = Need::REQUIRED);

    // Every key that is not a note must have been read.
    bool Finish();
    // Every key that is not a note must be one of `allowed` (checked before reading).
    bool Only(std::initializer_list<std::string_view> allowed);

private:
    DataObject(DataReader& reader, std::string path); // an absent optional object
    void MarkRead(std::string_view key);
    template <typename Read>
    bool Field(std::string_view key, std::string_view what, Need need, Read read);

    DataReader* _reader;
    const Json* _object = nullptr;
    std::string _path;
    std::vector<std::string> _read;
};

} // namespace engine::data
