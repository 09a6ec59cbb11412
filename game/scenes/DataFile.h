#pragma once
// One designer data file (JSON object) read for a scene builder. Every failure fills `error`
// with a message naming the file and the field, so a broken file stops the start with a
// message the designer can act on.
#include "engine/core/Math.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DataFile {
public:
    // Missing, unreadable, not JSON or not an object: nothing, with `error` set.
    [[nodiscard]] static std::optional<DataFile> Open(const std::filesystem::path& path,
                                                      std::string& error);
    // The same from text already in memory; `sourceName` stands for the file in messages.
    [[nodiscard]] static std::optional<DataFile> Parse(std::string_view text,
                                                       std::string sourceName, std::string& error);

    DataFile(DataFile&&) noexcept;
    DataFile& operator=(DataFile&&) noexcept;
    ~DataFile();

    // Three finite numbers in an array.
    [[nodiscard]] bool ReadVec3(std::string_view field, engine::Vec3& out,
                                std::string& error) const;
    // A finite number within [min, max].
    [[nodiscard]] bool ReadFloat(std::string_view field, float min, float max, float& out,
                                 std::string& error) const;
    // A text that is not empty.
    [[nodiscard]] bool ReadString(std::string_view field, std::string& out,
                                  std::string& error) const;
    [[nodiscard]] bool ReadBool(std::string_view field, bool& out, std::string& error) const;
    // A nested object, read like a file of its own: its messages name the file and the path
    // to it ("level/layout.json: teleport_volume: field ...").
    [[nodiscard]] std::optional<DataFile> ReadObject(std::string_view field,
                                                     std::string& error) const;
    // An array of objects (it may be empty), each named by its place ("... deadly_volumes[2]").
    [[nodiscard]] bool ReadObjectList(std::string_view field, std::vector<DataFile>& out,
                                      std::string& error) const;

    [[nodiscard]] const std::string& sourceName() const { return _source; }

private:
    struct Doc;
    DataFile(std::unique_ptr<Doc> doc, std::string source);

    std::unique_ptr<Doc> _doc;
    std::string _source;
};

} // namespace game
