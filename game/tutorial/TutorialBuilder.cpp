#include "game/tutorial/TutorialBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"
#include "game/tutorial/IndicatorScript.h"
#include "game/tutorial/PanelTutorial.h"
#include "game/tutorial/TutorPopupGate.h"
#include "game/ui/UIManager.h"

namespace game {

namespace ui = engine::ui;

namespace {

constexpr engine::Color ARROW_COLOR{0.98f, 0.60f, 0.16f, 1.0f};
constexpr float MARKER_LIFT = 1.6f; // metres above the target the marker aims at

ui::OffscreenMarker* MakeMarker(engine::Transform& parent, const char* name,
                                engine::Transform* target, engine::Camera* camera) {
    if (target == nullptr) {
        return nullptr;
    }
    ui::MarkerStyle style;
    style.settings.targetOffset = {0.0f, MARKER_LIFT, 0.0f};
    ui::OffscreenMarker& marker = ui::CreateOffscreenMarker(parent, name, style);
    marker.target = &target->gameObject();
    if (camera != nullptr) {
        marker.projection = [view = engine::Ref<engine::Camera>(camera)](const engine::Vec3& w) {
            const engine::Camera* c = view.Get();
            // Without its camera the marker reads the target as straight ahead.
            return c != nullptr ? c->WorldToViewportPoint(w) : engine::Vec3(0.5f, 0.5f, 1.0f);
        };
    }
    marker.gameObject().SetActive(false); // the manager switches it on when it sends the player
    return &marker;
}

} // namespace

std::vector<std::string> TutorialTerms() {
    return {
        "",                   // 0
        "tutor_look",         // 1: drag to look (under the look hint)
        "tutor_walk",         // 2: walk with the stick (under the move hint)
        "tutor_go_dig",       // 3: reach the digging spot
        "tutor_dig",          // 4: dig an ore loose
        "tutor_pickup",       // 5: pick it up
        "tutor_fill_bag",     // 6: three ores in the bag
        "tutor_go_sell",      // 7: reach the selling table
        "tutor_open_sell",    // 8: open it
        "tutor_sell",         // 9: sell (and the battery chain's opening line)
        "tutor_go_upgrade",   // 10: reach the upgrade table
        "tutor_open_upgrade", // 11: open it
        "tutor_refill",       // 12: refill the battery
    };
}

TutorialParts BuildTutorial(engine::Scene& scene, engine::Transform& canvas,
                            const TutorialInputs& in) {
    engine::GameObject& root =
        ui::CreateElement(canvas, "PanelTutorial", ui::RectSettings::Stretch());
    auto& rootGroup = root.AddComponent<ui::CanvasGroup>();
    rootGroup.blocksRaycasts = false; // the HUD under it keeps every touch
    rootGroup.interactable = false;
    auto& panel = root.AddComponent<PanelTutorial>();
    panel.m_keyTutors = TutorialTerms();
    // Everything the tutorial draws sits on one layer that steps aside for popups; the
    // root's own group stays free for whoever fades the whole tutorial (the cheat popup).
    engine::GameObject& layer =
        ui::CreateElement(root.transform(), "Layer", ui::RectSettings::Stretch());
    auto& layerGroup = layer.AddComponent<ui::CanvasGroup>();
    layerGroup.blocksRaycasts = false;
    layerGroup.interactable = false;
    auto& gate = layer.AddComponent<TutorPopupGate>();
    gate.m_layer = &layerGroup;

    // Markers under the hints and the box, so the words stay readable over them.
    ui::OffscreenMarker* dig = MakeMarker(layer.transform(), "MarkerDig", in.digTarget, in.camera);
    ui::OffscreenMarker* sell = MakeMarker(layer.transform(), "MarkerSell", in.sell, in.camera);
    ui::OffscreenMarker* upgrade =
        MakeMarker(layer.transform(), "MarkerUpgrade", in.upgrade, in.camera);

    panel.tutorRotate = &BuildLookHint(layer.transform(), in.hints);
    panel.tutorMove = &BuildMoveHint(layer.transform(), in.hints);
    panel.tutorRotate->gameObject().SetActive(false);
    panel.tutorMove->gameObject().SetActive(false);

    // The instruction box, under the top read-outs.
    ui::PanelSettings boxLook;
    boxLook.cornerRadius = 28.0f;
    boxLook.color = {0.10f, 0.12f, 0.17f, 0.88f};
    ui::PanelParts box = ui::CreatePanel(
        layer.transform(), "TutorBox",
        ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -in.boxTop}, {in.boxWidth, in.boxHeight}),
        boxLook);
    box.image.raycastTarget = false;
    ui::TextSettings words;
    words.fontSize = 38.0f;
    words.weight = ui::FontWeight::BOLD;
    words.bestFit = true;
    words.minFontSize = 22.0f;
    words.shadowColor = {0.0f, 0.0f, 0.0f, 0.5f};
    panel.txtContent =
        &ui::CreateText(box.image.transform(), "TxtContent",
                        ui::RectSettings::Stretch(24.0f, 12.0f, 24.0f, 12.0f), words);
    panel.m_boxGroup = box.group;
    box.image.gameObject().SetActive(false);

    // The arrow, free to roam the whole screen.
    engine::GameObject& area =
        ui::CreateElement(layer.transform(), "ArrowArea", ui::RectSettings::Stretch());
    engine::GameObject& arrow = ui::CreateElement(
        area.transform(), "Arrow",
        ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {in.arrowSize, in.arrowSize}));
    ui::ImageSettings look;
    look.color = ARROW_COLOR;
    look.texture = ui::ArrowTexture();
    look.raycastTarget = false;
    look.shadowColor = {0.0f, 0.0f, 0.0f, 0.45f};
    ui::Image& lookImage =
        ui::CreateImage(arrow.transform(), "Look", ui::RectSettings::Stretch(), look);
    lookImage.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f}); // points down at rest
    auto& indicator = arrow.AddComponent<IndicatorScript>();
    indicator.m_playerCam = in.camera;
    indicator.m_parentRect = area.GetComponent<ui::RectTransform>();
    indicator.m_look = &lookImage.gameObject();
    lookImage.gameObject().SetActive(false);

    engine::GameObject& managerObject = scene.CreateObject("TutorManager");
    auto& manager = managerObject.AddComponent<TutorManager>();
    manager.m_digTarget = in.digTarget;
    manager.m_sell = in.sell;
    manager.m_upgrade = in.upgrade;
    manager.m_digMarker = dig;
    manager.m_sellMarker = sell;
    manager.m_upgradeMarker = upgrade;
    manager.m_panel = &panel;
    manager.m_indicator = &indicator;
    manager.m_movement = in.movement;
    manager.m_rate = in.rate;
    manager.m_isEnergyTutor = in.energyTutorAtStart;

    panel.Show();
    if (in.uiManager != nullptr) {
        in.uiManager->panelTutor = &panel;
    }
    return {root, manager, panel, indicator, gate, dig, sell, upgrade};
}

} // namespace game
