#pragma once
// The languages the game ships and how a system locale maps onto them.

#include <functional>
#include <span>
#include <string_view>

namespace engine {

struct LanguageInfo {
    std::string_view m_name; // library name: the file name under data/locale/ and the key
                             // SetCurrentLanguage takes ("German")
    std::string_view m_code; // ISO 639-1 code a system locale starts with ("de")
};

// The fourteen shipped languages, in the order of the language list; English first.
[[nodiscard]] std::span<const LanguageInfo> KnownLanguages();

[[nodiscard]] bool IsKnownLanguage(std::string_view name);

// Library name for a POSIX locale name such as "de_DE.UTF-8", "pt_BR", "zh_CN.GB18030",
// "ja" or "sr@latin". Case does not matter. "C", "POSIX", empty and unknown languages give
// "English". Every region of a language maps to its one table (pt_BR and pt_PT are both
// "Portuguese", zh_TW is "Chinese").
[[nodiscard]] std::string_view LanguageFromLocaleName(std::string_view localeName);

// Reads an environment variable; returns nullptr when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

// The device language from the environment, the way gettext picks the message language:
// the first set one of LC_ALL, LC_MESSAGES, LANG gives the locale; unless that locale is
// "C"/"POSIX", the colon-separated preference list LANGUAGE ("fr:de") comes first and its
// first known language wins. Unknown or unset gives "English".
[[nodiscard]] std::string_view DeviceLanguage(const EnvironmentReader& readEnvironment);
// Same, from this process's environment.
[[nodiscard]] std::string_view DeviceLanguage();

} // namespace engine
