/*
 * Checks that the fonts have glyphs for the text of each listed language and prints a report.
 * RunTextCheck loads the fonts, then for each language counts the glyphs of its own name, of a
 * sample term and of every string in its JSON file. Each count shapes the text through
 * CountGlyphs, the same LayoutText path labels use. Columns and Fit only align the printed table.
 */
#include "engine/ui/TextCheck.h"

#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/internal/Utf8.h"

#include <array>
#include <fmt/core.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine::ui {

namespace {

// The first field is also the locale file's name without .json, so renaming an entry changes the
// file that is read. The third goes to the shaper as the language. Adding a language means raising
// the array size too.
constexpr std::array<ShippedLanguage, 14> LANGUAGES{{
    {"English", "English", "en"},
    {"Vietnamese", "Tiếng Việt", "vi"},
    {"Korean", "한국어", "ko"},
    {"French", "Français", "fr"},
    {"Russian", "Русский", "ru"},
    {"Chinese", "中文", "zh-Hans"},
    {"Portuguese", "Português", "pt"},
    {"Japanese", "日本語", "ja"},
    {"Thai", "ไทย", "th"},
    {"Indonesian", "Indonesia", "id"},
    {"Hindi", "हिंदी", "hi"},
    {"Spanish", "Español", "es"},
    {"German", "Deutsch", "de"},
    {"Turkish", "Türkçe", "tr"},
}};

// Terminal columns of a code point: 0 for combining marks, 2 for East Asian wide forms.
int Columns(char32_t c) {
    // Combining accents, Thai and Devanagari signs and the zero-width characters add no column of
    // their own here.
    if ((c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
        (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x0900 && c <= 0x0903) ||
        (c >= 0x093A && c <= 0x094F) || (c >= 0x0951 && c <= 0x0957) || c == 0x0962 ||
        c == 0x0963 || c == 0x200B || c == 0x200C || c == 0x200D) {
        return 0;
    }
    // Covers Hangul, CJK ideographs, kana and fullwidth forms: 한 is U+D55C, within AC00 to D7A3,
    // so it counts 2.
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
        (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
        (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000) {
        return 2;
    }
    return 1;
}

// Cut to at most `maxColumns` terminal columns (with an ellipsis when cut) and pad to it,
// so the report's columns line up whatever the script.
std::string Fit(std::string_view s, int maxColumns) {
    int columns = 0;
    std::size_t i = 0;
    std::size_t cut = s.size();
    while (i < s.size()) {
        std::size_t next = i;
        const int w = Columns(utf8::Next(s, next));
        // One column is held back for the ellipsis unless this is the last character. With 5
        // columns, "abcde" stays whole, while "abcdef" is cut before the e and becomes "abcd…".
        // The cut falls at i, the start of a character, so no UTF-8 sequence is split.
        if (columns + w > maxColumns - 1 && next < s.size()) {
            cut = i;
            break;
        }
        columns += w;
        i = next;
    }
    std::string out(s.substr(0, cut));
    if (cut < s.size()) {
        out += "…";
        ++columns;
    }
    if (columns < maxColumns) {
        out.append(static_cast<std::size_t>(maxColumns - columns), ' ');
    }
    return out;
}

} // namespace

std::span<const ShippedLanguage> ShippedLanguages() {
    // The span points into a constant with static storage, so it stays valid for the whole run.
    return LANGUAGES;
}

TextCheckCount CountGlyphs(FontLibrary& fonts, std::string_view text, std::string_view language,
                           int pixelSize) {
    TextSettings style;
    style.language = std::string(language);
    style.wrap = false;
    TextLayoutResult layout;
    // The scale is chosen so that font size times scale equals pixelSize: a font size of 32 and 64
    // pixels give 2. Wrapping is off because the zero size offers no width to wrap in.
    LayoutText(fonts, text, style, Vec2(0.0f), static_cast<float>(pixelSize) / style.fontSize,
               layout);
    return {layout.glyphCount, layout.missingGlyphs, layout.clusterCount};
}

// Returns 0 when no glyph is missing, 1 when some are, and 2 when the fonts cannot be created or a
// locale file is unreadable or malformed.
int RunTextCheck(const TextCheckSettings& settings, std::FILE* out) {
    FontLibraryResult created = FontLibrary::Create();
    if (!created.library) {
        fmt::print(out, "text check: {}\n", created.error);
        return 2;
    }
    FontLibrary& fonts = *created.library;
    for (const std::string& w : created.warnings) {
        fmt::print(out, "text check: warning: {}\n", w);
    }
    fmt::print(out, "text check: fonts\n");
    for (int f = 0; f < fonts.faceCount(); ++f) {
        fmt::print(out, "  {}\n", fonts.FaceDescription(f));
    }
    int missingTotal = 0;
    int glyphTotal = 0;
    bool readError = false;
    for (const ShippedLanguage& lang : LANGUAGES) {
        const TextCheckCount name = CountGlyphs(fonts, lang.displayName, lang.tag);
        fmt::print(out, "{} | {} glyphs {:4} missing {}\n", Fit(lang.name, 10),
                   Fit(lang.displayName, 44), name.glyphs, name.missing);
        // Added before the file is opened, so the language's name counts even if its locale file
        // fails.
        missingTotal += name.missing;
        glyphTotal += name.glyphs;

        const std::filesystem::path file =
            settings.localeDirectory / (std::string(lang.name) + ".json");
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            fmt::print(out, "{} | cannot read {}\n", Fit("", 10), file.string());
            // The error is only noted here and the loop goes on, so one run reports the problems
            // of all the languages.
            readError = true;
            continue;
        }
        // The false turns exceptions off; a syntax error yields a discarded value, which the next
        // test catches.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            fmt::print(out, "{} | {} is not a JSON object of terms\n", Fit("", 10), file.string());
            readError = true;
            continue;
        }
        std::string sample;
        TextCheckCount all;
        int terms = 0;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (!it.value().is_string()) {
                fmt::print(out, "{} | {}: term \"{}\" is not a string\n", Fit("", 10),
                           file.string(), it.key());
                readError = true;
                continue;
            }
            const std::string& value = it.value().get_ref<const std::string&>();
            // The requested term wins. If the file lacks it, the longest string in bytes is taken,
            // and the earlier one on a tie since the comparison is strict.
            if (it.key() == settings.sampleTerm ||
                (sample.size() < value.size() && !doc.contains(settings.sampleTerm))) {
                sample = value;
            }
            // Line breaks in a term are paragraph breaks, not glyphs.
            std::size_t start = 0;
            // With <=, an empty string still makes one pass, and a trailing break yields an empty
            // last piece. For "a\nb" the pieces start at 0 and 2; then start becomes 4, past the
            // size of 3, and the loop ends.
            while (start <= value.size()) {
                std::size_t end = value.find('\n', start);
                if (end == std::string::npos) {
                    end = value.size();
                }
                const TextCheckCount c = CountGlyphs(
                    fonts, std::string_view(value).substr(start, end - start), lang.tag);
                all.glyphs += c.glyphs;
                all.missing += c.missing;
                start = end + 1;
            }
            // Reached by string terms only, so the printed number of terms leaves out the rejected
            // ones.
            ++terms;
        }
        const TextCheckCount s = CountGlyphs(fonts, sample, lang.tag);
        fmt::print(out, "{} | {} glyphs {:4} missing {}\n", Fit("", 10), Fit(sample, 44), s.glyphs,
                   s.missing);
        fmt::print(out, "{} | {} glyphs {:4} missing {}\n", Fit("", 10),
                   Fit(fmt::format("all {} terms of {}.json", terms, lang.name), 44), all.glyphs,
                   all.missing);
        // The sample is added on top of the full count that already holds it, so the totals sum
        // the printed rows rather than distinct glyphs.
        missingTotal += s.missing + all.missing;
        glyphTotal += s.glyphs + all.glyphs;
    }
    // Tested before missing glyphs, so an incomplete read returns 2 even when glyphs are missing
    // as well.
    if (readError) {
        fmt::print(out, "text check: FAILED: locale files missing or malformed in {}\n",
                   settings.localeDirectory.string());
        return 2;
    }
    if (missingTotal > 0) {
        fmt::print(out, "text check: FAILED: {} of {} glyphs have no font\n", missingTotal,
                   glyphTotal);
        return 1;
    }
    fmt::print(out, "text check: OK: {} glyphs shaped, none missing\n", glyphTotal);
    return 0;
}

} // namespace engine::ui
