#include "engine/image/Texture.h"

#include "engine/image/Image.h"
#include "engine/render/ProceduralTexture.h"
#include "support/TempDir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <vector>

namespace {

// Mean colour difference between two columns of one layer (0..255 per channel).
double ColumnDifference(const engine::Texture& t, int layer, int a, int b) {
    double sum = 0.0;
    for (int y = 0; y < t.height(); ++y) {
        for (int c = 0; c < 3; ++c) {
            auto px = [&](int x) {
                return t.pixels()
                    [((static_cast<std::size_t>(layer) * t.height() + y) * t.width() + x) * 4 + c];
            };
            sum += std::abs(static_cast<int>(px(a)) - static_cast<int>(px(b)));
        }
    }
    return sum / (t.height() * 3.0);
}

TEST(ProceduralTexture, GroundLayersTileWithoutSeams) {
    const auto set = engine::ProceduralTexture::GroundSet(64);
    ASSERT_EQ(set->layers(), engine::GROUND_LAYER_COUNT);
    for (int layer = 0; layer < set->layers(); ++layer) {
        // Across the wrap, neighbouring texels differ no more than neighbours inside do.
        double inside = 0.0;
        for (int x = 1; x < 63; ++x) {
            inside += ColumnDifference(*set, layer, x, x + 1);
        }
        inside /= 62.0;
        EXPECT_LT(ColumnDifference(*set, layer, 63, 0), inside * 2.0 + 1.0) << "layer " << layer;
    }
    // The same seed makes the same set; another seed another.
    EXPECT_EQ(engine::ProceduralTexture::GroundSet(64)->pixels(), set->pixels());
    EXPECT_NE(engine::ProceduralTexture::GroundSet(64, 2)->pixels(), set->pixels());
}

TEST(Image, PngFilesRunTopFirstAndLoadBackAsSaved) {
    // Bottom row first: red, green, blue under three greys.
    engine::Image img;
    img.width = 3;
    img.height = 2;
    img.pixels = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,
                  10,  20, 30, 255, 40, 50,  60, 255, 70, 80, 90,  255};
    const testsupport::TempDir folder{"img"};
    const std::string path = (folder / "img.png").string();
    ASSERT_EQ(engine::SavePng(img, path), "");
    // Any other reader finds the picture's top row first in the file.
    int w = 0, h = 0, channels = 0;
    stbi_uc* raw = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(raw, raw + 12),
              std::vector<std::uint8_t>(img.pixels.begin() + 12, img.pixels.end()));
    stbi_image_free(raw);

    engine::Image back;
    ASSERT_EQ(engine::LoadPng(path, back), "");
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, img.pixels);
    // At and Mean count rows from the top.
    EXPECT_EQ(back.At(1, 1), engine::Vec4(0, 1, 0, 1));
    EXPECT_NEAR(back.Mean(0, 0, 3, 1).r, 40.0f / 255.0f, 1e-6f);

    std::ofstream(path) << "not a png";
    EXPECT_NE(engine::LoadPng(path, back), "");
    std::filesystem::remove(path);
    EXPECT_NE(engine::SavePng(img, "/nonexistent-dir/x.png").find("/nonexistent-dir/x.png"),
              std::string::npos);
    engine::Image empty;
    EXPECT_NE(engine::SavePng(empty, path), "");
}

} // namespace
