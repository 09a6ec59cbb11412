#pragma once
// The fonts of the UI and the shaping of text with them.
//
// Faces come from Debian's Noto packages, found through fontconfig by family name (or in
// the fixed Noto folders): Noto Sans (Latin, Cyrillic, Vietnamese, Turkish), Noto Sans
// Thai, Noto Sans Devanagari and the four Noto Sans CJK faces (JP, KR, SC, TC) of the
// collection file, each chosen by its family name. A text is split into runs of one
// script; each run is shaped with HarfBuzz in the face that suits its script (the CJK
// face by the text's language), and clusters that face has no glyph for are shaped again
// with the next face of the chain. Glyphs are rasterised on first use into the atlas
// pages, one byte of coverage per pixel.
//
// Main thread only. Shaping allocates only while its buffers grow.
#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class FontWeight : std::uint8_t { REGULAR, BOLD };

struct FontSettings {
    // Searched for the Noto files when fontconfig does not know a family.
    std::vector<std::string> searchDirectories{"/usr/share/fonts/truetype/noto",
                                               "/usr/share/fonts/opentype/noto"};
    bool useFontconfig = true;
    int atlasPageSize = 1024; // pixels per side of one atlas page
    int maxAtlasPages = 8;    // when every page is full, the atlas starts over
};

struct ShapedGlyph {
    std::uint32_t glyph = 0;   // index in its face; 0 when no face of the chain has one
    std::uint32_t cluster = 0; // byte offset of its cluster's first character in the text
    std::uint16_t face = 0;    // FontLibrary face index
    float advance = 0.0f;      // pixels
    Vec2 offset{0.0f};         // pixels from the pen position, y up
};

struct ShapeResult {
    std::vector<ShapedGlyph> glyphs; // left to right
    int missingGlyphs = 0;           // glyphs no face of the chain could draw
    std::vector<std::uint16_t> facesUsed;
    void Clear() {
        glyphs.clear();
        missingGlyphs = 0;
        facesUsed.clear();
    }
};

struct FontMetrics {
    float ascender = 0.0f;  // pixels above the baseline
    float descender = 0.0f; // pixels below the baseline (negative)
    [[nodiscard]] float height() const { return ascender - descender; }
};

// Where a rasterised glyph sits in the atlas.
struct AtlasGlyph {
    int page = -1;      // -1: nothing to draw (a space)
    Vec2 uvMin{0.0f};   // bottom-left
    Vec2 uvMax{0.0f};   // top-right
    Vec2 size{0.0f};    // bitmap pixels
    Vec2 bearing{0.0f}; // pixels from the pen position to the bitmap's left, top edge
};

class FontLibrary;

struct FontLibraryResult {
    std::unique_ptr<FontLibrary> library;
    std::string error;                 // set when `library` is null
    std::vector<std::string> warnings; // faces that could not be found (their scripts miss)
};

class FontLibrary {
public:
    // Fails only when not even Noto Sans can be opened.
    [[nodiscard]] static FontLibraryResult Create(const FontSettings& settings = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Shapes one line of UTF-8 (no line breaks) at `pixelSize`. `language` is a BCP 47 tag
    // ("ja", "zh-Hans", "ko", "th"); empty means the default language.
    void Shape(std::string_view text, int pixelSize, std::string_view language, FontWeight weight,
               ShapeResult& out);

    [[nodiscard]] FontMetrics Metrics(int face, int pixelSize) const;
    // Rasterises the glyph on first use.
    [[nodiscard]] const AtlasGlyph& Glyph(int face, std::uint32_t glyph, int pixelSize);
    [[nodiscard]] const std::vector<std::shared_ptr<Texture>>& atlasPages() const;
    // Grows each time the atlas starts over (every page was full).
    [[nodiscard]] std::uint64_t atlasGeneration() const;

    [[nodiscard]] int faceCount() const;
    // "Noto Sans Thai Regular (/usr/share/fonts/...)"
    [[nodiscard]] std::string FaceDescription(int face) const;

    void SetDefaultLanguage(std::string language);
    [[nodiscard]] const std::string& defaultLanguage() const;

    struct Impl;

private:
    explicit FontLibrary(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::ui
