/*
 * Maps between the language number, the library's name for a language and the device's choice, all
 * from one fixed table. At goes from number to entry, IndexOf and LibraryNameOf go from a name
 * back to the table, and DeviceLanguage lets a stored override win over the engine's answer.
 */
#include "game/ui/LanguageSetup.h"

#include "engine/locale/Languages.h"

#include <array>

namespace game {
namespace {

// The list order is the save's: never reorder, only append.
constexpr std::array<LanguageEntry, LanguageSetup::COUNT> kLanguages{{
    {"English", "English", "en"},
    {"Vietnamese", "Tiếng Việt", "vi"},
    {"Korean", "한국인", "ko"},
    {"French", "Français", "fr"},
    {"Russian", "Русский", "ru"},
    {"Chinese", "中文", "zh-Hans"},
    {"Portuguese", "Português", "pt"},
    {"Japanese", "日本語", "ja"},
    {"Thai", "สไตล์ไทย", "th"},
    {"Indonesian", "Indonesia", "id"},
    {"Hindi", "हिंदी", "hi"},
    {"Spanish", "Español", "es"},
    {"German", "Deutsch", "de"},
    {"Turkish", "Türkçe", "tr"},
}};

// Changes ASCII letters only, which is enough for the table's library names; other bytes pass
// through.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string& Override() {
    static std::string name;
    return name;
}

} // namespace

std::span<const LanguageEntry> LanguageSetup::Languages() {
    return kLanguages;
}

// A number outside the table, such as -1 from IndexOf or 14, gives the English entry instead of
// reading out of bounds.
const LanguageEntry& LanguageSetup::At(int index) {
    if (index < 0 || index >= COUNT) {
        return kLanguages[ENGLISH];
    }
    return kLanguages[static_cast<std::size_t>(index)];
}

// Matches exactly, case included; -1 means not found.
int LanguageSetup::IndexOf(std::string_view libraryName) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        if (kLanguages[i].libraryName == libraryName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Typing "french" returns "French". The view points into the static table, not into the argument,
// so it stays valid; no match gives an empty view.
std::string_view LanguageSetup::LibraryNameOf(std::string_view typed) {
    for (const LanguageEntry& entry : kLanguages) {
        if (EqualsIgnoringCase(entry.libraryName, typed)) {
            return entry.libraryName;
        }
    }
    return {};
}

std::string LanguageSetup::LibraryNameList() {
    std::string list;
    for (const LanguageEntry& entry : kLanguages) {
        if (!list.empty()) {
            list += ", ";
        }
        list += entry.libraryName;
    }
    return list;
}

// An empty override counts as none, so setting an empty name restores the engine's answer.
std::string LanguageSetup::DeviceLanguage() {
    if (!Override().empty()) {
        return Override();
    }
    return std::string(engine::DeviceLanguage());
}

void LanguageSetup::SetDeviceLanguageOverride(std::string libraryName) {
    Override() = std::move(libraryName);
}

const std::string& LanguageSetup::DeviceLanguageOverride() {
    return Override();
}

} // namespace game
