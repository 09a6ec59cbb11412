#pragma once
// Shelf packing of glyph bitmaps into square R8 pages. Rows of the pages run bottom to top
// (GL order), so a glyph is stored upside down compared with FreeType's top-down bitmap.
#include "engine/ui/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::ui {

struct AtlasSlot {
    int page = -1;
    int x = 0;
    int y = 0;
};

class GlyphAtlas {
public:
    GlyphAtlas(int pageSize, int maxPages);

    // Space for a w x h bitmap (with a one-pixel gap around it); page -1 when every page
    // is full.
    [[nodiscard]] AtlasSlot Allocate(int w, int h);
    // Copies a top-down bitmap into the slot (flipping it into GL row order).
    void Write(const AtlasSlot& slot, int w, int h, const std::uint8_t* rows, int pitch);
    // Forgets every glyph and clears the pages (they stay allocated).
    void Reset();

    [[nodiscard]] int pageSize() const { return _pageSize; }
    [[nodiscard]] const std::vector<std::shared_ptr<Texture>>& pages() const { return _pages; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct PageState {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    bool TryPage(int page, int w, int h, AtlasSlot& slot);
    void AddPage();

    int _pageSize;
    int _maxPages;
    std::vector<std::shared_ptr<Texture>> _pages;
    std::vector<PageState> _states;
};

} // namespace engine::ui
