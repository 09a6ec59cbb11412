/*
 * Answers every question about the language list from the engine's table of shipped languages:
 * entry by index, index by name, and the correct spelling of a typed name. It also holds one
 * process-wide override that decides what DeviceLanguage reports. An index is a position in that
 * table, so indexes from different callers agree.
 */
#include "game/settings/LanguageSetup.h"

#include "engine/locale/Languages.h"

namespace game {
namespace {

// The list order is the save's: the engine's table of shipped languages, never reordered.
std::span<const LanguageEntry> Table() {
    return engine::ui::ShippedLanguages();
}

// Folds only A to Z, independent of the C locale; other bytes must match exactly.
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
    return Table();
}

// Accepts the -1 that IndexOf returns for an unknown name, so the two can be chained without a
// check and give English.
const LanguageEntry& LanguageSetup::At(int index) {
    if (index < 0 || index >= COUNT) {
        return Table()[ENGLISH];
    }
    return Table()[static_cast<std::size_t>(index)];
}

int LanguageSetup::IndexOf(std::string_view libraryName) {
    const auto table = Table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == libraryName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The result is the table's own spelling, which the exact comparison in IndexOf then finds.
std::string_view LanguageSetup::LibraryNameOf(std::string_view typed) {
    for (const LanguageEntry& entry : Table()) {
        if (EqualsIgnoringCase(entry.name, typed)) {
            return entry.name;
        }
    }
    return {};
}

std::string LanguageSetup::LibraryNameList() {
    std::string list;
    for (const LanguageEntry& entry : Table()) {
        if (!list.empty()) {
            list += ", ";
        }
        list += entry.name;
    }
    return list;
}

std::string LanguageSetup::DeviceLanguage() {
    // An empty override counts as none set.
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
