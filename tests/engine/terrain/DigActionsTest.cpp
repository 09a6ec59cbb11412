// What each action does to the field and the meshes.
#include "TerrainFixture.h"
#include "engine/terrain/internal/BrushShape.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::terrain::testing {
namespace {

constexpr float PI = glm::pi<float>();

bool Deep(const glm::vec3& p) {
    return p.y < -3.0f;
}
bool High(const glm::vec3& p) {
    return p.y > 2.0f;
}

struct CarveCase {
    const char* m_name;
    Brush m_brush;
    float m_size;
    // Volume opened in untouched solid ground by an opacity-100 dig: the brush shape shrunk by
    // the documented inset, falloff width x band / strength (here falloff 0.5 x size, 1 m, 8 m).
    double m_expected;
};

double Sphere(double r) {
    return 4.0 / 3.0 * PI * r * r * r;
}

std::vector<CarveCase> CarveCases() {
    std::vector<CarveCase> cases;
    {
        const double inset = 0.5 * 2.0 / 8.0;
        cases.push_back({"sphere", Brush::SPHERE, 2.0f, Sphere(2.0 - inset)});
    }
    {
        // Dome above the request point: the part of the shrunk sphere above the plane y = inset.
        const double inset = 0.5 * 2.5 / 8.0;
        const double radius = 2.5 - inset;
        const double h = radius - inset;
        cases.push_back(
            {"half sphere", Brush::HALF_SPHERE, 2.5f, PI * h * h * (3.0 * radius - h) / 3.0});
    }
    {
        // A box of half-extent size - rounding grown by a ball of radius rounding - inset.
        const double size = 2.0;
        const double rounding = 0.25 * size;
        const double inset = 0.5 * size / 8.0;
        const double edge = 2.0 * (size - rounding);
        const double ball = rounding - inset;
        cases.push_back({"rounded cube", Brush::ROUNDED_CUBE, 2.0f,
                         edge * edge * edge + 6.0 * edge * edge * ball +
                             3.0 * PI * edge * ball * ball + Sphere(ball)});
    }
    return cases;
}

TEST_F(TerrainTest, FullDigOpensTheBrushShapeAndPaintsItsWalls) {
    for (const CarveCase& c : CarveCases()) {
        SCOPED_TRACE(c.m_name);
        SetUp();
        // At a chunk corner, so the hole spans eight chunks.
        DigAndWait(Request({4.0f, -8.0f, 4.0f}, c.m_brush, DigAction::DIG, c.m_size, 100.0f, 5));
        const double volume = EnclosedVolume(m_sinks.m_meshes, Deep);
        // Compare as equivalent radii: within a tenth of a voxel of the expected surface.
        const double measured = std::cbrt(volume * 3.0 / (4.0 * PI));
        const double expected = std::cbrt(c.m_expected * 3.0 / (4.0 * PI));
        EXPECT_NEAR(measured, expected, 0.1 * m_settings.m_voxelSize)
            << "volume " << volume << " m3, expected " << c.m_expected;

        for (const auto& [coord, mesh] : m_sinks.m_meshes) {
            for (std::size_t v = 0; v < mesh.m_positions.size(); ++v) {
                if (Deep(mesh.m_positions[v])) {
                    ASSERT_GT(mesh.m_textureWeights[v][5], 200) << "the dig's texture on its walls";
                }
            }
        }
    }
}

TEST_F(TerrainTest, RepeatedDigsDeepenUnlessOpacityIsTheTarget) {
    for (bool target : {false, true}) {
        SCOPED_TRACE(target ? "opacity is target" : "opacity is strength");
        SetUp();
        // Weak enough (opacity 20) that one request leaves the brush rim closed.
        DigRequest shovel =
            Request({4.0f, 0.0f, 4.0f}, Brush::ROUNDED_CUBE, DigAction::DIG, 1.5f, 20.0f, 4);
        shovel.m_opacityIsTarget = target;
        DigAndWait(shovel);
        const std::vector<float> once = Samples(*m_terrain, {2, -3, 2}, {6, 2, 6});
        DigAndWait(shovel);
        const std::vector<float> twice = Samples(*m_terrain, {2, -3, 2}, {6, 2, 6});
        int deeper = 0;
        int shallower = 0;
        for (std::size_t i = 0; i < once.size(); ++i) {
            deeper += once[i] < 0.0f && twice[i] >= 0.0f;
            shallower += once[i] >= 0.0f && twice[i] < 0.0f;
        }
        EXPECT_EQ(shallower, 0);
        if (target) {
            EXPECT_EQ(once, twice) << "a target request repeated changes nothing";
        } else {
            EXPECT_GT(deeper, 100) << "the second request opens more ground";
        }
    }
}

TEST_F(TerrainTest, PaintChangesTexturesNotShape) {
    DigAndWait(Request({4.0f, -8.0f, 4.0f}, Brush::SPHERE, DigAction::DIG, 2.0f, 100.0f, 0));
    const std::vector<float> before = Samples(*m_terrain, {1, -11, 1}, {7, -5, 7});
    const std::map<ChunkCoord, ChunkMesh> meshesBefore = m_sinks.m_meshes;

    DigAndWait(Request({4.0f, -8.0f, 4.0f}, Brush::SPHERE, DigAction::PAINT, 3.0f, 100.0f, 3));
    EXPECT_EQ(Samples(*m_terrain, {1, -11, 1}, {7, -5, 7}), before);
    int painted = 0;
    for (const auto& [coord, mesh] : m_sinks.m_meshes) {
        ASSERT_EQ(mesh.m_positions, meshesBefore.at(coord).m_positions) << "shape unchanged";
        for (std::size_t v = 0; v < mesh.m_positions.size(); ++v) {
            if (Deep(mesh.m_positions[v])) {
                EXPECT_GT(mesh.m_textureWeights[v][3], mesh.m_textureWeights[v][0]);
                ++painted;
            }
        }
    }
    EXPECT_GT(painted, 100);
}

TEST_F(TerrainTest, PaintHolesRemovesTrianglesNotGround) {
    const glm::vec3 at{4.0f, 0.0f, 4.0f};
    const std::vector<float> before = Samples(*m_terrain, {2, -2, 2}, {6, 2, 6});
    DigAndWait(Request(at, Brush::SPHERE, DigAction::PAINT_HOLES, 1.5f, 100.0f));
    EXPECT_EQ(Samples(*m_terrain, {2, -2, 2}, {6, 2, 6}), before);
    int near = 0;
    int far = 0;
    for (const auto& [coord, mesh] : m_sinks.m_meshes) {
        for (std::size_t t = 0; t < mesh.m_indices.size(); t += 3) {
            const float d = glm::distance(mesh.m_positions[mesh.m_indices[t]], at);
            near += d < 0.6f;
            far += d > 2.0f;
        }
        ASSERT_EQ(m_sinks.m_colliderIndices[coord], mesh.m_indices)
            << "holes go through colliders too";
    }
    EXPECT_EQ(near, 0);
    EXPECT_GT(far, 1000);
}

TEST_F(TerrainTest, ResetRestoresTheBaseShape) {
    const std::vector<float> base = Samples(*m_terrain, {0, -12, 0}, {8, -4, 8});
    DigAndWait(Request({4.0f, -8.0f, 4.0f}, Brush::SPHERE, DigAction::DIG, 2.0f, 100.0f, 2));
    DigAndWait(Request({4.5f, -8.0f, 4.0f}, Brush::ROUNDED_CUBE, DigAction::ADD, 1.0f, 60.0f, 6));
    ASSERT_NE(Samples(*m_terrain, {0, -12, 0}, {8, -4, 8}), base);

    // The reset's core (falloff 0.5 x 5 m = 2.5 m inside its rim) covers everything changed:
    // the dig's 2 m and the two voxels beyond its rim where it keeps the distances of the
    // solid ground around the hole it opened.
    DigAndWait(Request({4.0f, -8.0f, 4.0f}, Brush::SPHERE, DigAction::RESET, 5.0f, 100.0f));
    EXPECT_EQ(Samples(*m_terrain, {0, -12, 0}, {8, -4, 8}), base);
    EXPECT_EQ(EnclosedVolume(m_sinks.m_meshes, Deep), 0.0) << "the hole's triangles are gone";
}

// A dig stores the distance to the ground it leaves, not the sum of the add's and its own
// change, so the values in the open air differ afterwards; what was air is air again and
// what was solid is solid.
TEST_F(TerrainTest, AddThenDigOfTheSameBrushRestoresTheGround) {
    struct Case {
        Brush m_brush;
        float m_opacity;
        bool m_upsideDown;
    };
    const Case cases[] = {{Brush::SPHERE, 100.0f, false},      {Brush::SPHERE, 35.0f, false},
                          {Brush::HALF_SPHERE, 80.0f, false},  {Brush::HALF_SPHERE, 80.0f, true},
                          {Brush::ROUNDED_CUBE, 50.0f, false}, {Brush::STALAGMITE, 100.0f, false},
                          {Brush::STALAGMITE, 60.0f, true}};
    auto solid = [this]() {
        std::vector<bool> out;
        for (float v : Samples(*m_terrain, {1, 2, 1}, {7, 8, 7})) {
            out.push_back(v < 0.0f);
        }
        return out;
    };
    const std::vector<bool> before = solid();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.m_brush));
        DigRequest add =
            Request({4.0f, 5.0f, 4.0f}, c.m_brush, DigAction::ADD, 1.6f, c.m_opacity, 1);
        add.m_stalagmiteHeight = 2.5f;
        add.m_upsideDown = c.m_upsideDown;
        DigAndWait(add);
        ASSERT_GT(EnclosedVolume(m_sinks.m_meshes, High), 0.1) << "the add made solid ground";
        DigRequest dig = add;
        dig.m_action = DigAction::DIG;
        DigAndWait(dig);
        EXPECT_EQ(solid(), before);
        EXPECT_EQ(EnclosedVolume(m_sinks.m_meshes, High), 0.0);
    }
}

TEST_F(TerrainTest, SmoothShrinksAndSharpenGrowsAConvexBlock) {
    // Smoothing pulls the field towards its local average, which rounds off convex corners;
    // sharpening pushes it away, which grows them. A gentle add strength keeps the block's
    // field close to a distance (about a metre wide from air to solid).
    m_settings.m_digStrength = 2.0f;
    // Off the sample lattice: faces lying exactly on samples would pin the surface there.
    const DigRequest block =
        Request({4.1f, 4.6f, 4.05f}, Brush::ROUNDED_CUBE, DigAction::ADD, 2.1f, 100.0f);
    const DigRequest smooth =
        Request({4.0f, 4.5f, 4.0f}, Brush::SPHERE, DigAction::SMOOTH, 3.5f, 100.0f);
    DigRequest sharpenRequest = smooth;
    const DigRequest& sharpen = sharpenRequest;
    sharpenRequest.m_action = DigAction::SHARPEN;

    double original = 0.0;
    for (const DigRequest* r : {&smooth, &sharpen}) {
        Recreate(m_settings);
        DigAndWait(block);
        if (original == 0.0) {
            original = EnclosedVolume(m_sinks.m_meshes, High);
        }
        ASSERT_NEAR(EnclosedVolume(m_sinks.m_meshes, High), original, 1e-9);
        ASSERT_GT(original, 5.0);
        DigAndWait(*r);
        const double after = EnclosedVolume(m_sinks.m_meshes, High);
        if (r == &smooth) {
            EXPECT_LT(after, original * 0.99);
        } else {
            EXPECT_GT(after, original * 1.01);
        }
    }
}

TEST_F(TerrainTest, SmoothLeavesFlatGroundAlone) {
    // Within the band (0.75 m plus a neighbour) the base field is exactly linear.
    const std::vector<float> before = Samples(*m_terrain, {2, -0.75f, 2}, {6, 0.75f, 6});
    DigAndWait(Request({4.0f, 0.0f, 4.0f}, Brush::SPHERE, DigAction::SMOOTH, 2.0f, 100.0f));
    const std::vector<float> after = Samples(*m_terrain, {2, -0.75f, 2}, {6, 0.75f, 6});
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_NEAR(after[i], before[i], 1e-4f) << "a plane is its own average";
    }
}

TEST_F(TerrainTest, BedrockAndWallsOutsideTheDigBoxDoNotChange) {
    // The dig box ends at y = -14; the brush reaches below it and the part below stays.
    const std::vector<float> below = Samples(*m_terrain, {2, -16, 2}, {6, -14.25f, 6});
    DigAndWait(Request({4.0f, -14.0f, 4.0f}, Brush::SPHERE, DigAction::DIG, 1.5f, 100.0f));
    EXPECT_EQ(Samples(*m_terrain, {2, -16, 2}, {6, -14.25f, 6}), below);
    EXPECT_GT(m_terrain->FieldValue({4.0f, -13.5f, 4.0f}), 0.0f) << "inside the box it dug";
}

} // namespace
} // namespace engine::terrain::testing

namespace engine::terrain::testing {

// A dig deep in solid ground leaves walls on the shape it opens (the brush's surface drawn in
// by what the opacity leaves closed): vertices on it to within a few millimetres and normals
// facing back into the opening, wherever the brush sits on the grid. Stored as a plain sum,
// the field would cross from solid to air within a voxel: vertices would sit at cell middles,
// a tenth of a metre off, and normals would snap towards the axes.
TEST_F(TerrainTest, ADigsWallsLieOnTheShapeItOpensAndFaceIntoIt) {
    struct Case {
        Brush m_brush;
        glm::vec3 m_at;
        float m_size;
        float m_opacity;
        float m_tolerance; // metres off the shape: flat faces are met exactly, a ball's
                           // curve is cut by the mesh's chords
    };
    const Case cases[] = {
        {Brush::ROUNDED_CUBE, {4.13f, -8.07f, 3.91f}, 1.0f, 50.0f, 0.005f}, // the shovel's
        {Brush::ROUNDED_CUBE, {4.0f, -8.0f, 4.0f}, 1.2f, 20.0f, 0.005f},    // the drill's
        {Brush::SPHERE, {4.11f, -7.93f, 4.06f}, 1.8f, 60.0f, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.m_brush));
        SetUp();
        DigRequest dig = Request(c.m_at, c.m_brush, DigAction::DIG, c.m_size, c.m_opacity);
        DigAndWait(dig);
        // Where deep ground opens: strength x (depth into the brush / falloff) reaches the band.
        const internal::BrushShape brush = internal::MakeBrushShape(dig, m_settings.m_cubeRounding);
        const float falloff =
            std::max(m_settings.m_brushFalloff * c.m_size, 2.0f * m_settings.m_voxelSize);
        const float inset =
            falloff * m_settings.m_band / (c.m_opacity / 100.0f * m_settings.m_digStrength);
        auto opened = [&](glm::vec3 p) { return brush.Distance(p - c.m_at) + inset; };
        const glm::vec3 flatFaces = glm::vec3(c.m_size - brush.m_rounding - inset - 0.3f);
        int vertices = 0;
        int onFaces = 0;
        int faced = 0;
        float worst = 0.0f;
        for (const auto& [coord, mesh] : m_sinks.m_meshes) {
            for (std::size_t v = 0; v < mesh.m_positions.size(); ++v) {
                const glm::vec3& p = mesh.m_positions[v];
                if (p.y > -3.0f) {
                    continue; // the ground's surface
                }
                ++vertices;
                // Away from a cube's edges, where surface nets cut the corner of a rounding
                // smaller than a voxel.
                const glm::vec3 d = glm::abs(p - c.m_at);
                const int inner = (d.x < flatFaces.x) + (d.y < flatFaces.y) + (d.z < flatFaces.z);
                if (c.m_brush == Brush::ROUNDED_CUBE && inner < 2) {
                    continue;
                }
                worst = std::max(worst, std::abs(opened(p)));
                // The inward normal, by differences of the distance.
                const float h = 0.01f;
                const glm::vec3 g{opened(p + glm::vec3(h, 0, 0)) - opened(p - glm::vec3(h, 0, 0)),
                                  opened(p + glm::vec3(0, h, 0)) - opened(p - glm::vec3(0, h, 0)),
                                  opened(p + glm::vec3(0, 0, h)) - opened(p - glm::vec3(0, 0, h))};
                ++onFaces;
                faced += glm::dot(mesh.m_normals[v], -glm::normalize(g)) > 0.995f ? 1 : 0;
            }
        }
        ASSERT_GT(vertices, 100) << "the dig opened nothing";
        RecordProperty("worst_offset_m_" + std::to_string(&c - cases), std::to_string(worst));
        RecordProperty("facing_" + std::to_string(&c - cases),
                       std::to_string(faced) + "/" + std::to_string(onFaces));
        EXPECT_LT(worst, c.m_tolerance) << "a wall vertex is off the opened shape";
        ASSERT_GT(onFaces, 50);
        EXPECT_EQ(faced, onFaces) << "normals that do not face into the opening";
    }
}

} // namespace engine::terrain::testing
