#pragma once
// What every fuzz target asks of a reader besides not crashing: a refused input gets one
// line that names its source and stays short enough to read. A broken promise aborts, which
// libFuzzer reports as a crash with the input that caused it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

// Longest message a designer should ever be shown (a path, a list of names, a short value).
inline constexpr std::size_t LONGEST_MESSAGE = 1000;

inline void Require(bool condition, const char* what, std::string_view detail = {}) {
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n%.*s\n", what, static_cast<int>(detail.size()),
                     detail.data());
        std::abort();
    }
}

inline void CheckMessage(std::string_view source, const std::string& error) {
    Require(!error.empty(), "a refused input has a message");
    Require(error.starts_with(source), "the message names its source", error);
    Require(error.find('\n') == std::string::npos, "the message is one line", error);
    Require(error.size() <= LONGEST_MESSAGE, "the message is short", error.substr(0, 300));
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A file of this process's own holding the input, for readers that only read files.
inline std::filesystem::path WriteInput(std::string_view name, std::string_view text) {
    static const std::filesystem::path folder = [] {
        std::filesystem::path f = std::filesystem::temp_directory_path() /
                                  ("orevein-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    const std::filesystem::path file = folder / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(),
                                                                  static_cast<long>(text.size()));
    return file;
}

} // namespace fuzz
