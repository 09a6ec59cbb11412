#pragma once
// The developer log's entry points. They write nothing, in every build: a release must not
// spill developer notes, and nothing in the game calls them. Kept so that a developer can
// route them somewhere while working on a feature.
#include <string_view>

namespace game {

class DEVLog {
public:
    DEVLog() = delete;

    static void Log(std::string_view /*s*/) {}
    static void LogWarning(std::string_view /*s*/) {}
    static void LogError(std::string_view /*s*/) {}
};

} // namespace game
