// What the builder makes under the camera, and the tool models' meshes.
#include "game/digging/ToolBuilder.h"

#include "SceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/digging/DigBehaviour.h"
#include "game/digging/DigControlScript.h"
#include "game/digging/DigToolInfo.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/DiggingTuning.h"
#include "game/digging/DrillScript.h"
#include "game/digging/PowerupLibrary.h"
#include "game/digging/ShovelScript.h"
#include "game/digging/ToolMeshes.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <string>
#include <tuple>

namespace diggingtest {
namespace {

using engine::Vec3;

// A closed mesh wound outwards: every edge is met once in each direction, and the signed
// volume (positive for outward faces) is what the shape should hold.
void ExpectClosedAndOutward(const engine::Mesh& mesh, float expectedVolume, const char* what) {
    // Validate() answers with a text that is empty when it finds no fault, so a failure prints the
    // reason.
    EXPECT_EQ(mesh.Validate(), "") << what;
    // Identifies a corner by its position rounded to 0.0001, so 0.13 becomes 1300. Vertices stored
    // twice at one place, under different indices, then count as the same corner, and faces that
    // share no indices can still be matched along their edges.
    auto key = [](const Vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                               std::lround(p.z * 1e4f));
    };
    using Key = decltype(key(Vec3(0.0f)));
    // Counts directed edges: a to b and b to a are separate entries.
    std::map<std::pair<Key, Key>, int> edges;
    double volume = 0.0;
    // The t + 2 bound keeps the loop from reading past the end if the index count is not a
    // multiple of three.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3& a = mesh.positions[mesh.indices[t]];
        const Vec3& b = mesh.positions[mesh.indices[t + 1]];
        const Vec3& c = mesh.positions[mesh.indices[t + 2]];
        // Signed volume of the tetrahedron between the origin and the triangle. Corners (1,0,0),
        // (0,1,0) and (0,0,1) give 1/6, and swapping two of them gives -1/6. Over a closed mesh
        // the sum is the enclosed volume wherever the origin lies.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
        ++edges[{key(a), key(b)}];
        ++edges[{key(b), key(c)}];
        ++edges[{key(c), key(a)}];
    }
    int unmatched = 0;
    // Each directed edge must occur as often as its reverse. Equal counts, not exactly one, let
    // separate closed boxes touch along an edge. A flipped face puts a second a to b beside its
    // neighbour's and leaves no b to a, so it is counted as unmatched.
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        unmatched += (back == edges.end() || back->second != count) ? 1 : 0;
    }
    EXPECT_EQ(unmatched, 0) << what << ": holes or faces wound the wrong way";
    // The 35% margin allows for expected volumes that are only estimates. A mesh wound inwards
    // still fails, since its volume is negative.
    EXPECT_NEAR(volume, expectedVolume, expectedVolume * 0.35) << what;
}

TEST(ToolMeshes, BladeAndBitAreClosedAndFaceOutwards) {
    // The blade: a 0.26 x 0.32 outline less its cut corners, 12 mm thick, with its rim.
    const float w = 0.26f, l = 0.32f, h = 0.012f;
    const float outlineArea =
        w * l -
        2.0f * (0.5f * (0.55f * w / 2.0f) * (0.22f * l) + 0.5f * (w / 2.0f) * 0.1f * l) * 0.5f;
    // Its rim, closed boxes of its own: the lip across the shoulders (2.5 thicknesses, rising
    // 1.4 lips above the sheet, 1.5 lips deep) and the two raised side edges.
    const float lip = 2.5f * h;
    const float rim =
        w * (h + 1.4f * lip) * (1.5f * lip) + 2.0f * (0.05f * w) * (h + 0.6f * lip) * (0.68f * l);
    // The sheet comes to about 0.00094 and the rim to about 0.00080, so a blade lacking its rim
    // would be some 46% short and fall outside the margin.
    ExpectClosedAndOutward(*game::MakeSpadeBlade(w, l, h), outlineArea * h + rim, "blade");
    // The bit: a tapering hexagonal prism, roughly a frustum of radii 0.03 and 0.0045.
    const float r0 = 0.03f * 0.866f, r1 = 0.0045f * 0.866f, len = 0.28f;
    // A frustum's volume is pi * len / 3 * (r0² + r0 * r1 + r1²), here about 0.00023. The factor
    // 0.866 turns a hexagon's corner radius into the radius of the circle that fits inside it.
    const float frustum = 3.14159f * len / 3.0f * (r0 * r0 + r0 * r1 + r1 * r1);
    ExpectClosedAndOutward(*game::MakeTwistedBit(0.03f, len), frustum, "bit");
}

// Builds the tools from the real layer and tuning files for each test. The active physics layers
// are global state: the constructor sets them and the destructor puts back an empty set, so they
// do not leak into other tests.
class ToolBuilderTest : public SceneFixture {
protected:
    ToolBuilderTest() {
        std::string error;
        auto layers = engine::PhysicsLayers::LoadFile("data/level/physics_layers.json", error);
        EXPECT_TRUE(layers) << error;
        // A failed EXPECT does not leave the constructor, so the optional is tested again before
        // it is dereferenced.
        if (layers) {
            engine::PhysicsLayers::SetActive(*layers);
        }
        auto loaded = game::LoadDiggingTuning("data/tuning/digging.json");
        EXPECT_TRUE(loaded.tuning) << loaded.error;
        if (loaded.tuning) {
            tuning = *loaded.tuning;
        }
        camera = &scene->CreateObject("Camera");
        camera->transform().SetPosition({3.0f, 1.6f, 4.0f});
        // The camera is off the origin and turned on two axes, so a tool left at the default pose
        // would fail the position and forward checks.
        camera->transform().SetEulerAngles({30.0f, 45.0f, 0.0f});
        // Must come after SetActive, since the tools' masks are checked against names looked up in
        // the active layers. The default wiring also yields the devKey that the mask test reads.
        tools = game::BuildDigTools(*scene, camera->transform(), tuning, {});
        Steps(1);
    }
    ~ToolBuilderTest() override { engine::PhysicsLayers::SetActive(engine::PhysicsLayers{}); }

    game::DiggingTuning tuning;
    engine::GameObject* camera = nullptr;
    game::DigTools tools;
};

TEST_F(ToolBuilderTest, ToolsLookWhereTheCameraLooksWithTheShovelOutAndTheDrillPutAway) {
    const Vec3 forward = camera->transform().forward();
    // The casts give both pointers the one type that a braced list needs.
    for (const game::DigToolBase* tool : {static_cast<game::DigToolBase*>(tools.shovel),
                                          static_cast<game::DigToolBase*>(tools.drill)}) {
        EXPECT_NEAR(glm::distance(tool->transform().position(), camera->transform().position()),
                    0.0f, 1e-5f);
        // A dot product above 0.9999 means the two directions are within about 0.8 degrees.
        EXPECT_GT(glm::dot(tool->transform().forward(), forward), 0.9999f);
        EXPECT_EQ(tool->m_toolInfo, tools.info);
    }
    EXPECT_EQ(tools.manager->m_currentTool, tools.shovel);
    EXPECT_EQ(game::DigToolManager::Instance, tools.manager);
    EXPECT_TRUE(tools.shovel->isActiveAndEnabled());
    EXPECT_TRUE(tools.shovel->m_modelObject->activeInHierarchy());
    // The drill is put away in two ways: its component is disabled and its model object is
    // inactive.
    EXPECT_FALSE(tools.drill->enabled());
    EXPECT_FALSE(tools.drill->m_modelObject->activeSelf());
    EXPECT_FALSE(tools.shovelDirt->activeSelf());
    EXPECT_TRUE(tools.shovel->m_canDig);
    // The model is to the right of and below the line of sight, in front of the eye.
    const Vec3 local = tools.shovel->m_modelObject->transform().localPosition();
    EXPECT_GT(local.x, 0.0f);
    EXPECT_LT(local.y, 0.0f);
    EXPECT_GT(local.z, 0.0f);
    ASSERT_NE(tools.shovelAnimator->controller(), nullptr) << "the swing controller was refused";
    ASSERT_NE(tools.drillAnimator->controller(), nullptr) << "the drill controller was refused";
    EXPECT_EQ(tools.digBehaviour->m_state, "Idle");
    EXPECT_EQ(tools.manager->m_shovelMesh, tools.blade);
    EXPECT_EQ(tools.powerups->m_ratios.size(), tuning.powerups.size());
    EXPECT_FLOAT_EQ(tools.shovel->m_size, tuning.shovel.m_size);
    EXPECT_FLOAT_EQ(tools.drill->m_drillInterval, tuning.drillInterval);
}

TEST_F(ToolBuilderTest, MasksComeFromTheLayerNames) {
    // Looks the layer up by name at run time, so the expected masks follow the layer file even if
    // its numbering changes.
    const auto of = [](const char* name) {
        return engine::LayerMask::Of(engine::LayerMask::NameToLayer(name));
    };
    const game::DigToolInfo& info = *tools.info;
    EXPECT_EQ(info.m_groundLayer, of("Ground"));
    EXPECT_EQ(info.m_pickableLayer, of("Collectable"));
    EXPECT_EQ(info.m_itemLayer, of("Ore"));
    EXPECT_EQ(info.m_blockingLayer, of("Blocking"));
    // The combined masks must be exactly the union of the named layers; an extra layer fails as
    // surely as a missing one.
    EXPECT_EQ(info.m_combinedPickLayer, of("Collectable") | of("Ground"));
    EXPECT_EQ(info.m_combinedDigLayer, of("Ground") | of("Blocking"));
    ASSERT_NE(tools.devKey, nullptr);
    EXPECT_EQ(tools.devKey->m_itemLayer, of("Ore"));
    EXPECT_EQ(tools.devKey->m_layers, of("Ground") | of("Blocking"));
}

TEST_F(ToolBuilderTest, TheShovelSitsLowRightInViewAndItsSwingLiftsThenDrivesTheBladeAtTheMiddle) {
    auto& view = camera->AddComponent<engine::Camera>();
    engine::Transform& blade = tools.blade->transform();
    // Projects a point 0.16 along the blade's forward axis into the view, where 0.5, 0.5 is the
    // middle and z is the depth. Each call reads the current pose and aspect.
    const auto bladeOnScreen = [&] {
        return view.WorldToViewportPoint(blade.position() + blade.forward() * 0.16f);
    };
    for (float aspect : {16.0f / 9.0f, 9.0f / 16.0f}) {
        SCOPED_TRACE(testing::Message() << "aspect " << aspect);
        view.SetAspect(aspect);
        const Vec3 rest = bladeOnScreen();
        EXPECT_GT(rest.z, view.nearClipPlane);
        EXPECT_GT(rest.x, 0.5f); // right of centre
        EXPECT_LT(rest.x, 1.0f);
        EXPECT_GT(rest.y, 0.0f); // below centre, on screen
        EXPECT_LT(rest.y, 0.5f);
    }
    // The loop ended on the portrait aspect, so the wide one is set again before the rest point is
    // measured for the swing.
    view.SetAspect(16.0f / 9.0f);
    const Vec3 rest = bladeOnScreen();

    Vec3 atHit{0.0f};
    bool hit = false;
    // Samples the blade inside the event itself, at the pose it has when the dig fires. The
    // callback writes to locals by reference, so it is unsubscribed once the loop ends.
    const engine::EventToken token = tools.shovelAnimator->OnEvent(
        "PerformDig", [&](const engine::AnimationEvent&) { atHit = bladeOnScreen(), hit = true; });
    tools.shovel->PerformDigMobile();
    float highest = rest.y;
    // The limit is a reading of the game clock, not a time since the tap. It ends the loop if the
    // event never comes, and the ASSERT on hit then fails.
    while (!hit && engine::Time::timeAsDouble() < 2.0) {
        Steps(1);
        // Leaves out the frame of the hit, so highest covers only the rest pose and the wind-up.
        if (!hit) {
            highest = std::max(highest, bladeOnScreen().y);
        }
    }
    tools.shovelAnimator->Unsubscribe(token);
    ASSERT_TRUE(hit);
    EXPECT_GT(highest, rest.y + 0.1f) << "the wind-up does not lift the blade";
    // The strike brings the blade back down from the wind-up and drives it at the middle of
    // the view, where the dig goes, in plain sight.
    const auto offCentre = [](const Vec3& v) {
        // Distance from the middle of the view: a point at 0.7, 0.3 gives about 0.28.
        return glm::length(engine::Vec2(v.x - 0.5f, v.y - 0.5f));
    };
    // With rest.y at 0.3, for example, the wind-up has to pass 0.4, and the hit must then be more
    // than 0.1 below the highest point reached.
    EXPECT_LT(atHit.y, highest - 0.1f);
    EXPECT_LT(offCentre(atHit), offCentre(rest) - 0.05f);
    EXPECT_GT(atHit.x, 0.3f);
    EXPECT_LT(atHit.x, 0.8f);
    EXPECT_GT(atHit.y, 0.05f);
    EXPECT_GT(atHit.z, view.nearClipPlane);
}

} // namespace
} // namespace diggingtest
