#pragma once
// Terms translated into the current language.
//
// Data: one file per language, data/locale/<LibraryName>.json, holding one JSON object
// that maps each term to its text: { "Low battery": "Akku schwach!", ... }. English is
// the reference and the fallback: a term missing in the current language shows its
// English text, and a term missing in English shows the term itself. Texts may hold
// "{0}", "{1}" for values the caller fills in.

#include "engine/locale/LocaleRefreshEvent.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LocaleLoadResult {
    // One line per problem, each naming the file (and the line and column, or the term,
    // where known). A language whose file has a problem is left out, not half-loaded.
    std::vector<std::string> m_errors;

    [[nodiscard]] bool Ok() const { return m_errors.empty(); }
};

class Localization {
public:
    static constexpr std::string_view FALLBACK_LANGUAGE = "English";

    // Reads every *.json file of the folder (other files are ignored) and replaces what
    // was loaded before. The current language is kept.
    [[nodiscard]] LocaleLoadResult Load(const std::filesystem::path& directory);

    // One line for each language of the game whose file the folder lacks, naming the file:
    // the shipped game has them all, and a player who chose that language reads English.
    [[nodiscard]] static std::vector<std::string>
    MissingLanguageFiles(const std::filesystem::path& directory);

    // Takes a library name ("German"). Accepts the shipped languages and any language
    // that was loaded; returns false and keeps the current language otherwise. Does not
    // raise the refresh event: call Refresh() when the screens should follow.
    bool SetCurrentLanguage(std::string_view language);
    [[nodiscard]] const std::string& CurrentLanguage() const { return _current; }

    // The term's text in the current language, else in English, else the term itself.
    [[nodiscard]] std::string Translate(std::string_view term) const;
    // The text of the term in that very language, or nullptr (no fallback).
    [[nodiscard]] const std::string* Find(std::string_view language, std::string_view term) const;

    // Raises OnRefresh(): every subscriber translates its texts again.
    void Refresh() { _onRefresh.Invoke(); }
    [[nodiscard]] LocaleRefreshEvent& OnRefresh() { return _onRefresh; }

    // Terms of a loaded language, sorted; empty when it was not loaded.
    [[nodiscard]] std::vector<std::string> Terms(std::string_view language) const;
    // Languages loaded, sorted by name.
    [[nodiscard]] std::vector<std::string> LoadedLanguages() const;
    // Terms of English that the language lacks, sorted; every English term when the
    // language was not loaded. The data check of data/locale/ runs on this.
    [[nodiscard]] std::vector<std::string> MissingTerms(std::string_view language) const;
    // The language's terms that English does not have (typos of a term, left-overs).
    [[nodiscard]] std::vector<std::string> ExtraTerms(std::string_view language) const;

private:
    using TermTable = std::map<std::string, std::string, std::less<>>;

    [[nodiscard]] const TermTable* Table(std::string_view language) const;

    std::map<std::string, TermTable, std::less<>> _languages;
    std::string _current{FALLBACK_LANGUAGE};
    LocaleRefreshEvent _onRefresh;
};

} // namespace engine
