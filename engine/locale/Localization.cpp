/*
 * Loads one JSON file of terms and texts per language and answers translations from the loaded
 * tables. Load lists the folder, passes each recognised file to ReadLanguageFile and replaces all
 * earlier tables at once; a file with a problem adds an error message and no table. Translate then
 * tries the current language, the fallback language and finally the term itself. MissingTerms and
 * ExtraTerms compare a table with the fallback one in the two directions. SetCurrentLanguage is
 * independent of Load, so a language may be current without having a table.
 */
#include "engine/locale/Localization.h"

#include "engine/locale/Languages.h"

#include <algorithm>
#include <fmt/core.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string KnownLanguageList() {
    std::string list;
    for (const LanguageInfo& language : KnownLanguages()) {
        list += list.empty() ? "" : ", ";
        list += language.m_name;
    }
    return list;
}

// Text for a one-line message: bytes outside printable ASCII as \xNN (the text may be
// ill-formed UTF-8), cut after about `longest` characters (the parser quotes whole tokens).
std::string Printable(std::string_view text, std::size_t longest) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += fmt::format("\\x{:02X}", byte);
        }
        // Tested after appending, so an escape is never split: a byte outside printable ASCII adds
        // four characters in one step and may pass the limit slightly.
        if (out.size() > longest) {
            out += "...";
            break;
        }
    }
    return out;
}

// The parser's own words without its "[json.exception...] parse error at " prefix, with
// bytes outside ASCII written as \xNN: the message may quote the ill-formed UTF-8 it
// stopped on. Not only parse errors: a number too big for a double is an out_of_range one.
std::string ParserMessage(const Json::exception& error) {
    std::string_view what = error.what();
    constexpr std::string_view PARSE_ERROR_AT = "parse error at ";
    if (const std::size_t at = what.find(PARSE_ERROR_AT); at != std::string_view::npos) {
        what.remove_prefix(at + PARSE_ERROR_AT.size());
    } else if (const std::size_t tag = what.find("] ");
               what.starts_with("[json.exception.") && tag != std::string_view::npos) {
        what.remove_prefix(tag + 2);
    }
    return Printable(what, 160);
}

// Line (from 1) of the n-th occurrence (from 0) of the quoted key followed by a colon, or
// 0 when it cannot be found (a key written with escapes).
int LineOfKey(std::string_view text, std::string_view key, int occurrence) {
    const std::string quoted = fmt::format("\"{}\"", key);
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(quoted, from);
        if (at == std::string_view::npos) {
            return 0;
        }
        std::size_t after = at + quoted.size();
        while (after < text.size() && (text[after] == ' ' || text[after] == '\t' ||
                                       text[after] == '\r' || text[after] == '\n')) {
            ++after;
        }
        if (after < text.size() && text[after] == ':' && occurrence-- == 0) {
            const auto before = text.substr(0, at);
            return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
        }
        from = at + 1;
    }
}

// An unknown line gives an empty prefix, so the message still reads well without a position.
std::string Where(std::string_view text, std::string_view key, int occurrence) {
    const int line = LineOfKey(text, key, occurrence);
    return line > 0 ? fmt::format("line {}: ", line) : std::string{};
}

// Reads one language file into `table`; returns an empty string or the problem.
// Same type as Localization::TermTable.
using Terms = std::map<std::string, std::string, std::less<>>;

// Reports the first problem only. On failure the table may be left partly filled, so the caller
// has to drop it.
std::string ReadLanguageFile(const fs::path& file, Terms& table) {
    // Binary mode keeps the bytes as stored, with no line-ending translation before parsing.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "cannot be opened";
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        return "cannot be read";
    }
    const std::string text = buffer.str();

    std::string duplicate;
    Json root;
    try {
        // The parsed object keeps one value per key, so repeats have to be noticed while parsing.
        // Until then the table serves as the set of top-level keys seen so far; keys of nested
        // objects have a greater depth and are ignored.
        root = Json::parse(text, [&](int depth, Json::parse_event_t event, Json& parsed) {
            // A repeated empty key leaves the duplicate empty and goes unnoted here, but the
            // empty-name check below still refuses the file.
            if (depth == 1 && event == Json::parse_event_t::key && duplicate.empty()) {
                const auto& key = parsed.get_ref<const std::string&>();
                if (table.contains(key)) {
                    duplicate = key;
                }
                table.emplace(key, std::string{});
            }
            // Returning true tells the parser to keep the element.
            return true;
        });
    } catch (const Json::exception& error) {
        return ParserMessage(error);
    }
    if (!root.is_object()) {
        return fmt::format("expected one object mapping each term to its text, found {}",
                           root.type_name());
    }
    if (!duplicate.empty()) {
        // Occurrences count from 0, so 1 is the repeat that leads the message and 0 is the first
        // use named in brackets.
        return fmt::format("{}term \"{}\" appears twice (first on line {})",
                           Where(text, duplicate, 1), Printable(duplicate, 60),
                           LineOfKey(text, duplicate, 0));
    }
    // Drops the keys gathered during parsing; otherwise emplace below would find each term present
    // and leave its text empty.
    table.clear();
    for (const auto& [term, value] : root.items()) {
        if (term.empty()) {
            return fmt::format("{}a term has an empty name", Where(text, term, 0));
        }
        if (!value.is_string()) {
            return fmt::format("{}term \"{}\" must map to a text, found {}", Where(text, term, 0),
                               Printable(term, 60), value.type_name());
        }
        table.emplace(term, value.get<std::string>());
    }
    return {};
}

} // namespace

// Problems are collected in the result while loading goes on with the next file. The current
// language is not touched.
LocaleLoadResult Localization::Load(const fs::path& directory) {
    LocaleLoadResult result;
    std::map<std::string, TermTable, std::less<>> loaded;
    // The filesystem calls given this object report failure through it instead of throwing.
    std::error_code error;
    if (!fs::is_directory(directory, error)) {
        result.m_errors.push_back(
            fmt::format("{}: locale folder not found", directory.generic_string()));
        // A missing folder also clears earlier tables, so terms then translate to themselves.
        _languages = std::move(loaded);
        return result;
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        // The comparison is case-sensitive, so a file ending in ".JSON" is passed over without a
        // message.
        if (it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // Files listed before the failure are still loaded below.
    if (error) {
        result.m_errors.push_back(fmt::format("{}: cannot list the locale folder: {}",
                                              directory.generic_string(), error.message()));
    }
    // Directory order is unspecified; sorting gives the error messages a stable order.
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        // The file name without its extension is the language key: "German.json" gives "German".
        const std::string language = file.stem().string();
        if (!IsKnownLanguage(language)) {
            result.m_errors.push_back(fmt::format(
                "{}: \"{}\" is not a language of the game; a locale file is named after one of: {}",
                file.generic_string(), language, KnownLanguageList()));
            continue;
        }
        TermTable table;
        if (std::string problem = ReadLanguageFile(file, table); !problem.empty()) {
            result.m_errors.push_back(
                fmt::format("{}: {}; {}", file.generic_string(), problem,
                            language == FALLBACK_LANGUAGE
                                ? "every language falls back to the terms themselves"
                                : fmt::format("{} shows its English texts", language)));
            continue;
        }
        // Reached only by a file without problems, so a language is either loaded whole or absent.
        loaded.emplace(language, std::move(table));
    }
    const fs::path english = directory / fmt::format("{}.json", FALLBACK_LANGUAGE);
    // A fallback file that exists but could not be used has already been reported above; only an
    // absent one adds this message.
    if (!loaded.contains(FALLBACK_LANGUAGE) && !fs::exists(english, error)) {
        result.m_errors.push_back(
            fmt::format("{}: missing; English is the fallback of every other language",
                        english.generic_string()));
    }
    _languages = std::move(loaded);
    return result;
}

std::vector<std::string> Localization::MissingLanguageFiles(const fs::path& directory) {
    std::vector<std::string> notes;
    for (const LanguageInfo& language : KnownLanguages()) {
        const fs::path file = directory / fmt::format("{}.json", language.m_name);
        std::error_code error;
        // The fallback language is left out because Load reports its absence as an error.
        if (language.m_name != FALLBACK_LANGUAGE && !fs::exists(file, error)) {
            notes.push_back(fmt::format("{}: missing; {} shows its English texts",
                                        file.generic_string(), language.m_name));
        }
    }
    return notes;
}

bool Localization::SetCurrentLanguage(std::string_view language) {
    // A known language is accepted even without a table, and its terms then come from the
    // fallback. An unknown name with no table leaves the current language as it was.
    if (!IsKnownLanguage(language) && Table(language) == nullptr) {
        return false;
    }
    _current = std::string(language);
    return true;
}

// The pointer refers into _languages, so it must not be kept across another Load.
const Localization::TermTable* Localization::Table(std::string_view language) const {
    const auto it = _languages.find(language);
    return it != _languages.end() ? &it->second : nullptr;
}

const std::string* Localization::Find(std::string_view language, std::string_view term) const {
    const TermTable* table = Table(language);
    if (table == nullptr) {
        return nullptr;
    }
    const auto it = table->find(term);
    return it != table->end() ? &it->second : nullptr;
}

// A term present with an empty text counts as translated and gives an empty string; only an absent
// term moves on to the next step.
std::string Localization::Translate(std::string_view term) const {
    if (const std::string* text = Find(_current, term)) {
        return *text;
    }
    if (const std::string* text = Find(FALLBACK_LANGUAGE, term)) {
        return *text;
    }
    return std::string(term);
}

std::vector<std::string> Localization::Terms(std::string_view language) const {
    std::vector<std::string> terms;
    if (const TermTable* table = Table(language)) {
        for (const auto& [term, text] : *table) {
            terms.push_back(term);
        }
    }
    return terms;
}

std::vector<std::string> Localization::LoadedLanguages() const {
    std::vector<std::string> names;
    // The map is ordered by key, so the names come out sorted, not in the order of
    // KnownLanguages().
    for (const auto& [name, table] : _languages) {
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> Localization::MissingTerms(std::string_view language) const {
    std::vector<std::string> missing;
    const TermTable* reference = Table(FALLBACK_LANGUAGE);
    // Without a fallback table there is nothing to compare with, so nothing is reported missing.
    if (reference == nullptr) {
        return missing;
    }
    const TermTable* table = Table(language);
    for (const auto& [term, text] : *reference) {
        // A language with no table misses every term of the fallback.
        if (table == nullptr || !table->contains(term)) {
            missing.push_back(term);
        }
    }
    return missing;
}

std::vector<std::string> Localization::ExtraTerms(std::string_view language) const {
    std::vector<std::string> extra;
    const TermTable* table = Table(language);
    if (table == nullptr) {
        return extra;
    }
    const TermTable* reference = Table(FALLBACK_LANGUAGE);
    for (const auto& [term, text] : *table) {
        // Without a fallback table each term of the language counts as extra, whereas MissingTerms
        // returns an empty list in that case.
        if (reference == nullptr || !reference->contains(term)) {
            extra.push_back(term);
        }
    }
    return extra;
}

} // namespace engine
