/*
 * Assembles the mine's caves from the cave data, the layout's named boxes and the links to player
 * and HUD. BuildCaves first makes the shared pieces (detector, popup, chambers, manager), then
 * goes through the data's caves, matches each to its box by name and gives it a chamber, a chest
 * and a marker. The popup has to exist before the chests, since each cave chest is handed a
 * pointer to it. ChestPosition sets the floor height for chests and markers alike. The carving
 * itself is left to CaveChambers, which only receives the boxes here.
 */
#include "game/caves/CaveBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UiBuilder.h"
#include "game/caves/CaveChestManager.h"
#include "game/caves/CaveDetector.h"
#include "game/caves/CaveLooks.h"
#include "game/caves/ChestEnd.h"
#include "game/caves/ChestNormal.h"
#include "game/caves/DigPos.h"
#include "game/caves/ItemReward.h"
#include "game/caves/PopupReward.h"
#include "game/economy/TriggerInteract.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/LocalizedLabel.h"
#include "game/ui/ShellBuilder.h"
#include "game/ui/UIManager.h"

namespace game {

namespace ui = engine::ui;

namespace {

// Used by ChestPosition, and through it by MarkerPosition, so changing it moves chests and markers
// together.
constexpr float FLOOR_LIFT = 0.45f;   // metres: the carved floor rises off the box's bottom
constexpr float MARKER_RADIUS = 0.5f; // metres
// Metres above the floor: about where the player's body is when standing there, so a player
// in the cave reads it as level.
constexpr float MARKER_HEIGHT = 1.0f;
constexpr float OPENING_HEIGHT = 1.0f;          // metres above the chest's base
const engine::Vec3 ZONE_SIZE{6.0f, 4.0f, 6.0f}; // metres, round the chest

// A negative number means the project has no layer of that name; the fallback then keeps the
// object on a valid layer.
int LayerOr(const char* name, int fallback) {
    const int layer = engine::LayerMask::NameToLayer(name);
    return layer >= 0 ? layer : fallback;
}

// Kind must have the animator, clip, m_body and m_zone members set below, and must be usable as
// the zone's interactable.
template <typename Kind>
Kind& MakeChest(engine::Scene& scene, const std::string& name, const engine::Vec3& at,
                float yawDegrees, bool golden) {
    engine::GameObject& root = scene.CreateObject(name);
    root.layer = LayerOr("Trigger", 0);
    root.transform().SetPosition(at);
    root.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
    // Raised 1 m, the 4 m high zone reaches from 1 m below the chest's base to 3 m above it.
    root.AddComponent<engine::BoxCollider>(ZONE_SIZE, engine::Vec3{0.0f, 1.0f, 0.0f})
        .SetTrigger(true);
    // The solid part is a child because an object has one layer: the root's zone sits on Trigger
    // while the body sits on Blocking. Its box is raised by half its height so that its underside
    // rests on the chest's base.
    engine::GameObject& body = scene.CreateObject("Body", &root.transform());
    body.layer = LayerOr("Blocking", 0);
    auto& solid =
        body.AddComponent<engine::BoxCollider>(engine::Vec3{CHEST_WIDTH, CHEST_HEIGHT, CHEST_DEPTH},
                                               engine::Vec3{0.0f, CHEST_HEIGHT * 0.5f, 0.0f});
    AddChestLook(root, golden);
    auto& animator = root.AddComponent<engine::Animator>(MakeChestController());
    Kind& chest = root.AddComponent<Kind>();
    chest.animator = &animator;
    // Has to name a state of the controller given to the animator above.
    chest.clip = CHEST_OPEN_STATE;
    chest.m_body = &solid;
    chest.m_zone = &root.AddComponent<TriggerInteract>();
    // Links zone and chest both ways: the chest can reach its zone, and the zone knows which chest
    // to act on.
    chest.m_zone->m_interactable = &chest;
    // As a child of the root, the opening turns and moves with the chest.
    engine::GameObject& opening = scene.CreateObject("DigPos", &root.transform());
    opening.transform().SetLocalPosition({0.0f, OPENING_HEIGHT, 0.0f});
    root.AddComponent<DigPos>().m_digPos = &opening.transform();
    return chest;
}

// Cave and end markers differ only in name, place and tag, so the tag is what tells them apart.
void MakeMarker(engine::Scene& scene, const std::string& name, const engine::Vec3& at,
                const char* tag) {
    engine::GameObject& marker = scene.CreateObject(name);
    marker.layer = LayerOr("Marker", 0);
    marker.tag = tag;
    marker.transform().SetPosition(at);
    marker.AddComponent<engine::SphereCollider>(MARKER_RADIUS).SetTrigger(true);
}

// Builds one popup for all the cave chests to share, with its rows and button already linked.
PopupReward& BuildRewardPopup(engine::Transform& canvas) {
    PopupFrameSettings frame;
    frame.title = "chest_reward_title";
    frame.body = ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {600.0f, 640.0f});
    PopupFrame f = CreatePopupFrame(canvas, "PopupReward", frame);
    // The frame can come without a title, so the label is added only when there is one.
    if (f.title != nullptr) {
        f.title->gameObject().AddComponent<LocalizedLabel>("chest_reward_title");
    }
    auto& popup = f.root.AddComponent<PopupReward>(f.Parts());
    // One row for each reward line the data allows. Rows step down by 120 and are 100 high,
    // leaving a gap of 20: row 0 is at y = 130, row 1 at 10, row 2 at -110. They are pushed from
    // the top down, so index 0 of itemRewards is the top row.
    for (int i = 0; i < static_cast<int>(CaveData::MAX_REWARD_LINES); ++i) {
        const float y = 130.0f - 120.0f * static_cast<float>(i);
        engine::GameObject& row = ui::CreateElement(
            f.body.transform(), "Reward" + std::to_string(i),
            ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, y}, {420.0f, 100.0f}));
        auto& item = row.AddComponent<ItemReward>();
        item.icon =
            &ui::CreateImage(row.transform(), "Icon",
                             ui::RectSettings::At(ui::Anchor::LEFT, {20.0f, 0.0f}, {80.0f, 80.0f}),
                             {.shape = ui::ImageShape::CIRCLE,
                              .outlineWidth = 4.0f,
                              .outlineColor = {0.2f, 0.14f, 0.06f, 1.0f}});
        ui::TextSettings amount;
        amount.fontSize = 56.0f;
        amount.horizontalAlign = ui::HorizontalAlign::LEFT;
        item.txtAmount = &ui::CreateText(
            row.transform(), "Amount",
            ui::RectSettings::At(ui::Anchor::LEFT, {130.0f, 0.0f}, {280.0f, 90.0f}), amount);
        popup.itemRewards.push_back(&item);
    }
    auto twice = ui::CreateButton<ButtonEffectLogic>(
        f.body.transform(), "Double",
        ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 40.0f}, {400.0f, 96.0f}),
        {.label = "chest_reward_double", .color = ui::palette::ORANGE});
    twice.label.gameObject().AddComponent<LocalizedLabel>("chest_reward_double");
    popup.m_doubleButton = &twice.button;
    // Hidden once everything is linked, so the popup stays off the screen until something
    // activates it.
    f.root.SetActive(false);
    return popup;
}

// The detector's display on the right, under the save and settings buttons: a dark plate with the
// cave icon, an arrow up and an arrow down, and the two closeness bars.
void BuildDetectorDisplay(engine::Transform& canvas, CaveDetector& d) {
    engine::GameObject& root = ui::CreateElement(
        canvas, "CaveDetector",
        ui::RectSettings::At(ui::Anchor::RIGHT, {-24.0f, 170.0f}, {150.0f, 210.0f}));
    d.m_bgObj = &root;
    // The plate is made before the icon, arrows and bars so that they are drawn over it.
    d.m_bg = &ui::CreateImage(root.transform(), "Bg", ui::RectSettings::Stretch(),
                              {.color = {0.08f, 0.09f, 0.12f, 0.8f},
                               .raycastTarget = false,
                               .shape = ui::ImageShape::ROUNDED_RECT,
                               .cornerRadius = 24.0f});
    d.m_main =
        &ui::CreateImage(root.transform(), "Cave",
                         ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 10.0f}, {70.0f, 70.0f}),
                         {.color = {0.55f, 0.42f, 0.30f, 1.0f},
                          .raycastTarget = false,
                          .shape = ui::ImageShape::CIRCLE,
                          .outlineWidth = 6.0f,
                          .outlineColor = {0.98f, 0.78f, 0.22f, 1.0f}});
    const ui::ImageSettings arrow{.color = {0.98f, 0.60f, 0.16f, 1.0f},
                                  .raycastTarget = false,
                                  .shape = ui::ImageShape::ROUNDED_RECT,
                                  .cornerRadius = 10.0f};
    d.m_top = &ui::CreateImage(
        root.transform(), "Above",
        ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -14.0f}, {90.0f, 28.0f}), arrow);
    d.m_bottom = &ui::CreateImage(
        root.transform(), "Below",
        ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, -46.0f}, {90.0f, 28.0f}), arrow);
    const ui::ImageSettings bar{.color = {0.22f, 0.74f, 0.36f, 1.0f},
                                .raycastTarget = false,
                                .shape = ui::ImageShape::ROUNDED_RECT,
                                .cornerRadius = 6.0f};
    // The bars' centres are at x = -30 and 30 for the first two; at 50 wide that leaves 10 between
    // them. The row is centred for two bars only, so another LIT_TIERS needs a new starting x.
    for (int k = 0; k < CaveDetector::LIT_TIERS; ++k) {
        d.m_tiers.push_back(&ui::CreateImage(
            root.transform(), "Bar" + std::to_string(k),
            ui::RectSettings::At(ui::Anchor::BOTTOM,
                                 {-30.0f + 60.0f * static_cast<float>(k), 18.0f}, {50.0f, 22.0f}),
            bar));
    }
}

} // namespace

// The offset's y goes along the world's z. With a box centred at y = -10 and 4 high, the bottom is
// at -12 and the chest stands at -11.55.
engine::Vec3 ChestPosition(const CaveBox& box, const engine::Vec2& offset) {
    return {box.center.x + offset.x, box.center.y - box.size.y * 0.5f + FLOOR_LIFT,
            box.center.z + offset.y};
}

// Ignores the chest's offset, so moving a chest aside leaves the marker in the middle. For the box
// centred at y = -10 and 4 high it is at -10.55.
engine::Vec3 MarkerPosition(const CaveBox& box) {
    return ChestPosition(box, {0.0f, 0.0f}) + engine::Vec3{0.0f, MARKER_HEIGHT, 0.0f};
}

// The returned pointers refer to components on objects created in the scene, and stay null for
// parts that were skipped.
CaveParts BuildCaves(engine::Scene& scene, const CaveData& data, const CaveWorld& w) {
    CaveParts out;
    // The detector's display first: the reward popup is drawn over it.
    if (w.player != nullptr) {
        engine::GameObject& probe = scene.CreateObject("CaveDetector", w.player);
        probe.layer = LayerOr("Detector", 0);
        probe.AddComponent<engine::SphereCollider>(data.detector.radius).SetTrigger(true);
        auto& detector = probe.AddComponent<CaveDetector>();
        detector.m_stateRanges = data.detector.stateRanges;
        detector.m_tierRanges = data.detector.tierRanges;
        // The same layer name MakeMarker uses; rename both together.
        detector.m_markerLayer = engine::LayerMask::NameToLayer("Marker");
        detector.m_cavesTagsOnly = true;
        detector.m_radar = w.radar;
        if (w.canvas != nullptr) {
            BuildDetectorDisplay(*w.canvas, detector);
        }
        out.detector = &detector;
    }
    if (w.canvas != nullptr) {
        out.popup = &BuildRewardPopup(*w.canvas);
        if (w.ui != nullptr) {
            w.ui->popupReward = out.popup;
        }
    }
    // Created with no boxes; the loop below and the end chest add them. CaveChambers::Start reads
    // the list, so it has to run after this function has filled it.
    auto& chambers = scene.CreateObject("CaveChambers").AddComponent<CaveChambers>();
    out.chambers = &chambers;
    auto& manager = scene.CreateObject("CaveChestManager").AddComponent<CaveChestManager>();
    manager.m_opening = data.opening;
    out.manager = &manager;

    for (const CaveSpot& spot : data.caves) {
        // The search does not stop at the first match, so if two boxes share a name the last one
        // is used.
        const NamedCaveBox* found = nullptr;
        for (const NamedCaveBox& b : w.caves) {
            if (b.name == spot.box) {
                found = &b;
            }
        }
        // A cave without a box gets no chamber, chest or marker, and the loop goes on. The message
        // is overwritten each time, so with several missing boxes it names the last.
        if (found == nullptr) {
            out.error = "the level has no cave box \"" + spot.box + "\"";
            continue;
        }
        chambers.m_boxes.push_back(found->box);
        auto& chest = MakeChest<ChestNormal>(scene, spot.box + "Chest",
                                             ChestPosition(found->box, spot.chestOffset),
                                             spot.chestYawDegrees, false);
        // With no rewards found under that name, the chest is still built but SetData is not
        // called for it.
        if (const ChestDataSO* rewards = data.FindChest(spot.rewards)) {
            rewards->SetData(chest.gameObject());
        }
        // Null when there is no canvas.
        chest.m_popup = out.popup;
        // Both lists grow together in the data's order, leaving out skipped caves, so an index
        // means the same chest in each.
        manager.m_chests.push_back(&chest);
        out.chests.push_back(&chest);
        MakeMarker(scene, spot.box + "Marker", MarkerPosition(found->box), CaveDetector::CAVE_TAG);
    }
    // The end chest's chamber is hollowed like the others, but the chest is the golden kind, faces
    // yaw 0, and is neither listed with the manager nor given the popup or rewards here.
    if (w.hasEndChest) {
        chambers.m_boxes.push_back(w.endChest);
        out.endChest = &MakeChest<ChestEnd>(scene, "EndChest",
                                            ChestPosition(w.endChest, {0.0f, 0.0f}), 0.0f, true);
        MakeMarker(scene, "EndMarker", MarkerPosition(w.endChest), CaveDetector::END_TAG);
    }

    return out;
}

} // namespace game
