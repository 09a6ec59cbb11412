/*
 * Assembles the first-person shovel and drill under the camera and wires their scripts, animators,
 * dust and manager together through raw pointers. BuildDigTools turns layer names into masks for
 * the shared DigToolInfo, then builds each tool as an eye object at the camera with a model below
 * it: the tool script sits on the eye, the animator on the model. The manager follows because it
 * is given both tools and the blade. The returned DigTools owns nothing; its pointers are good for
 * as long as the scene's objects live.
 */
#include "game/digging/ToolBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "game/digging/CameraKick.h"
#include "game/digging/DigBehaviour.h"
#include "game/digging/DigControlScript.h"
#include "game/digging/DigToolInfo.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/DiggingTuning.h"
#include "game/digging/DrillScript.h"
#include "game/digging/PowerupLibrary.h"
#include "game/digging/ShovelContainerScript.h"
#include "game/digging/ShovelScript.h"
#include "game/digging/ToolAnimations.h"
#include "game/digging/ToolMeshes.h"

#include <memory>
#include <spdlog/spdlog.h>
#include <string>
#include <vector>

namespace game {

namespace {

using engine::Vec3;

// Joins the named layers into one mask. An unknown name is logged with its field and skipped, so a
// misspelt entry in the tuning narrows the mask and the build goes on.
engine::LayerMask Mask(const std::vector<std::string>& names, const char* field) {
    engine::LayerMask mask;
    for (const std::string& name : names) {
        const int layer = engine::LayerMask::NameToLayer(name);
        if (layer < 0) {
            spdlog::error(
                "data/tuning/digging.json: layers.{}: no layer named '{}' in the layer table",
                field, name);
            continue;
        }
        mask = mask | engine::LayerMask::Of(layer);
    }
    return mask;
}

std::shared_ptr<engine::Material> Lit(std::uint32_t srgb, float specular, float glossiness) {
    auto m = std::make_shared<engine::Material>();
    m->color = engine::Srgb(srgb);
    m->specular = specular;
    m->glossiness = glossiness;
    return m;
}

// Creates named objects in the scene, each posed local to its parent. The returned references are
// to scene objects, not to anything held here, so they outlive this helper.
struct Parts {
    engine::Scene& scene;

    engine::GameObject& Node(const char* name, engine::Transform& parent, const Vec3& position,
                             const Vec3& euler = Vec3(0.0f)) {
        engine::GameObject& o = scene.CreateObject(name, &parent);
        o.transform().SetLocalPosition(position);
        o.transform().SetLocalEulerAngles(euler);
        return o;
    }

    // The scale goes on the piece's own object, so children hung under it would be stretched too;
    // the blade, which carries the dirt, keeps the default scale of 1.
    engine::MeshRenderer& Piece(const char* name, engine::Transform& parent,
                                std::shared_ptr<engine::Mesh> mesh,
                                std::shared_ptr<engine::Material> material, const Vec3& position,
                                const Vec3& euler = Vec3(0.0f), const Vec3& scale = Vec3(1.0f)) {
        engine::GameObject& o = Node(name, parent, position, euler);
        o.transform().SetLocalScale(scale);
        auto& renderer = o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
        // Held in front of the eye: its sun shadow would fall about the player's feet, out of
        // the view, and every part would cost a shadow draw.
        renderer.castShadows = false;
        return renderer;
    }
};

// Lying along the model's +z: a cylinder's own axis is y, turned by a pitch of 90 degrees.
const Vec3 ALONG_Z{90.0f, 0.0f, 0.0f};

} // namespace

// A second call builds a second set of tools; just the CameraKick is looked up before it is added.
// Pointers in `wiring` are passed on as they are, nulls included, and the result's devKey stays
// null when wiring.devKey is false.
DigTools BuildDigTools(engine::Scene& scene, engine::Transform& camera, const DiggingTuning& tuning,
                       const DigToolWiring& wiring) {
    DigTools t;
    Parts parts{scene};

    DigLayers layers;
    layers.pickable = Mask(tuning.layers.pickable, "pickable");
    layers.ground = Mask(tuning.layers.ground, "ground");
    layers.item = Mask(tuning.layers.item, "item");
    layers.blocking = Mask(tuning.layers.blocking, "blocking");
    engine::GameObject& rig = parts.Node("DigTools", camera, Vec3(0.0f));
    // Both tools are handed this one object, so it is made before either, and after its masks are
    // filled.
    t.info = &rig.AddComponent<DigToolInfo>(layers, wiring.energy, wiring.terrain);

    const auto wood = Lit(0x8a5a32, 0.05f, 0.25f);
    const auto steel = Lit(0x6f757d, 0.7f, 0.8f);
    // The blade's sheet: dark blued steel, so its bright rim and the dirt on it stand out.
    const auto bladeSteel = Lit(0x3d434c, 0.8f, 0.85f);
    const auto dark = Lit(0x1e1e22, 0.2f, 0.4f);
    const auto dirt = Lit(0x5a4030, 0.02f, 0.1f);
    const auto yellow = Lit(0xd69a18, 0.3f, 0.5f);

    // Dust the tools raise when the scene has no particle manager of its own.
    engine::GameObject& shovelDust = scene.CreateObject("ShovelDust");
    // Neither dust emitter has a parent, so unlike the models they do not ride along with the
    // camera.
    t.shovelDust = &shovelDust.AddComponent<engine::ParticleSystem>(engine::particles::Dust());
    engine::GameObject& drillDust = scene.CreateObject("DrillDust");
    t.drillDust = &drillDust.AddComponent<engine::ParticleSystem>(engine::particles::DrillDust());

    // The shovel: its object is the dig's eye at the camera; the model hangs low and right.
    {
        engine::GameObject& eye = parts.Node("Shovel", camera, Vec3(0.0f));
        engine::GameObject& model =
            parts.Node("ShovelModel", eye.transform(), {0.17f, -0.27f, 0.30f});
        const ShovelPose rest = ShovelRestPose();
        // The animator goes on the model and the clip's track is named "Swing", so this node must
        // keep that name and stay directly under the model. Starting in ShovelRestPose means the
        // first key does not make it jump.
        engine::GameObject& swing =
            parts.Node("Swing", model.transform(), rest.position, rest.euler);
        engine::Transform& s = swing.transform();
        parts.Piece("Shaft", s, engine::ProceduralMesh::Cylinder(0.022f, 0.95f, 12), wood,
                    {0.0f, 0.0f, 0.30f}, ALONG_Z);
        parts.Piece("GripBar", s, engine::ProceduralMesh::Cylinder(0.016f, 0.10f, 10), dark,
                    {0.0f, 0.0f, -0.24f}, {0.0f, 0.0f, 90.0f});
        parts.Piece("GripLeft", s, engine::ProceduralMesh::Box({0.014f, 0.018f, 0.08f}), wood,
                    {-0.045f, 0.0f, -0.20f});
        parts.Piece("GripRight", s, engine::ProceduralMesh::Box({0.014f, 0.018f, 0.08f}), wood,
                    {0.045f, 0.0f, -0.20f});
        parts.Piece("Collar", s, engine::ProceduralMesh::Cylinder(0.03f, 0.10f, 12), steel,
                    {0.0f, 0.0f, 0.79f}, ALONG_Z);
        // The blade tips up from the shaft so the player sees into its scoop.
        t.blade = &parts.Piece("Blade", s, MakeSpadeBlade(0.26f, 0.34f, 0.012f), bladeSteel,
                               {0.0f, 0.0f, 0.83f}, {-24.0f, 0.0f, 0.0f});
        // Hangs under the blade, so the soil follows the swing and the blade's 24-degree tilt. The
        // sheet's top at its middle is 0.006 + 0.02 * 0.26, about 0.011 high; the main lump,
        // centred at 0.022 and reaching 0.035 down, therefore sinks into the metal and shows as a
        // mound.
        engine::GameObject& soil = parts.Node("Dirt", t.blade->transform(), {0.0f, 0.022f, 0.15f});
        const auto lump = engine::ProceduralMesh::Sphere(1.0f, 10, 7);
        parts.Piece("Lump", soil.transform(), lump, dirt, {0.0f, 0.0f, 0.0f}, Vec3(0.0f),
                    {0.09f, 0.035f, 0.10f});
        parts.Piece("Lump", soil.transform(), lump, dirt, {0.045f, 0.012f, 0.05f},
                    {0.0f, 30.0f, 0.0f}, {0.05f, 0.03f, 0.06f});
        parts.Piece("Lump", soil.transform(), lump, dirt, {-0.05f, 0.01f, -0.04f},
                    {0.0f, -20.0f, 0.0f}, {0.05f, 0.025f, 0.05f});
        soil.SetActive(false);
        t.shovelSwing = &swing;
        t.shovelDirt = &soil;

        t.shovelAnimator =
            &model.AddComponent<engine::Animator>(MakeShovelController(tuning.swing));
        t.shovel = &eye.AddComponent<ShovelScript>(tuning.shovel);
        t.shovel->m_toolInfo = t.info;
        t.shovel->m_modelObject = &model;
        t.shovel->m_animator = t.shovelAnimator;
        t.shovel->m_fallbackDust = t.shovelDust;
        t.shovelContainer = &model.AddComponent<ShovelContainerScript>();
        t.shovelContainer->m_shovelScript = t.shovel;
        t.shovelContainer->m_animator = t.shovelAnimator;
        t.shovelContainer->m_combinedDiggingSpeedScaling = tuning.swing.combinedSpeed;
        t.shovelContainer->m_dirt = &soil;
        // A kick already on the camera is reused with the settings it has; kickDegrees and
        // kickSeconds from the tuning apply only when a new one is added here.
        CameraKick* kick = camera.gameObject().GetComponent<CameraKick>();
        if (kick == nullptr) {
            kick = &camera.gameObject().AddComponent<CameraKick>(
                CameraKickSettings{tuning.swing.kickDegrees, tuning.swing.kickSeconds});
        }
        t.shovelContainer->m_cameraKick = kick;
        t.cameraKick = kick;
        t.digBehaviour = &model.AddComponent<DigBehaviour>();
        t.digBehaviour->m_shovelScript = t.shovel;
        t.digBehaviour->m_animator = t.shovelAnimator;
    }

    // The drill, put away until the swap upgrade.
    {
        engine::GameObject& eye = parts.Node("Drill", camera, Vec3(0.0f));
        // The offset and the turn together point the bit inwards. Its tip lies 0.18 + 0.30 = 0.48
        // ahead of the model; the yaw of -9 degrees carries it about 0.075 left, from 0.10 to
        // 0.025 right of the view's middle, and the pitch of -3 degrees lifts it about 0.025.
        engine::GameObject& model =
            parts.Node("DrillModel", eye.transform(), {0.10f, -0.13f, 0.66f}, {-3.0f, -9.0f, 0.0f});
        // The drill clip shakes "Body" and turns "Body/Bit", so both names and their nesting are
        // fixed. The other pieces hang on Body: they shake with it but do not spin.
        engine::GameObject& body = parts.Node("Body", model.transform(), Vec3(0.0f));
        engine::Transform& b = body.transform();
        parts.Piece("Housing", b, engine::ProceduralMesh::Cylinder(0.045f, 0.24f, 16), yellow,
                    Vec3(0.0f), ALONG_Z);
        parts.Piece("Motor", b, engine::ProceduralMesh::Cylinder(0.042f, 0.05f, 16), dark,
                    {0.0f, 0.0f, -0.14f}, ALONG_Z);
        parts.Piece("Handle", b, engine::ProceduralMesh::Box({0.045f, 0.16f, 0.06f}), dark,
                    {0.0f, -0.11f, -0.05f}, {-15.0f, 0.0f, 0.0f});
        parts.Piece("Battery", b, engine::ProceduralMesh::Box({0.085f, 0.05f, 0.11f}), dark,
                    {0.0f, -0.20f, -0.07f});
        parts.Piece("Chuck", b, engine::ProceduralMesh::Cylinder(0.03f, 0.06f, 12), dark,
                    {0.0f, 0.0f, 0.15f}, ALONG_Z);
        // A pivot at the bit's base. MakeTwistedBit centres its mesh on the z axis, starting at z
        // = 0, so turning this node about z spins the flutes in place.
        engine::GameObject& bit = parts.Node("Bit", b, {0.0f, 0.0f, 0.18f});
        parts.Piece("Flutes", bit.transform(), MakeTwistedBit(0.032f, 0.30f), steel, Vec3(0.0f));
        t.drillBit = &bit;

        t.drillAnimator =
            &model.AddComponent<engine::Animator>(MakeDrillController(tuning.drillLook));
        t.drill = &eye.AddComponent<DrillScript>(tuning.drill, tuning.drillInterval);
        t.drill->m_toolInfo = t.info;
        t.drill->m_modelObject = &model;
        t.drill->m_animator = t.drillAnimator;
        t.drill->m_hitParticle = t.drillDust;
        // Done after the wiring above, so the model and animator are already set when the drill is
        // put away. It must agree with m_currentTool below, which names the shovel.
        t.drill->SetToolEnabled(false);
    }

    engine::GameObject& managerObject = scene.CreateObject("DigToolManager");
    t.powerups = &managerObject.AddComponent<PowerupLibrary>(tuning);
    t.manager = &managerObject.AddComponent<DigToolManager>();
    t.manager->m_shovel = t.shovel;
    t.manager->m_drill = t.drill;
    t.manager->m_currentTool = t.shovel;
    t.manager->m_shovelMesh = t.blade;
    t.manager->m_powerupPopup = wiring.powerupPopup;

    if (wiring.devKey) {
        engine::GameObject& key = parts.Node("DevDigKey", camera, Vec3(0.0f));
        t.devKey = &key.AddComponent<DigControlScript>(tuning.devKey);
        // Brush and texture come from the shovel's tuning, not from the manager's current tool, so
        // swapping to the drill does not change them.
        t.devKey->brush = tuning.shovel.m_brush;
        t.devKey->textureIndex = tuning.shovel.m_textureIndex;
        t.devKey->m_layers = layers.ground | layers.blocking;
        t.devKey->m_itemLayer = layers.item;
        t.devKey->m_terrain = wiring.terrain;
    }
    return t;
}

} // namespace game
