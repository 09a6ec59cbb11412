/*
 * Builds a chest out of boxes and the animation controller that opens it. AddChestLook hangs the
 * parts under one "Look" object, with the lid on a pivot of its own, and MakeChestController makes
 * a clip that turns that pivot by its path. The two meet only through the object names, so the
 * names and CHEST_LID_PATH must change together. Meshes and materials are shared between chests,
 * while the objects are made anew for each.
 */
#include "game/caves/CaveLooks.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/ProceduralMesh.h"

#include <cstdint>

namespace game {

namespace {

std::shared_ptr<engine::Material> Lit(std::uint32_t rgb, float specular, float gloss,
                                      engine::Vec3 emission = engine::Vec3{0.0f}) {
    auto m = std::make_shared<engine::Material>();
    m->color = engine::Srgb(rgb);
    m->specular = specular;
    m->glossiness = gloss;
    m->emission = emission;
    return m;
}

// Chests stand in caves and lie buried in the rock: seen across a cave at most, and from
// the surface their parts would cost draws for nothing.
constexpr float CHEST_DRAW_DISTANCE = 30.0f;

// Makes a child on the parent's layer at a local position. With a null mesh it gets no renderer
// and serves as a bare pivot or group, as "Look" and "Lid" do.
engine::GameObject& Part(engine::GameObject& parent, const char* name,
                         std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, const engine::Vec3& at) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.layer = parent.layer;
    o.transform().SetLocalPosition(at);
    if (mesh != nullptr) {
        o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material)).drawDistance =
            CHEST_DRAW_DISTANCE;
    }
    return o;
}

} // namespace

void AddChestLook(engine::GameObject& chest, bool golden, bool glowing) {
    constexpr float W = CHEST_WIDTH;
    constexpr float D = CHEST_DEPTH;
    // The two heights add up to CHEST_HEIGHT: 0.9 * 0.62 = 0.558 m of body and 0.342 m of lid.
    constexpr float BODY = CHEST_HEIGHT * 0.62f;
    constexpr float LID = CHEST_HEIGHT - BODY;
    constexpr float BAND = 0.07f; // metres wide
    // The statics are built on the first call and then shared by all chests, so changing one of
    // these materials at run time would recolour every chest that uses it.
    static const auto bodyMesh = engine::ProceduralMesh::Box({W, BODY, D});
    static const auto lidMesh = engine::ProceduralMesh::Box({W, LID, D});
    // The bands are 0.03 m deeper than the wood and stand out 0.015 m at front and back; faces in
    // the same plane would flicker.
    static const auto bodyBand = engine::ProceduralMesh::Box({BAND, BODY + 0.01f, D + 0.03f});
    static const auto lidBand = engine::ProceduralMesh::Box({BAND, LID + 0.02f, D + 0.03f});
    static const auto rim = engine::ProceduralMesh::Box({W + 0.03f, 0.05f, D + 0.03f});
    static const auto lockMesh = engine::ProceduralMesh::Box({0.14f, 0.16f, 0.05f});
    static const auto wood = Lit(0x7a4a26, 0.04f, 0.2f);
    static const auto darkWood = Lit(0x5c3519, 0.04f, 0.2f);
    static const auto iron = Lit(0x3a3a3e, 0.35f, 0.5f);
    static const auto gilt = Lit(0xd4a93a, 0.7f, 0.75f, engine::Vec3{0.08f, 0.06f, 0.01f});
    static const auto lockGold = Lit(0xe8c048, 0.8f, 0.8f, engine::Vec3{0.15f, 0.11f, 0.02f});
    const auto& bands = golden ? gilt : iron;

    engine::GameObject& look = Part(chest, "Look", nullptr, nullptr, {0.0f, 0.0f, 0.0f});
    Part(look, "Body", bodyMesh, wood, {0.0f, BODY * 0.5f, 0.0f});
    // Centred at 0.538 m and 0.05 m high, the rim spans 0.513 to 0.563 m and so covers the seam at
    // 0.558 m.
    Part(look, "Rim", rim, bands, {0.0f, BODY - 0.02f, 0.0f});
    for (float x : {-W * 0.32f, W * 0.32f}) {
        Part(look, "BodyBand", bodyBand, bands, {x, BODY * 0.5f, 0.0f});
    }
    // The lock's centre lies at z = 0.35 + 0.025, so its back face just touches the front of the
    // body.
    engine::GameObject& lock =
        Part(look, "Lock", lockMesh, lockGold, {0.0f, BODY - 0.06f, D * 0.5f + 0.025f});
    // A faint warm glow off the gold, so a chest shows in the dark of a cave.
    if (glowing) {
        lock.AddComponent<engine::PointLight>(engine::Color{1.0f, 0.78f, 0.4f, 1.0f}, 0.8f, 4.0f);
    }
    // The lid turns about its back edge: its pivot sits on the hinge line.
    engine::GameObject& lid = Part(look, "Lid", nullptr, nullptr, {0.0f, BODY, -D * 0.5f});
    // Positions here count from the hinge. Moving the lid forward by half the depth brings it back
    // over the body, and its top ends at 0.558 + 0.342 = 0.9 m.
    Part(lid, "Top", lidMesh, darkWood, {0.0f, LID * 0.5f, D * 0.5f});
    for (float x : {-W * 0.32f, W * 0.32f}) {
        Part(lid, "LidBand", lidBand, bands, {x, LID * 0.5f, D * 0.5f});
    }
}

// Each call builds a new clip and controller. Chest::ClipLength can read the clip's length back,
// so CHEST_OPEN_SECONDS also sets how long a chest using this controller waits before it finishes
// opening.
std::shared_ptr<engine::AnimatorController> MakeChestController() {
    auto open = std::make_shared<engine::AnimationClip>();
    open->name = CHEST_OPEN_STATE;
    open->length = CHEST_OPEN_SECONDS;
    open->loop = false;
    engine::ClipTrack lid;
    lid.path = CHEST_LID_PATH;
    // The keys are degrees about x. The lid jerks to -6, falls back to -4, swings to -110 at 0.75
    // s, 5 degrees too far, and comes to rest at -105 at 0.9 s.
    lid.property = engine::AnimatedProperty::EULER_X;
    // A jolt as the lock gives, then the lid swings up and settles past upright.
    lid.curve = engine::AnimationCurve({{0.0f, 0.0f},
                                        {0.15f, -6.0f},
                                        {0.25f, -4.0f},
                                        {0.75f, CHEST_LID_OPEN_DEGREES - 5.0f},
                                        {CHEST_OPEN_SECONDS, CHEST_LID_OPEN_DEGREES}},
                                       engine::KeyInterpolation::SMOOTH);
    open->tracks.push_back(std::move(lid));

    auto controller = std::make_shared<engine::AnimatorController>();
    // The closed state has no clip, so code that reads a state's clip must allow for null.
    controller->states.push_back({"Closed", nullptr, 1.0f, ""});
    controller->states.push_back({CHEST_OPEN_STATE, open, 1.0f, ""});
    // The default is chosen by name and has to match the state pushed above.
    controller->defaultState = "Closed";
    return controller;
}

} // namespace game
