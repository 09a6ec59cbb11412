/*
 * Maps system locale names and environment variables onto a fixed table of languages.
 * DeviceLanguage picks the locale and the preference list from the environment, FromLocale reduces
 * each candidate to its language code and looks it up, and the first table entry is the answer
 * when nothing matches. Returned names are views into the static table, so they stay valid for the
 * whole run.
 */
#include "engine/locale/Languages.h"

#include <array>
#include <cstdlib>

namespace engine {
namespace {

// The first entry is the fallback. The size must match the rows: a missing row would leave an
// entry with an empty code, which an empty locale would match.
constexpr std::array<LanguageInfo, 14> LANGUAGES{{
    {"English", "en"},
    {"Vietnamese", "vi"},
    {"Korean", "ko"},
    {"French", "fr"},
    {"Russian", "ru"},
    {"Chinese", "zh"},
    {"Portuguese", "pt"},
    {"Japanese", "ja"},
    {"Thai", "th"},
    {"Indonesian", "id"},
    {"Hindi", "hi"},
    {"Spanish", "es"},
    {"German", "de"},
    {"Turkish", "tr"},
}};

// Changes ASCII letters only, so the result does not depend on the process's C locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The language part of a locale name: what comes before the territory, codeset or
// modifier ("de" of "de_DE.UTF-8@euro"). BCP 47 style "pt-BR" is accepted too.
std::string_view LanguagePart(std::string_view locale) {
    // Without a separator find_first_of gives npos and the whole name is kept: "ja" stays "ja",
    // "zh_CN.GB18030" becomes "zh".
    const std::size_t end = locale.find_first_of("_.@-");
    return locale.substr(0, end);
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

const LanguageInfo* FromLocale(std::string_view locale) {
    std::string_view code = LanguagePart(locale);
    if (EqualsIgnoringCase(code, "in")) {
        code = "id"; // the withdrawn ISO code of Indonesian, still sent by old Android builds
    }
    for (const LanguageInfo& language : LANGUAGES) {
        if (EqualsIgnoringCase(code, language.m_code)) {
            return &language;
        }
    }
    return nullptr;
}

// Unlike the table lookup this is case-sensitive: "C.UTF-8" counts as plain, "c" does not.
bool IsPlainCLocale(std::string_view locale) {
    const std::string_view code = LanguagePart(locale);
    return code == "C" || code == "POSIX";
}

} // namespace

std::span<const LanguageInfo> KnownLanguages() {
    return LANGUAGES;
}

bool IsKnownLanguage(std::string_view name) {
    for (const LanguageInfo& language : LANGUAGES) {
        if (language.m_name == name) {
            return true;
        }
    }
    return false;
}

std::string_view LanguageFromLocaleName(std::string_view localeName) {
    const LanguageInfo* language = FromLocale(localeName);
    return language != nullptr ? language->m_name : LANGUAGES[0].m_name;
}

// With LANG "de_DE.UTF-8" and LANGUAGE "xx:fr", "xx" is skipped and the result is "French". The
// locale is a view of what the reader returned, so that text must survive the later reads.
std::string_view DeviceLanguage(const EnvironmentReader& readEnvironment) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = readEnvironment(name);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    if (!locale.empty() && !IsPlainCLocale(locale)) {
        const char* preferences = readEnvironment("LANGUAGE");
        std::string_view list = preferences != nullptr ? preferences : "";
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            // For the last entry colon is npos, so substr takes all that is left; an empty entry
            // matches nothing.
            if (const LanguageInfo* language = FromLocale(list.substr(0, colon))) {
                return language->m_name;
            }
            list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        }
    }
    return LanguageFromLocaleName(locale);
}

std::string_view DeviceLanguage() {
    return DeviceLanguage([](const char* name) -> const char* { return std::getenv(name); });
}

} // namespace engine
