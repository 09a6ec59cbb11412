/*
 * Opens the UI fonts, shapes text with HarfBuzz and rasterises glyphs with FreeType into atlas
 * pages. Create loads the regular faces; Shape adds the bold ones on first need, splits the text
 * into runs by script, orders the faces for each run and shapes it, sending clusters without a
 * glyph on to the next face. The face index, glyph index and pixel size then lead through Glyph to
 * a cached atlas entry. Shaping and rasterising share the open faces, whose current size is state
 * that both set through SetSize before use.
 */
#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fmt/core.h>
#include <unordered_map>
// The browser has no fontconfig: the page ships its fonts in the search folders.
#if !defined(__EMSCRIPTEN__)
#define OREVEIN_HAS_FONTCONFIG 1
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include <unordered_map>
#include FT_FREETYPE_H
#include "engine/ui/internal/GlyphAtlas.h"
#include "engine/ui/internal/Utf8.h"

#include <hb-ft.h>
#include <hb.h>
#include <spdlog/spdlog.h>

namespace engine::ui {

namespace {

// The roles of the chain, in fallback order (the CJK group is reordered by language).
enum Role : int { LATIN, THAI, DEVANAGARI, CJK_JP, CJK_KR, CJK_SC, CJK_TC, ROLE_COUNT };

struct FaceSpec {
    const char* family;
    const char* regularFile;
    const char* boldFile;
};

// Indexed by Role, so the rows must keep the order of the enum. The four CJK rows name the same
// files, which is why a face is picked by its family name and not by its file alone.
constexpr std::array<FaceSpec, ROLE_COUNT> FACE_SPECS{{
    {"Noto Sans", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
    {"Noto Sans Thai", "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf"},
    {"Noto Sans Devanagari", "NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf"},
    {"Noto Sans CJK JP", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"},
    {"Noto Sans CJK KR", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"},
    {"Noto Sans CJK SC", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"},
    {"Noto Sans CJK TC", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"},
}};

// Used both for HarfBuzz's advances and for rasterising, so the spacing is measured under the same
// hinting as the bitmaps that get drawn. Change it in one place only.
constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_TARGET_LIGHT;

// One open font, held twice: as a FreeType face and as the HarfBuzz font built on it. `sizeSet` is
// the pixel size both are set to now, with -1 for none yet.
struct Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    std::string family;
    std::string style;
    std::string path;
    int sizeSet = -1;
};

// Byte offsets into the text, `end` exclusive.
struct RunSpan {
    std::size_t start;
    std::size_t end;
    hb_script_t script;
};

// Packs the face into the top 16 bits, the pixel size into the next 16 and the glyph index into
// the low 32, so face 1, size 20, glyph 5 gives 0x0001001400000005. Sizes are clamped to 1024
// before they get here and so fit their field.
std::uint64_t GlyphKey(int face, std::uint32_t glyph, int pixelSize) {
    return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(face)) << 48) |
           (static_cast<std::uint64_t>(static_cast<std::uint16_t>(pixelSize)) << 32) | glyph;
}

bool IsCjkScript(hb_script_t s) {
    return s == HB_SCRIPT_HAN || s == HB_SCRIPT_HIRAGANA || s == HB_SCRIPT_KATAKANA ||
           s == HB_SCRIPT_HANGUL || s == HB_SCRIPT_BOPOMOFO;
}

// The CJK faces in the order a language wants them: the glyph shapes of Han characters
// differ between Japan, Korea and the two Chinese standards.
std::array<Role, 4> CjkOrder(std::string_view language) {
    // Compares only the start of the tag, so "zh-Hant-TW" counts as "zh-Hant". A tag shorter than
    // the prefix simply does not match.
    auto starts = [&](std::string_view p) { return language.substr(0, p.size()) == p; };
    if (starts("ko")) {
        return {CJK_KR, CJK_JP, CJK_SC, CJK_TC};
    }
    // The traditional tags must be tested before plain "zh", which is a prefix of them all and
    // would give them the simplified face.
    if (starts("zh-Hant") || starts("zh-TW") || starts("zh-HK") || starts("zh-MO")) {
        return {CJK_TC, CJK_SC, CJK_JP, CJK_KR};
    }
    if (starts("zh")) {
        return {CJK_SC, CJK_TC, CJK_JP, CJK_KR};
    }
    return {CJK_JP, CJK_SC, CJK_TC, CJK_KR};
}

} // namespace

// All state of the library. Faces are only ever appended to `faces`, so an index stays valid for
// the library's lifetime, but a reference to a Face does not survive the loading of another one.
struct FontLibrary::Impl {
    FontSettings settings;
    FT_Library ft = nullptr;
#if defined(OREVEIN_HAS_FONTCONFIG)
    FcConfig* fontconfig = nullptr;
#endif
    std::vector<Face> faces;
    // Face index per role and weight; -1 when missing.
    std::array<std::array<int, ROLE_COUNT>, 2> roles{};
    bool boldLoaded = false;
    std::string defaultLanguage;
    GlyphAtlas atlas;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;
    std::uint64_t generation = 0;
    std::vector<hb_buffer_t*> buffers; // one per fallback depth
    std::vector<RunSpan> runs;
    std::vector<int> order;
    std::vector<std::string> warnings;
    AtlasGlyph emptyGlyph;

    explicit Impl(const FontSettings& s) : settings(s), atlas(s.atlasPageSize, s.maxAtlasPages) {
        // Zero would be a valid face index, so the tables have to start at -1 explicitly.
        for (auto& w : roles) {
            w.fill(-1);
        }
    }

    ~Impl() {
        for (hb_buffer_t* b : buffers) {
            hb_buffer_destroy(b);
        }
        // The HarfBuzz font holds its own reference to the FreeType face, so both are released.
        // This has to happen before FT_Done_FreeType takes down the library that the faces belong
        // to.
        for (Face& f : faces) {
            hb_font_destroy(f.hb);
            FT_Done_Face(f.ft);
        }
        if (ft != nullptr) {
            FT_Done_FreeType(ft);
        }
#if defined(OREVEIN_HAS_FONTCONFIG)
        if (fontconfig != nullptr) {
            FcConfigDestroy(fontconfig);
        }
#endif
    }

    // Fontconfig's file for a family and weight, or empty. The configuration is our own
    // (not the process-wide one), so it goes when the library goes.
    std::string FontconfigFile(const char* family, bool bold) {
#if !defined(OREVEIN_HAS_FONTCONFIG)
        static_cast<void>(family);
        static_cast<void>(bold);
        return {};
#else
        // Loaded on the first request and kept, since scanning the system's fonts is slow and each
        // family asks again.
        if (fontconfig == nullptr) {
            fontconfig = FcInitLoadConfigAndFonts();
            if (fontconfig == nullptr) {
                return {};
            }
        }
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        // Fontconfig expects both substitutions, its configured rules and then its defaults, to be
        // applied to a pattern before matching.
        FcConfigSubstitute(fontconfig, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(fontconfig, pattern, &result);
        std::string file;
        if (match != nullptr) {
            FcChar8* matchedFamily = nullptr;
            FcChar8* path = nullptr;
            int weight = 0;
            // Fontconfig always answers with something; take it only if it is the family.
            if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                std::string_view(reinterpret_cast<const char*>(matchedFamily)) == family &&
                FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
                FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                (weight >= FC_WEIGHT_DEMIBOLD) == bold) {
                // The path belongs to the matched pattern, so it is copied before that pattern is
                // destroyed.
                file = reinterpret_cast<const char*>(path);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        return file;
#endif
    }

    // Opens the face of `family` in `path`, looking through every face of a collection
    // for the one whose family name matches (the index order of a .ttc is not a promise).
    bool OpenFamily(const std::string& path, const char* family, bool bold, Face& out) {
        // Face index -1 opens no particular face; FreeType only reports through num_faces how many
        // the file holds.
        FT_Face probe = nullptr;
        if (FT_New_Face(ft, path.c_str(), -1, &probe) != 0) {
            return false;
        }
        const FT_Long count = probe->num_faces;
        FT_Done_Face(probe);
        for (FT_Long i = 0; i < count; ++i) {
            FT_Face face = nullptr;
            if (FT_New_Face(ft, path.c_str(), i, &face) != 0) {
                continue;
            }
            const bool familyOk =
                face->family_name != nullptr && std::string_view(face->family_name) == family;
            const bool boldOk = ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0) == bold;
            if (familyOk && boldOk) {
                // The open face passes to the caller here, while each face that does not match is
                // closed again before the next is tried.
                out.ft = face;
                out.family = face->family_name;
                out.style = face->style_name != nullptr ? face->style_name : "";
                out.path = path;
                return true;
            }
            FT_Done_Face(face);
        }
        return false;
    }

    // Returns the index of an open face for the role, or -1. Fontconfig's file is tried first,
    // then the search folders in their order, and the first file that really contains the family
    // in the wanted weight wins. A file that is absent or holds another family just moves the
    // search on.
    int LoadRole(int role, bool bold) {
        const FaceSpec& faceSpec = FACE_SPECS[static_cast<std::size_t>(role)];
        std::vector<std::string> candidates;
        if (settings.useFontconfig) {
            std::string file = FontconfigFile(faceSpec.family, bold);
            if (!file.empty()) {
                candidates.push_back(std::move(file));
            }
        }
        for (const std::string& dir : settings.searchDirectories) {
            candidates.push_back(
                (std::filesystem::path(dir) / (bold ? faceSpec.boldFile : faceSpec.regularFile))
                    .string());
        }
        // Faces of one collection file are opened once per family; reuse an open one.
        for (std::size_t i = 0; i < faces.size(); ++i) {
            if (faces[i].family == faceSpec.family &&
                ((faces[i].ft->style_flags & FT_STYLE_FLAG_BOLD) != 0) == bold) {
                return static_cast<int>(i);
            }
        }
        for (const std::string& path : candidates) {
            Face face;
            if (!std::filesystem::exists(path) || !OpenFamily(path, faceSpec.family, bold, face)) {
                continue;
            }
            // The referenced variant lets the HarfBuzz font keep the FreeType face alive by
            // itself; the destructor relies on that when it releases both.
            face.hb = hb_ft_font_create_referenced(face.ft);
            hb_ft_font_set_load_flags(face.hb, LOAD_FLAGS);
            faces.push_back(std::move(face));
            return static_cast<int>(faces.size()) - 1;
        }
        return -1;
    }

    // Fills one row of the role table. The regular weight must be loaded first, because a missing
    // bold face copies its entry from that row. If the regular one is missing too, the copied
    // entry is -1 and BuildOrder skips the role.
    void LoadWeight(bool bold) {
        auto& table = roles[bold ? 1 : 0];
        for (int role = 0; role < ROLE_COUNT; ++role) {
            table[static_cast<std::size_t>(role)] = LoadRole(role, bold);
            if (table[static_cast<std::size_t>(role)] < 0) {
                const FaceSpec& faceSpec = FACE_SPECS[static_cast<std::size_t>(role)];
                if (bold) {
                    // A missing bold face falls back to the regular one.
                    table[static_cast<std::size_t>(role)] =
                        roles[0][static_cast<std::size_t>(role)];
                } else {
                    warnings.push_back(fmt::format("font family \"{}\" ({}) not found",
                                                   faceSpec.family, faceSpec.regularFile));
                }
            }
        }
    }

    // Switches a face to a size, doing nothing if it is already there. Shape and Glyph may
    // alternate between sizes on one face, so code that loads or shapes glyphs has to call this
    // first.
    void SetSize(Face& face, int pixelSize) {
        if (face.sizeSet == pixelSize) {
            return;
        }
        // A face made only of bitmaps may refuse an arbitrary size; it then uses its first
        // built-in one.
        if (FT_Set_Pixel_Sizes(face.ft, 0, static_cast<FT_UInt>(pixelSize)) != 0 &&
            face.ft->num_fixed_sizes > 0) {
            FT_Select_Size(face.ft, 0);
        }
        // HarfBuzz keeps its own copy of the scale, so without this call it would go on returning
        // advances for the previous size.
        hb_ft_font_changed(face.hb);
        face.sizeSet = pixelSize;
    }

    // Splits the text into runs of one script that together cover every byte. In "ab, กข" the
    // comma and space join the Latin run, giving 0..4 Latin and 4..10 Thai, as each Thai letter
    // takes three bytes. Text with no script of its own, such as "123", becomes one Latin run.
    void Itemize(std::string_view text) {
        runs.clear();
        hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
        hb_script_t current = HB_SCRIPT_INVALID;
        std::size_t runStart = 0;
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t at = i;
            // Moves `i` past the character, so `at` is kept as the place where a new run would
            // begin.
            const char32_t cp = utf8::Next(text, i);
            const hb_script_t script = hb_unicode_script(ufuncs, cp);
            if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
                script == HB_SCRIPT_UNKNOWN) {
                continue; // punctuation, digits and marks go with their neighbours
            }
            if (current == HB_SCRIPT_INVALID) {
                current = script; // leading neutrals join the first real script
            } else if (script != current) {
                runs.push_back({runStart, at, current});
                runStart = at;
                current = script;
            }
        }
        if (runStart < text.size() || runs.empty()) {
            runs.push_back(
                {runStart, text.size(), current == HB_SCRIPT_INVALID ? HB_SCRIPT_LATIN : current});
        }
    }

    // Lists the faces to try for a run, best first and without repeats. A Han run in "zh-TW" gets
    // TC, SC, JP, KR, then Latin, Thai and Devanagari. The list is never empty, because Create
    // fails without the Latin face and the bold row falls back to it; ShapeRange depends on this
    // when it reads the first entry.
    void BuildOrder(hb_script_t script, std::string_view language, bool bold) {
        const auto& table = roles[bold ? 1 : 0];
        order.clear();
        auto add = [&](int role) {
            const int face = table[static_cast<std::size_t>(role)];
            if (face >= 0 && std::find(order.begin(), order.end(), face) == order.end()) {
                order.push_back(face);
            }
        };
        const std::array<Role, 4> cjk = CjkOrder(language);
        if (script == HB_SCRIPT_THAI) {
            add(THAI);
        } else if (script == HB_SCRIPT_DEVANAGARI) {
            add(DEVANAGARI);
        } else if (IsCjkScript(script)) {
            for (Role r : cjk) {
                add(r);
            }
        }
        // The remaining roles follow for every script, so a symbol that the preferred face lacks
        // can still come from another one. Faces added above are skipped.
        add(LATIN);
        add(THAI);
        add(DEVANAGARI);
        for (Role r : cjk) {
            add(r);
        }
    }

    // Returns the emptied buffer for a fallback depth, creating it if needed. Clearing also drops
    // script, direction and language, so they must be set again each time. The list may grow
    // during a deeper call, but the buffers it points to stay where they are.
    hb_buffer_t* Buffer(std::size_t depth) {
        while (buffers.size() <= depth) {
            buffers.push_back(hb_buffer_create());
        }
        hb_buffer_t* b = buffers[depth];
        hb_buffer_clear_contents(b);
        return b;
    }

    void NoteFace(ShapeResult& out, int face) {
        const auto f = static_cast<std::uint16_t>(face);
        if (std::find(out.facesUsed.begin(), out.facesUsed.end(), f) == out.facesUsed.end()) {
            out.facesUsed.push_back(f);
        }
    }

    // Shapes bytes `start` to `end` with the face at `level` of the order and appends the glyphs
    // to `out`. Clusters that contain glyph 0 are gathered into stretches and handed to the next
    // level, in place, so the output stays left to right. The recursion ends at the last face,
    // which keeps its missing glyphs and counts them.
    void ShapeRange(std::string_view text, std::size_t start, std::size_t end, hb_script_t script,
                    hb_language_t language, std::size_t level, int pixelSize, ShapeResult& out) {
        const int faceIndex = order[level];
        Face& face = faces[static_cast<std::size_t>(faceIndex)];
        SetSize(face, pixelSize);
        hb_buffer_t* buffer = Buffer(level);
        // The whole line goes in as context so that shaping across the range edges is right.
        hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()),
                           static_cast<unsigned>(start), static_cast<int>(end - start));
        hb_buffer_set_script(buffer, script);
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_language(buffer, language);
        // Keeps clusters in text order and a base letter together with its marks, so a fallback
        // moves the whole grapheme to one face and cluster values can serve as byte ranges.
        hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
        hb_shape(face.hb, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
        const bool lastFace = level + 1 >= order.size();

        unsigned i = 0;
        while (i < count) {
            // One cluster: glyphs i..j-1 share a cluster value.
            unsigned j = i;
            bool missing = false;
            while (j < count && infos[j].cluster == infos[i].cluster) {
                missing = missing || infos[j].codepoint == 0;
                ++j;
            }
            if (!missing || lastFace) {
                for (unsigned k = i; k < j; ++k) {
                    ShapedGlyph g;
                    g.glyph = infos[k].codepoint;
                    g.cluster = infos[k].cluster;
                    g.face = static_cast<std::uint16_t>(faceIndex);
                    // HarfBuzz reports positions in 1/64 pixel here: 640 is an advance of 10
                    // pixels.
                    g.advance = static_cast<float>(positions[k].x_advance) / 64.0f;
                    g.offset = {static_cast<float>(positions[k].x_offset) / 64.0f,
                                static_cast<float>(positions[k].y_offset) / 64.0f};
                    out.missingGlyphs += g.glyph == 0 ? 1 : 0;
                    out.glyphs.push_back(g);
                }
                NoteFace(out, faceIndex);
                i = j;
                continue;
            }
            // A stretch of clusters this face cannot draw: shape it with the next face.
            unsigned k = j;
            // Neighbouring missing clusters are taken together, so the next face can still form
            // ligatures and place marks across them.
            while (k < count) {
                unsigned m = k;
                bool clusterMissing = false;
                while (m < count && infos[m].cluster == infos[k].cluster) {
                    clusterMissing = clusterMissing || infos[m].codepoint == 0;
                    ++m;
                }
                if (!clusterMissing) {
                    break;
                }
                k = m;
            }
            // Cluster values are byte offsets in the whole text, not in this range. With clusters
            // 0, 3 and 6, the last two missing and `end` at 9, the next face gets 3..9; `end`
            // stands in when no drawable cluster follows.
            const std::size_t rangeStart = infos[i].cluster;
            const std::size_t rangeEnd = k < count ? infos[k].cluster : end;
            // The deeper call reuses deeper buffers only, so `infos` stays valid.
            ShapeRange(text, rangeStart, rangeEnd, script, language, level + 1, pixelSize, out);
            i = k;
        }
    }

    // Returns the cached entry or draws the glyph and stores one. Spaces and glyphs that fail to
    // load are stored too, with page -1, so they are not tried again on each call.
    const AtlasGlyph& Rasterise(int faceIndex, std::uint32_t glyph, int pixelSize) {
        const std::uint64_t key = GlyphKey(faceIndex, glyph, pixelSize);
        if (auto it = glyphs.find(key); it != glyphs.end()) {
            return it->second;
        }
        // An unknown face gets the shared empty entry and leaves no trace in the cache.
        if (faceIndex < 0 || faceIndex >= static_cast<int>(faces.size())) {
            return emptyGlyph;
        }
        Face& face = faces[static_cast<std::size_t>(faceIndex)];
        SetSize(face, pixelSize);
        AtlasGlyph entry;
        if (FT_Load_Glyph(face.ft, glyph, LOAD_FLAGS) == 0 &&
            FT_Render_Glyph(face.ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_GlyphSlot slot = face.ft->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            const int w = static_cast<int>(bitmap.width);
            const int h = static_cast<int>(bitmap.rows);
            if (w > 0 && h > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                AtlasSlot place = atlas.Allocate(w, h);
                if (place.page < 0) {
                    // Every page is full: start over. Glyphs of this frame come back next frame.
                    spdlog::info("ui: glyph atlas full ({} pages), starting over",
                                 atlas.pages().size());
                    // The cache has to go together with the pages, since its entries point at
                    // places about to be reused. References returned by earlier calls end here as
                    // well, so callers should copy what they need, and the raised generation tells
                    // them that coordinates they stored are stale.
                    atlas.Reset();
                    glyphs.clear();
                    ++generation;
                    place = atlas.Allocate(w, h);
                }
                if (place.page >= 0) {
                    const std::uint8_t* rows = bitmap.buffer;
                    // With a negative pitch the buffer begins at the bottom row, so the pointer
                    // moves to the top one: 10 rows at pitch -16 skip 144 bytes.
                    if (bitmap.pitch < 0) {
                        rows += static_cast<std::ptrdiff_t>(h - 1) * -bitmap.pitch;
                    }
                    atlas.Write(place, w, h, rows, bitmap.pitch);
                    const auto size = static_cast<float>(atlas.pageSize());
                    entry.page = place.page;
                    // Pixels become fractions of the page: on a page of 1024, a glyph 32 wide at x
                    // 256 spans 0.25 to 0.28125.
                    entry.uvMin = {static_cast<float>(place.x) / size,
                                   static_cast<float>(place.y) / size};
                    entry.uvMax = {static_cast<float>(place.x + w) / size,
                                   static_cast<float>(place.y + h) / size};
                    entry.size = {static_cast<float>(w), static_cast<float>(h)};
                    entry.bearing = {static_cast<float>(slot->bitmap_left),
                                     static_cast<float>(slot->bitmap_top)};
                }
            }
        }
        return glyphs.emplace(key, entry).first->second;
    }
};

FontLibrary::FontLibrary(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
FontLibrary::~FontLibrary() = default;

// Loads the regular weight only. Every role but Latin may be missing, which costs a warning;
// without Latin the result carries an error and a null library.
FontLibraryResult FontLibrary::Create(const FontSettings& settings) {
    FontLibraryResult result;
    auto impl = std::make_unique<Impl>(settings);
    if (FT_Init_FreeType(&impl->ft) != 0) {
        result.error = "FreeType could not start";
        return result;
    }
    impl->LoadWeight(false);
    if (impl->roles[0][LATIN] < 0) {
        result.error = "font family \"Noto Sans\" (NotoSans-Regular.ttf) not found through "
                       "fontconfig or in the "
                       "Noto folders; install fonts-noto-core";
        return result;
    }
    // Copied out before the library takes over `impl`.
    result.warnings = impl->warnings;
    for (const std::string& w : result.warnings) {
        spdlog::warn("ui: {}", w);
    }
    // The constructor is private, so std::make_unique could not call it.
    result.library.reset(new FontLibrary(std::move(impl)));
    return result;
}

// Replaces the content of `out`, whose vectors keep their storage for reuse from line to line.
// Empty text leaves it cleared. Runs are shaped in text order, each with its own face order.
void FontLibrary::Shape(std::string_view text, int pixelSize, std::string_view language,
                        FontWeight weight, ShapeResult& out) {
    Impl& m = *_impl;
    out.Clear();
    if (text.empty()) {
        return;
    }
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const bool bold = weight == FontWeight::BOLD;
    // Bold faces are opened on the first bold text. This must come before shaping, as adding faces
    // may move the ones that ShapeRange refers to.
    if (bold && !m.boldLoaded) {
        m.LoadWeight(true);
        m.boldLoaded = true;
    }
    // With neither a language given nor a default set, HarfBuzz takes the one of the process
    // locale, and CjkOrder puts the Japanese face first.
    const std::string_view lang = language.empty() ? std::string_view(m.defaultLanguage) : language;
    const hb_language_t hbLanguage =
        lang.empty() ? hb_language_get_default()
                     : hb_language_from_string(lang.data(), static_cast<int>(lang.size()));
    m.Itemize(text);
    for (const RunSpan& run : m.runs) {
        m.BuildOrder(run.script, lang, bold);
        m.ShapeRange(text, run.start, run.end, run.script, hbLanguage, 0, pixelSize, out);
    }
}

FontMetrics FontLibrary::Metrics(int face, int pixelSize) const {
    if (face < 0 || face >= static_cast<int>(_impl->faces.size())) {
        return {};
    }
    const FT_Face f = _impl->faces[static_cast<std::size_t>(face)].ft;
    // Scales the font's design units directly, so the size set on the face does not matter and is
    // not changed: an ascender of 900 in a 1000-unit font is 18 pixels at size 20.
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(f->units_per_EM);
    return {static_cast<float>(f->ascender) * scale, static_cast<float>(f->descender) * scale};
}

// Clamps the size just as Shape does, so a glyph is drawn at the size it was shaped for. The
// reference holds until the atlas starts over, which a later call may cause.
const AtlasGlyph& FontLibrary::Glyph(int face, std::uint32_t glyph, int pixelSize) {
    return _impl->Rasterise(face, glyph, std::clamp(pixelSize, 1, 1024));
}

const std::vector<std::shared_ptr<Texture>>& FontLibrary::atlasPages() const {
    return _impl->atlas.pages();
}
std::uint64_t FontLibrary::atlasGeneration() const {
    return _impl->generation;
}
int FontLibrary::faceCount() const {
    // Grows when the first bold text loads more faces.
    return static_cast<int>(_impl->faces.size());
}

std::string FontLibrary::FaceDescription(int face) const {
    if (face < 0 || face >= faceCount()) {
        return "(none)";
    }
    const Face& f = _impl->faces[static_cast<std::size_t>(face)];
    return fmt::format("{} {} ({})", f.family, f.style, f.path);
}

void FontLibrary::SetDefaultLanguage(std::string language) {
    _impl->defaultLanguage = std::move(language);
}
const std::string& FontLibrary::defaultLanguage() const {
    return _impl->defaultLanguage;
}

} // namespace engine::ui
