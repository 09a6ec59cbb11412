#pragma once
// A folder of a test's own under the system's temporary folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// Made fresh and unique (named orevein-<label>-XXXXXX) when the object is made, and removed
// with everything in it when the object goes. Write permission is given back to every folder
// inside first, for the tests that make one read-only. A folder that cannot be made throws,
// failing the test that wanted it.
class TempDir {
public:
    explicit TempDir(std::string_view label = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }
    [[nodiscard]] std::filesystem::path operator/(std::string_view name) const {
        return _path / name;
    }

private:
    std::filesystem::path _path;
};

} // namespace testsupport
