#pragma once
// Runs one of the project's scripts on a tree and keeps what it says.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace scripts_test {

// Runs `scripts/<name> <arguments>` of the source tree; returns its exit status (-1 when it
// could not run or was killed), with its standard output and error in `said`.
inline int RunScript(const std::string& name, const std::string& arguments, std::string& said) {
    const std::string command =
        std::string(OREVEIN_TEST_SOURCE_DIR) + "/scripts/" + name + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    std::array<char, 512> chunk{};
    while (fgets(chunk.data(), chunk.size(), pipe) != nullptr) {
        said += chunk.data();
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace scripts_test
