/*
 * Helpers that let store tests run without touching real saves or printing reports. Settings built
 * here point at a path the caller picks and append reports to the caller's log. The byte helpers
 * read or replace whole files, and the fork helper runs a body in its own process, where root can
 * be given up without affecting the parent.
 */
#include "StoreTestSupport.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace storetest {

engine::StoreSettings SettingsFor(const std::filesystem::path& path, const ReportLog& log) {
    engine::StoreSettings settings;
    settings.m_path = path;
    settings.m_writeBackSeconds = 0.0f;
    // Captures the shared pointer by value, so the callback stays valid after the ReportLog is
    // gone and still fills the vector its copies read.
    settings.m_report = [messages = log.m_messages](std::string_view message) {
        messages->emplace_back(message);
    };
    return settings;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            found.push_back(entry.path());
        }
    }
    return found;
}

int RunInChild(const std::function<int()>& body) {
    // Empties the stdio buffers before they are duplicated; otherwise text pending in the parent
    // could be written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        // _exit: the child must not run the parent's exit handlers or flush its buffers.
        _exit(body());
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

bool DropRootIfAny() {
    if (geteuid() != 0) {
        return true;
    }
    constexpr uid_t NOBODY = 65534;
    // Groups go first: after setuid the process lacks the privilege to change them.
    return setgroups(0, nullptr) == 0 && setgid(NOBODY) == 0 && setuid(NOBODY) == 0 &&
           geteuid() == NOBODY;
}

} // namespace storetest
