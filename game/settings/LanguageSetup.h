#pragma once
// The fourteen languages the player can pick, in the order of the language list (the index
// is what the save keeps under "language"), and where the first launch takes its language
// from: the `--language` choice of the command line when one was given, otherwise the
// system locale.
#include "engine/ui/TextCheck.h"

#include <span>
#include <string>
#include <string_view>

namespace game {

// name: the localisation's name ("German"), the file data/locale/<name>.json;
// displayName: the language's own name, shown in the list ("Deutsch");
// tag: BCP 47 for shaping ("ja" picks the Japanese CJK face).
using LanguageEntry = engine::ui::ShippedLanguage;

class LanguageSetup {
public:
    LanguageSetup() = delete;

    static constexpr int COUNT = 14;
    static constexpr int ENGLISH = 0;

    [[nodiscard]] static std::span<const LanguageEntry> Languages();
    // The entry of a list index; English for an index outside the list.
    [[nodiscard]] static const LanguageEntry& At(int index);
    // The list index of a library name (exact spelling), or -1.
    [[nodiscard]] static int IndexOf(std::string_view libraryName);
    // The library name a person typed ("german", "GERMAN" and "German" all give "German"),
    // or empty when it names none of the fourteen.
    [[nodiscard]] static std::string_view LibraryNameOf(std::string_view typed);
    // "English, Vietnamese, ..., Turkish", for messages about a bad name.
    [[nodiscard]] static std::string LibraryNameList();

    // The language the device reports, as a library name: the override when one is set,
    // otherwise the system locale's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). A locale outside
    // the fourteen reads "English".
    [[nodiscard]] static std::string DeviceLanguage();
    // Makes the device report `libraryName` (the command line's `--language`); empty goes
    // back to the system locale. The name is taken as given: a name outside the fourteen
    // behaves like a device in a language the game does not ship.
    static void SetDeviceLanguageOverride(std::string libraryName);
    [[nodiscard]] static const std::string& DeviceLanguageOverride();
};

} // namespace game
