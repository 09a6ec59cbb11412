/*
 * Builds a mole from simple shapes under a "Model" node and supplies the clip that makes it walk.
 * The two halves meet by name: the clip's tracks find the body, snout and paws by their paths
 * below the mole object, so renaming a part means renaming its track. The paw table feeds both,
 * giving the model its rest positions and the clip its heights and timing. Meshes, materials and
 * the controller are made once and shared, so changing one changes it for all moles, the boss's
 * model included.
 */
#include "game/mole/MoleLooks.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace game {

namespace {

using engine::AnimatedProperty;

std::shared_ptr<engine::Material> Lit(std::uint32_t rgb, float specular, float glossiness) {
    auto m = std::make_shared<engine::Material>();
    m->color = engine::Srgb(rgb);
    m->specular = specular;
    m->glossiness = glossiness;
    return m;
}

// A mole lives in the rock, in tunnels and caves: from farther than this none is in sight,
// and the dozen parts of each would cost draws from the surface above them.
constexpr float MOLE_DRAW_DISTANCE = 40.0f;

// Creates a child on the parent's layer, with position, scale and angles local to that parent.
// Scale is inherited, so the factor set on "Model" enlarges everything below it. A null mesh gives
// a bare pivot with no draw distance to set.
engine::GameObject& Part(engine::GameObject& parent, const char* name,
                         const std::shared_ptr<engine::Mesh>& mesh,
                         const std::shared_ptr<engine::Material>& material, engine::Vec3 at,
                         engine::Vec3 scale = engine::Vec3(1.0f), engine::Vec3 euler = {}) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.layer = parent.layer;
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalScale(scale);
    o.transform().SetLocalEulerAngles(euler);
    if (mesh) {
        o.AddComponent<engine::MeshRenderer>(mesh, material).drawDistance = MOLE_DRAW_DISTANCE;
    }
    return o;
}

struct Paw {
    const char* name;
    engine::Vec3 at; // metres, on the model
    float phase;     // 0 or 0.5 of the cycle: diagonal pairs move together
};

// Front left moves with back right, and front right with back left. The names are also the last
// step of the track paths in MoleWalkController.
constexpr std::array<Paw, 4> PAWS{{
    {"PawFL", {-0.2f, 0.1f, 0.22f}, 0.0f},
    {"PawFR", {0.2f, 0.1f, 0.22f}, 0.5f},
    {"PawBL", {-0.18f, 0.1f, -0.2f}, 0.5f},
    {"PawBR", {0.18f, 0.1f, -0.2f}, 0.0f},
}};

// Appends one smoothly interpolated curve for a single property of the object at the path. The
// walk's curves end on the value they start with, which keeps the loop from jumping.
void AddTrack(engine::AnimationClip& clip, std::string path, AnimatedProperty property,
              std::vector<engine::Keyframe> keys) {
    engine::ClipTrack track;
    track.path = std::move(path);
    track.property = property;
    track.curve = engine::AnimationCurve(std::move(keys), engine::KeyInterpolation::SMOOTH);
    clip.tracks.push_back(std::move(track));
}

} // namespace

void AddMoleLook(engine::GameObject& mole, float scale) {
    // Shared by every mole; made on the first call.
    static const auto bodyMesh = engine::ProceduralMesh::Sphere(0.5f, 20, 14);
    static const auto snoutMesh = engine::ProceduralMesh::Cylinder(0.05f, 0.16f, 12);
    static const auto ballMesh = engine::ProceduralMesh::Sphere(0.5f, 10, 8);
    static const auto clawMesh = engine::ProceduralMesh::Box({0.025f, 0.02f, 0.1f});
    static const auto fur = Lit(0x3a2f2a, 0.02f, 0.2f);
    static const auto pink = Lit(0xd98a8a, 0.2f, 0.4f);
    static const auto nose = Lit(0xb0505a, 0.5f, 0.7f);
    static const auto eye = Lit(0x050505, 0.8f, 0.9f);
    static const auto claw = Lit(0xe8dcc0, 0.3f, 0.5f);

    // Holds the scale and gives the animation a node of its own, leaving the mole object's
    // transform free for MoleScript to move and turn.
    engine::GameObject& model =
        Part(mole, "Model", nullptr, nullptr, {0.0f, 0.0f, 0.0f}, engine::Vec3(scale));
    // The body: a low, long ball that rolls as the paws paddle.
    engine::GameObject& body =
        Part(model, "Body", bodyMesh, fur, {0.0f, 0.25f, 0.0f}, {0.5f, 0.38f, 0.72f});
    (void)body;
    // The cylinder stands upright by default; 90 degrees about x lays it along z, the way the mole
    // faces.
    Part(model, "Snout", snoutMesh, pink, {0.0f, 0.24f, 0.4f}, engine::Vec3(1.0f),
         {90.0f, 0.0f, 0.0f});
    Part(model, "Nose", ballMesh, nose, {0.0f, 0.24f, 0.49f}, engine::Vec3(0.07f));
    Part(model, "EyeL", ballMesh, eye, {-0.1f, 0.33f, 0.3f}, engine::Vec3(0.035f));
    Part(model, "EyeR", ballMesh, eye, {0.1f, 0.33f, 0.3f}, engine::Vec3(0.035f));
    Part(model, "Tail", ballMesh, pink, {0.0f, 0.24f, -0.37f}, {0.05f, 0.05f, 0.14f});
    for (const Paw& p : PAWS) {
        // The paw is an empty pivot: swinging it carries the palm and claws along, so one set of
        // tracks per paw is enough.
        engine::GameObject& paw = Part(model, p.name, nullptr, nullptr, p.at);
        Part(paw, "Palm", ballMesh, pink, {0.0f, -0.02f, 0.03f}, {0.14f, 0.06f, 0.14f});
        for (int c = 0; c < 3; ++c) {
            // Claws sit at -0.04, 0 and 0.04 and turn -12, 0 and 12 degrees, fanning outwards.
            const float x = (static_cast<float>(c) - 1.0f) * 0.04f;
            Part(paw, "Claw", clawMesh, claw, {x, -0.04f, 0.1f}, engine::Vec3(1.0f),
                 {10.0f, (static_cast<float>(c) - 1.0f) * 12.0f, 0.0f});
        }
    }
}

std::shared_ptr<const engine::AnimatorController> MoleWalkController() {
    // Built on the first call and handed out as const from then on, since all callers hold the
    // same object.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        constexpr float T = MOLE_WALK_SECONDS;
        constexpr float SWING = 35.0f; // degrees each way a paw paddles
        auto walk = std::make_shared<engine::AnimationClip>();
        walk->name = "Walk";
        walk->length = T;
        walk->loop = true;
        for (const Paw& p : PAWS) {
            // Half a cycle's delay of this symmetric swing equals its mirror image, so a sign
            // replaces shifted keys. At time 0 a phase of 0 gives +35 degrees and a phase of 0.5
            // gives -35.
            const float sign = p.phase == 0.0f ? 1.0f : -1.0f;
            AddTrack(*walk, std::string("Model/") + p.name, AnimatedProperty::EULER_X,
                     {{0.0f, sign * SWING}, {0.5f * T, -sign * SWING}, {T, sign * SWING}});
            // Lifted on the way forward, pressed down on the stroke back.
            AddTrack(*walk, std::string("Model/") + p.name, AnimatedProperty::POSITION_Y,
                     {{0.0f, p.at.y},
                      {0.25f * T, p.at.y + sign * 0.03f},
                      {0.5f * T, p.at.y},
                      {0.75f * T, p.at.y - sign * 0.03f},
                      {T, p.at.y}});
        }
        AddTrack(*walk, "Model/Body", AnimatedProperty::EULER_Z,
                 {{0.0f, 4.0f}, {0.5f * T, -4.0f}, {T, 4.0f}});
        AddTrack(*walk, "Model/Snout", AnimatedProperty::EULER_Y,
                 {{0.0f, -6.0f}, {0.5f * T, 6.0f}, {T, -6.0f}});

        auto c = std::make_shared<engine::AnimatorController>();
        // Starts at 0, so the walk stands still until something sets the parameter; MoleScript
        // does so each frame once its mole is awake.
        c->parameters.push_back({"Blend", engine::AnimatorParameterType::FLOAT, 0.0f});
        c->states.push_back({"Walk", walk, 1.0f, "Blend"});
        c->defaultState = "Walk";
        return c;
    }();
    return controller;
}

} // namespace game
