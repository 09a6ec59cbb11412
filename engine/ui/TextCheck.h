#pragma once
// The text check behind `orevein --check-text`: every language's own display name and its
// texts from data/locale/ are shaped with the font chain, counting the glyphs shaped and
// those no font could draw (which must be none).
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class FontLibrary;

struct ShippedLanguage {
    std::string_view name;        // the localisation file's name ("German")
    std::string_view displayName; // how the language list shows it ("Deutsch")
    std::string_view tag;         // BCP 47, for shaping and the CJK face ("de")
};

// The fourteen languages, in the order of the language list.
[[nodiscard]] std::span<const ShippedLanguage> ShippedLanguages();

struct TextCheckCount {
    int glyphs = 0;
    int missing = 0;
    int clusters = 0;
};

// One line of text shaped as one paragraph at `pixelSize`.
[[nodiscard]] TextCheckCount CountGlyphs(FontLibrary& fonts, std::string_view text,
                                         std::string_view language, int pixelSize = 32);

struct TextCheckSettings {
    std::filesystem::path localeDirectory = "data/locale";
    // The term whose text is the language's sample sentence; the longest text when absent.
    std::string sampleTerm = "noti_rw_ads_fail";
};

// Prints the report to `out`; returns 0 when nothing is missing, 1 when a glyph is missing,
// 2 when the fonts or a locale file could not be read.
int RunTextCheck(const TextCheckSettings& settings, std::FILE* out);

} // namespace engine::ui
