// How ores look: a shape of its own per type, colours that are the type's, and a glow
// that glints.
#include "game/ores/OreLooks.h"

#include "engine/render/Mesh.h"
#include "game/ores/OreMeshes.h"
#include "game/ores/OreObjectSettings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>

namespace ores_test {
namespace {

using game::OreType;

TEST(OreMeshes, EveryTypeHasItsOwnFacetedShapeThatFitsInsideTheSensingVolume) {
    const game::OreObjectSettings ore;
    std::set<std::string> shapes;
    for (int t = 0; t < game::ORE_TYPE_COUNT; ++t) {
        const auto type = static_cast<OreType>(t);
        for (const auto& mesh : game::OreMeshes::MakeVariants(type, ore.m_size, 3)) {
            ASSERT_TRUE(mesh);
            EXPECT_EQ(mesh->Validate(), "") << t;
            EXPECT_GT(mesh->triangleCount(), 3u) << t;
            // Flat shading: a vertex per triangle corner, so no two facets share a normal.
            EXPECT_EQ(mesh->vertexCount(), mesh->triangleCount() * 3) << t;
            const engine::Bounds& b = mesh->bounds();
            const float reach = glm::length(glm::max(glm::abs(b.min), glm::abs(b.max)));
            EXPECT_LT(reach, ore.m_senseRadius * 1.4f) << t; // no corner pokes far out
            EXPECT_GT(reach, ore.m_size * 0.3f) << t;
        }
        // The outline: how many facets and how the box is proportioned, to a tenth.
        const auto mesh = game::OreMeshes::Make(type, 1.0f, 0);
        const engine::Vec3 e = mesh->bounds().extents();
        const float longest = std::max({e.x, e.y, e.z});
        shapes.insert(std::to_string(mesh->triangleCount()) + ":" +
                      std::to_string(static_cast<int>(e.y / longest * 10.0f)));
    }
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(game::ORE_TYPE_COUNT));
}

TEST(OreLooks, ColoursAreTheTypesOwnAndTheGlowFlaresOncePerPeriod) {
    std::set<std::tuple<float, float, float>> colours;
    for (int t = 0; t < game::ORE_TYPE_COUNT; ++t) {
        const engine::Color c = game::OreLooks::ColourOf(static_cast<OreType>(t));
        colours.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(colours.size(), static_cast<std::size_t>(game::ORE_TYPE_COUNT));
    const engine::Color gold = game::OreLooks::ColourOf(OreType::GOLD);
    EXPECT_GT(gold.r, gold.b * 3.0f); // yellow
    const engine::Color diamond = game::OreLooks::ColourOf(OreType::DIAMOND);
    EXPECT_GT(diamond.b, diamond.r * 3.0f); // cyan

    const game::OreLookSettings s{.m_glow = 0.2f, .m_glintDepth = 1.0f, .m_glintSeconds = 2.0f};
    float low = 1e9f;
    float high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const float g = game::OreLooks::GlowAt(OreType::DIAMOND, s, i * 0.01).y;
        low = std::min(low, g);
        high = std::max(high, g);
    }
    EXPECT_NEAR(low, 0.2f * diamond.g, 1e-3f);  // resting glow, never dark
    EXPECT_NEAR(high, 0.4f * diamond.g, 0.02f); // the flare doubles it
    EXPECT_EQ(game::OreLooks::GlowAt(OreType::DIAMOND, s, 0.3),
              game::OreLooks::GlowAt(OreType::DIAMOND, s, 2.3)); // once per period
}

} // namespace
} // namespace ores_test
