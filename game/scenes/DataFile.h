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

    [[nodiscard]] const std::string& sourceName() const { return _source; }

private:
    struct Doc;
    DataFile(std::unique_ptr<Doc> doc, std::string source);

    std::unique_ptr<Doc> _doc;
    std::string _source;
};

} // namespace game
