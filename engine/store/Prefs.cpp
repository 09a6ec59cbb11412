#include "engine/store/Prefs.h"

#include <cstdio>
#include <memory>

namespace engine {
namespace {

KeyValueStore* g_installed = nullptr;

} // namespace

void Prefs::Install(KeyValueStore* store) {
    g_installed = store;
}

bool Prefs::IsInstalled() {
    return g_installed != nullptr;
}

KeyValueStore& Prefs::Store() {
    if (g_installed != nullptr) {
        return *g_installed;
    }
    // Reaching this is a start-up order mistake; keep the game running rather than crash.
    static const std::unique_ptr<KeyValueStore> fallback = [] {
        std::fprintf(stderr, "orevein: saved values were used before the save was opened; "
                             "they are kept in memory only\n");
        return KeyValueStore::CreateInMemory();
    }();
    return *fallback;
}

Prefs::Scope::Scope(KeyValueStore& store) : _previous(g_installed) {
    g_installed = &store;
}

Prefs::Scope::~Scope() {
    g_installed = _previous;
}

} // namespace engine
