#pragma once
// Files and child processes for the store's tests.
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreSettings.h"
#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace storetest {

using TempDir = testsupport::TempDir;

// Reports collected instead of printed, so a test can count them.
struct ReportLog {
    std::shared_ptr<std::vector<std::string>> m_messages =
        std::make_shared<std::vector<std::string>>();
    [[nodiscard]] std::size_t Count() const { return m_messages->size(); }
    [[nodiscard]] std::string Last() const {
        return m_messages->empty() ? std::string() : m_messages->back();
    }
};

// Settings for a save at path whose reports go into log; write-back off unless a test wants it.
[[nodiscard]] engine::StoreSettings SettingsFor(const std::filesystem::path& path,
                                                const ReportLog& log);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
// Every entry of the folder whose name starts with prefix.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& prefix);

// Runs body in a forked child (no store or SQLite connection may be open in the parent across
// the fork) and returns the raw wait status. body's return value is the child's exit code.
int RunInChild(const std::function<int()>& body);

// In a child process: drops root to the "nobody" user so file permissions apply. True when the
// process was not root or the drop worked.
bool DropRootIfAny();

enum class Backend { MEMORY, SQLITE };

// Cases that must hold for both the in-memory store and the SQLite save.
class BackendTest : public ::testing::TestWithParam<Backend> {
protected:
    [[nodiscard]] std::unique_ptr<engine::KeyValueStore> Make() {
        return GetParam() == Backend::MEMORY
                   ? engine::KeyValueStore::CreateInMemory()
                   : engine::KeyValueStore::Open(SettingsFor(_dir / "save.db", _log));
    }
    TempDir _dir;
    ReportLog _log;
};

inline const auto BOTH_BACKENDS = ::testing::Values(Backend::MEMORY, Backend::SQLITE);
inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::MEMORY ? "Memory" : "Sqlite";
}

} // namespace storetest
