#pragma once
// Static access to the installed key/value store, for game code that reads and writes saved
// values from anywhere (the game's PrefData is a static class over this).
//
// The application opens its store at start and installs it; a test installs its own for
// the length of the test with Prefs::Scope. Used before any store is installed, Prefs falls
// back to a store in memory and says so once on standard error. Main thread only.
#include "engine/store/KeyValueStore.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    // Installs the store (not owned; it must outlive its installation). nullptr uninstalls.
    static void Install(KeyValueStore* store);
    // The installed store, or the in-memory fallback.
    [[nodiscard]] static KeyValueStore& Store();
    [[nodiscard]] static bool IsInstalled();

    [[nodiscard]] static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) {
        return Store().GetInt(key, fallback);
    }
    [[nodiscard]] static float GetFloat(std::string_view key, float fallback = 0.0f) {
        return Store().GetFloat(key, fallback);
    }
    [[nodiscard]] static std::string GetString(std::string_view key,
                                               std::string_view fallback = {}) {
        return Store().GetString(key, fallback);
    }
    [[nodiscard]] static KeyValueStore::ValueKind KindOf(std::string_view key) {
        return Store().KindOf(key);
    }
    static void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    // Commits what changed now (the writers that must not wait for the write-back).
    static bool Save() { return Store().Save(); }

    // Installs a store for its lifetime and puts the previous one back afterwards.
    class Scope {
    public:
        explicit Scope(KeyValueStore& store);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        KeyValueStore* _previous;
    };
};

} // namespace engine
