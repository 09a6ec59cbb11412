// The HUD's pictograms: each one a distinct, solid shape that fills a fair part of its
// square, and the edge-only supersampling giving the same picture as sampling every pixel.
#include "game/ui/HudIcons.h"

#include "engine/ui/Texture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

using game::HudIcon;

// The 4 x 4 supersampled coverage of every pixel, computed the slow way.
std::vector<int> BruteForce(HudIcon icon) {
    // Shadows the texture's side length, so the vector is indexed row by row like the texture's
    // pixels and the two can be compared at the same p.
    constexpr int SIZE = game::HUD_ICON_PIXELS;
    std::vector<int> alpha(SIZE * SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // Sampling at the centres of a 4 x 4 grid inside the pixel: sx = 0 to 3 gives
                    // offsets 0.125, 0.375, 0.625 and 0.875. Dividing by SIZE turns pixels into
                    // the 0 to 1 square that HudIconCovers takes.
                    inside += game::HudIconCovers(icon, (x + (sx + 0.5f) / 4.0f) / SIZE,
                                                  (y + (sy + 0.5f) / 4.0f) / SIZE);
                }
            }
            // Integer division rounds down: 16 samples inside give 255, and 8 give 127, so a
            // half-covered pixel stays just below the > 127 threshold used for the mask.
            alpha[y * SIZE + x] = inside * 255 / 16;
        }
    }
    return alpha;
}

TEST(HudIconsTest, EveryIconIsADistinctShapeDrawnAsSampledEverywhere) {
    constexpr int SIZE = game::HUD_ICON_PIXELS;
    std::vector<std::vector<int>> masks;
    for (int i = 0; i < game::HUD_ICON_COUNT; ++i) {
        SCOPED_TRACE(i);
        const auto icon = static_cast<HudIcon>(i);
        const auto texture = game::HudIconTexture(icon);
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->width(), SIZE);
        EXPECT_EQ(game::HudIconTexture(icon), texture) << "made once while in use";
        const std::vector<int> expected = BruteForce(icon);
        int covered = 0;
        int differing = 0;
        std::vector<int> mask(SIZE * SIZE);
        for (int p = 0; p < SIZE * SIZE; ++p) {
            const int alpha = texture->pixels()[static_cast<std::size_t>(p * 4 + 3)];
            // One sample is worth 15 or 16 alpha steps, so a pixel may be off by a single sample;
            // two samples (31 or 32) count as a difference.
            differing += std::abs(alpha - expected[p]) > 16 ? 1 : 0;
            covered += alpha > 127 ? 1 : 0;
            mask[p] = alpha > 127 ? 1 : 0;
        }
        EXPECT_LE(differing, 8) << "pixels where the shortcut missed part of the shape";
        EXPECT_GT(covered, SIZE * SIZE / 10) << "too faint to read";
        EXPECT_LT(covered, SIZE * SIZE * 7 / 10) << "a blob, not a pictogram";
        // Compares with the icons before this one, so a pair is checked once. Shared pixels over
        // the pixels in either mask must stay under 0.8: 700 of 1000 passes as 7000 < 8000.
        for (std::size_t j = 0; j < masks.size(); ++j) {
            int overlap = 0;
            int either = 0;
            for (int p = 0; p < SIZE * SIZE; ++p) {
                overlap += mask[p] & masks[j][p];
                either += mask[p] | masks[j][p];
            }
            EXPECT_LT(overlap * 10, either * 8) << "icon " << i << " looks like icon " << j;
        }
        // Stored after the comparison, otherwise the icon would be measured against itself.
        masks.push_back(std::move(mask));
    }
}

TEST(HudIconsTest, TheRingIsHollowAndTheVignetteClearInTheMiddle) {
    const auto ring = game::RingTexture(0.06f);
    const int w = ring->width();
    // Four bytes per pixel in rows of width(), with alpha as the fourth.
    auto alphaAt = [](const engine::ui::Texture& t, int x, int y) {
        return t.pixels()[static_cast<std::size_t>((y * t.width() + x) * 4 + 3)];
    };
    EXPECT_EQ(alphaAt(*ring, w / 2, w / 2), 0);
    EXPECT_EQ(alphaAt(*ring, 4, w / 2), 255); // in the band at the left edge
    EXPECT_EQ(alphaAt(*ring, 0, 0), 0);       // outside the circle
    const auto vignette = game::VignetteTexture();
    const int v = vignette->width();
    EXPECT_EQ(alphaAt(*vignette, v / 2, v / 2), 0);
    EXPECT_GT(alphaAt(*vignette, 0, 0), 240);
}

} // namespace
