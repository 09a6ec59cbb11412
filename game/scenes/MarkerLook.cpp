#include "game/scenes/MarkerLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/PropKit.h"
#include "game/scenes/SurfaceLooks.h"

#include <cmath>
#include <memory>

namespace game {

namespace {

constexpr int RING_SEGMENTS = 20;
constexpr float RING_WIDTH = 0.16f;  // metres
constexpr float RING_HEIGHT = 0.06f; // metres above the ground it stands
// Metres between the ring and the sign's post: far enough that from the start the line to
// the board passes beside the tool stall rather than through it.
constexpr float SIGN_SIDE_GAP = 1.6f;
constexpr float BOARD_CENTRE = 1.75f; // metres up (PropKit's sign board)
constexpr float BOARD_FACE = -0.145f; // metres along the sign's z to the board's face

std::shared_ptr<engine::Material> Glow(std::uint32_t rgb, float glow) {
    auto m = std::make_shared<engine::Material>();
    m->shader = engine::ShaderKind::UNLIT;
    m->color = engine::Srgb(rgb);
    // Bright enough to read at dusk and in the shaft mouth's shade.
    m->emission = engine::Vec3(engine::Srgb(rgb)) * glow;
    return m;
}

// Every piece is flat on the ground or on the board, or glows: none casts a shadow.
void Part(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
          std::shared_ptr<engine::Material> material, const engine::Vec3& at,
          const engine::Vec3& euler = engine::Vec3(0.0f),
          const engine::Vec3& scale = engine::Vec3(1.0f)) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material)).castShadows = false;
}

} // namespace

void AddMarkerLook(engine::GameObject& marker, float radius, float signTurn) {
    static const auto orange = Glow(0xff8a1e, 0.45f);
    static const auto white = Glow(0xf4efe4, 0.2f);
    // The ring: short bars round a circle, one mesh and one material, so one draw.
    const float chord = 2.0f * radius * std::sin(glm::pi<float>() / RING_SEGMENTS) + 0.02f;
    const auto bar = engine::ProceduralMesh::Box({chord, RING_HEIGHT, RING_WIDTH});
    for (int i = 0; i < RING_SEGMENTS; ++i) {
        const float a = 2.0f * glm::pi<float>() * static_cast<float>(i) / RING_SEGMENTS;
        Part(marker, "Ring", bar, orange,
             {radius * std::sin(a), 0.5f * RING_HEIGHT, radius * std::cos(a)},
             {0.0f, glm::degrees(a) + 90.0f, 0.0f});
    }
    // A pale disc inside, so the spot itself stands out from the grass.
    Part(marker, "Spot", engine::ProceduralMesh::Cylinder(radius - 0.5f * RING_WIDTH, 0.02f, 24),
         white, {0.0f, 0.01f, 0.0f});

    // The sign to the left of the ring as seen from where the player starts.
    engine::GameObject& signRoot = marker.scene().CreateObject("Sign", &marker.transform());
    signRoot.transform().SetLocalEulerAngles({0.0f, signTurn, 0.0f});
    const engine::PropKit& kit = LevelPropKit();
    engine::GameObject& sign =
        engine::AddSignPost(marker.scene(), kit, engine::Vec3(0.0f), 0.0f, &signRoot.transform());
    sign.transform().SetLocalPosition({-(radius + SIGN_SIDE_GAP), 0.0f, 0.0f});
    sign.transform().SetLocalEulerAngles(engine::Vec3(0.0f));
    // A white board with an orange shovel on it, blade down; every piece the kit's unit box.
    const float face = BOARD_FACE - 0.005f;
    Part(sign, "Face", kit.box, white, {0.0f, BOARD_CENTRE, face}, engine::Vec3(0.0f),
         {1.05f, 0.66f, 0.01f});
    const float icon = face - 0.01f;
    const engine::Vec3 tilt{0.0f, 0.0f, -35.0f};
    Part(sign, "ShovelHandle", kit.box, orange, {0.0f, BOARD_CENTRE + 0.06f, icon}, tilt,
         {0.07f, 0.34f, 0.01f});
    Part(sign, "ShovelGrip", kit.box, orange, {0.11f, BOARD_CENTRE + 0.22f, icon}, tilt,
         {0.2f, 0.06f, 0.01f});
    Part(sign, "ShovelBlade", kit.box, orange, {-0.13f, BOARD_CENTRE - 0.17f, icon}, tilt,
         {0.2f, 0.24f, 0.01f});
}

} // namespace game
