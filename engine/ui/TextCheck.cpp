#include "engine/ui/TextCheck.h"

#include <array>
#include <fstream>
#include <sstream>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/internal/Utf8.h"

namespace engine::ui {

namespace {

constexpr std::array<ShippedLanguage, 14> LANGUAGES{{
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

// Pads to a number of code points (fmt pads by bytes).
std::string Pad(std::string_view s, std::size_t width) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        utf8::Next(s, i);
        ++n;
    }
    std::string out(s);
    if (n < width) {
        out.append(width - n, ' ');
    }
    return out;
}

std::string Shorten(std::string_view s, std::size_t maxCodePoints) {
    std::size_t i = 0;
    std::size_t n = 0;
    while (i < s.size() && n < maxCodePoints) {
        utf8::Next(s, i);
        ++n;
    }
    std::string out(s.substr(0, i));
    if (i < s.size()) {
        out += "…";
    }
    return out;
}

} // namespace

std::span<const ShippedLanguage> ShippedLanguages() { return LANGUAGES; }

TextCheckCount CountGlyphs(FontLibrary& fonts, std::string_view text, std::string_view language, int pixelSize) {
    TextSettings style;
    style.language = std::string(language);
    style.wrap = false;
    TextLayoutResult layout;
    LayoutText(fonts, text, style, Vec2(0.0f), static_cast<float>(pixelSize) / style.fontSize, layout);
    return {layout.glyphCount, layout.missingGlyphs, layout.clusterCount};
}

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
        fmt::print(out, "{} | {} glyphs {:4} missing {}\n", Pad(lang.name, 10), Pad(lang.displayName, 44), name.glyphs,
                   name.missing);
        missingTotal += name.missing;
        glyphTotal += name.glyphs;

        const std::filesystem::path file = settings.localeDirectory / (std::string(lang.name) + ".json");
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            fmt::print(out, "{} | cannot read {}\n", Pad("", 10), file.string());
            readError = true;
            continue;
        }
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            fmt::print(out, "{} | {} is not a JSON object of terms\n", Pad("", 10), file.string());
            readError = true;
            continue;
        }
        std::string sample;
        TextCheckCount all;
        int terms = 0;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (!it.value().is_string()) {
                fmt::print(out, "{} | {}: term \"{}\" is not a string\n", Pad("", 10), file.string(), it.key());
                readError = true;
                continue;
            }
            const std::string& value = it.value().get_ref<const std::string&>();
            if (it.key() == settings.sampleTerm || (sample.size() < value.size() && !doc.contains(settings.sampleTerm))) {
                sample = value;
            }
            // Line breaks in a term are paragraph breaks, not glyphs.
            std::size_t start = 0;
            while (start <= value.size()) {
                std::size_t end = value.find('\n', start);
                if (end == std::string::npos) {
                    end = value.size();
                }
                const TextCheckCount c = CountGlyphs(fonts, std::string_view(value).substr(start, end - start), lang.tag);
                all.glyphs += c.glyphs;
                all.missing += c.missing;
                start = end + 1;
            }
            ++terms;
        }
        const TextCheckCount s = CountGlyphs(fonts, sample, lang.tag);
        fmt::print(out, "{} | {} glyphs {:4} missing {}\n", Pad("", 10), Pad(Shorten(sample, 42), 44), s.glyphs,
                   s.missing);
        fmt::print(out, "{} | {} glyphs {:4} missing {}\n", Pad("", 10),
                   Pad(fmt::format("all {} terms of {}.json", terms, lang.name), 44), all.glyphs, all.missing);
        missingTotal += s.missing + all.missing;
        glyphTotal += s.glyphs + all.glyphs;
    }
    if (readError) {
        fmt::print(out, "text check: FAILED: locale files missing or malformed in {}\n",
                   settings.localeDirectory.string());
        return 2;
    }
    if (missingTotal > 0) {
        fmt::print(out, "text check: FAILED: {} of {} glyphs have no font\n", missingTotal, glyphTotal);
        return 1;
    }
    fmt::print(out, "text check: OK: {} glyphs shaped, none missing\n", glyphTotal);
    return 0;
}

} // namespace engine::ui
