#pragma once
// Static access to the game's localisation, for code that translates from anywhere. The
// application installs its Localization at start; tests install their own with Scope.
// Before anything is installed, terms translate to themselves.
#include "engine/locale/Localization.h"

#include <string>
#include <string_view>

namespace engine {

class Locale {
public:
    static void Install(Localization* localization) { s_current = localization; }
    [[nodiscard]] static Localization* Current() { return s_current; }
    [[nodiscard]] static std::string Translate(std::string_view term) {
        return s_current != nullptr ? s_current->Translate(term) : std::string(term);
    }

    class Scope {
    public:
        explicit Scope(Localization& localization) : _previous(s_current) {
            s_current = &localization;
        }
        ~Scope() { s_current = _previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Localization* _previous;
    };

private:
    static inline Localization* s_current = nullptr;
};

} // namespace engine
