/*
 * Packs small bitmaps into square one-byte-per-pixel pages that are added on demand, up to a
 * limit. Allocate tries the pages in order and returns a slot, and Write then copies the bitmap to
 * that slot. _pages and _states run in parallel: entry p of one describes entry p of the other, so
 * they must grow together.
 */
#include "engine/ui/internal/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine::ui {

namespace {
constexpr int GAP = 1; // keeps bilinear filtering from bleeding a neighbour in
}

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages)
    : _pageSize(std::max(64, pageSize)), _maxPages(std::max(1, maxPages)) {}

void GlyphAtlas::AddPage() {
    const auto bytes = static_cast<std::size_t>(_pageSize) * static_cast<std::size_t>(_pageSize);
    _pages.push_back(Texture::Create(_pageSize, _pageSize, TextureFormat::R8,
                                     std::vector<std::uint8_t>(bytes, 0)));
    _states.emplace_back();
}

bool GlyphAtlas::TryPage(int page, int w, int h, AtlasSlot& slot) {
    PageState& state = _states[static_cast<std::size_t>(page)];
    // The gap is reserved to the right of the bitmap and in the rows after it; the neighbours on
    // the other two sides bring their own.
    const int needW = w + GAP;
    const int needH = h + GAP;
    // Best fitting shelf: the lowest one tall enough, so small glyphs do not waste big rows.
    Shelf* best = nullptr;
    for (Shelf& shelf : state.shelves) {
        if (shelf.height >= needH && shelf.x + needW <= _pageSize &&
            (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (best == nullptr) {
        if (state.nextY + needH > _pageSize || needW > _pageSize) {
            return false;
        }
        // Round shelf heights up a little so nearby sizes share shelves.
        const int height = std::min(_pageSize - state.nextY, (needH + 3) & ~3);
        state.shelves.push_back({state.nextY, height, 0});
        state.nextY += height;
        best = &state.shelves.back();
    }
    slot.page = page;
    slot.x = best->x;
    slot.y = best->y;
    best->x += needW;
    return true;
}

AtlasSlot GlyphAtlas::Allocate(int w, int h) {
    AtlasSlot slot;
    for (int p = 0; p < static_cast<int>(_pages.size()); ++p) {
        if (TryPage(p, w, h, slot)) {
            return slot;
        }
    }
    if (static_cast<int>(_pages.size()) < _maxPages) {
        AddPage();
        if (TryPage(static_cast<int>(_pages.size()) - 1, w, h, slot)) {
            return slot;
        }
    }
    return {};
}

// The slot must come from a successful Allocate with the same w and h: page -1 would index outside
// _pages, and nothing here checks the bounds.
void GlyphAtlas::Write(const AtlasSlot& slot, int w, int h, const std::uint8_t* rows, int pitch) {
    Texture& page = *_pages[static_cast<std::size_t>(slot.page)];
    std::vector<std::uint8_t>& pixels = page.mutablePixels();
    for (int r = 0; r < h; ++r) {
        const std::uint8_t* src = rows + static_cast<std::ptrdiff_t>(r) * pitch;
        // With slot.y 10 and h 4, source row 0 lands in row 13 and source row 3 in row 10.
        const int dstRow = slot.y + (h - 1 - r);
        std::memcpy(&pixels[static_cast<std::size_t>(dstRow) * static_cast<std::size_t>(_pageSize) +
                            static_cast<std::size_t>(slot.x)],
                    src, static_cast<std::size_t>(w));
    }
    page.MarkChanged();
}

void GlyphAtlas::Reset() {
    for (std::size_t p = 0; p < _pages.size(); ++p) {
        std::fill(_pages[p]->mutablePixels().begin(), _pages[p]->mutablePixels().end(),
                  std::uint8_t{0});
        _pages[p]->MarkChanged();
        // Packing starts again at the page's origin, so slots handed out before a reset will
        // overlap new ones and must be dropped.
        _states[p] = PageState{};
    }
}

} // namespace engine::ui
