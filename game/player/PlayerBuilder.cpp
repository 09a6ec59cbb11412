/*
 * Assembles the first-person player and its two popups from tuning values and scene inputs.
 * BuildPlayer creates a chain of objects, body, then head, then camera, adds the components and
 * connects them by raw pointers. BuildPlayerPopups takes the PlayerObjects that the first call
 * returned, because the popups act on that player's health and battery, so it must run second. It
 * then registers the popups with the UI manager and the HUD when these are given.
 */
#include "game/player/PlayerBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/player/CameraShake.h"
#include "game/player/CharacterMovement.h"
#include "game/player/EnergyScript.h"
#include "game/player/HeadBob.h"
#include "game/player/HealthScript.h"
#include "game/player/JetpackScript.h"
#include "game/player/PlayerTuning.h"
#include "game/player/PopupBattery.h"
#include "game/player/PopupDeath.h"
#include "game/player/SensitivityScript.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/EnergyFillController.h"
#include "game/ui/LocalizedLabel.h"
#include "game/ui/PanelGP.h"
#include "game/ui/ShellBuilder.h"
#include "game/ui/UIManager.h"

#include <string>

namespace game {

namespace {

namespace ui = engine::ui;

constexpr const char* PLAYER_TAG = "Player";
constexpr const char* CAMERA_TAG = "MainCamera";
// The flame sits low in front of the body, so looking down shows it under the player.
constexpr engine::Vec3 EXHAUST_OFFSET{0.0f, -0.9f, 0.25f}; // metres from the head

// The steady number of particles is rate times lifetime: 200 per second living 0.5 s keeps 100
// alive. Tuning that goes beyond maxParticles reaches the cap and gains no denser flame.
engine::ParticleSettings Flame(const ExhaustSettings& e) {
    engine::ParticleSettings s;
    s.looping = true;
    s.duration = 1.0f;
    s.rateOverTime = e.rate;
    s.startLifetime = e.lifetime;
    s.startSpeed = e.speed;
    s.startSize = e.size;
    s.sizeOverLifetime = {1.0f, 0.3f}; // the flame narrows as it cools
    s.startColorA = e.colorA;
    s.startColorB = e.colorB;
    s.endColor = {0.6f, 0.25f, 0.1f, 1.0f};
    s.fadeOut = 0.5f;
    s.shape = engine::ParticleShape::CONE;
    s.shapeAngle = 12.0f;
    s.shapeRadius = 0.06f;
    s.blend = engine::ParticleBlend::ADDITIVE;
    s.sprite = engine::ParticleSprite::SOFT_DOT;
    s.lit = false;
    s.twinkle = 0.3f;
    s.maxParticles = 120;
    return s;
}

ui::Text& Localised(ui::Text& text, const char* term) {
    text.gameObject().AddComponent<LocalizedLabel>(term);
    return text;
}

// Makes a button of fixed size at an offset from the bottom of the parent. Offsets in one popup
// must differ by more than the height of 110: the pairs below are 130 apart, which leaves a gap of
// 20. A null term leaves the label without a translation, for a caller that takes it through
// `label` and has it filled at run time.
ButtonEffectLogic& Button(engine::Transform& parent, const char* name, const char* term,
                          engine::Vec2 at, engine::Color color, ui::Text** label = nullptr) {
    auto parts = ui::CreateButton<ButtonEffectLogic>(
        parent, name, ui::RectSettings::At(ui::Anchor::BOTTOM, at, {460.0f, 110.0f}),
        {.color = color, .fontSize = 38.0f});
    if (term != nullptr) {
        Localised(parts.label, term);
    }
    if (label != nullptr) {
        *label = &parts.label;
    }
    return parts.button;
}

} // namespace

PlayerObjects BuildPlayer(engine::Scene& scene, const PlayerTuning& tuning,
                          const PlayerBuildInputs& inputs) {
    PlayerObjects made;
    engine::GameObject& player = scene.CreateObject("Player");
    player.tag = PLAYER_TAG;
    // A negative result means that no such layer is defined, and the object keeps its default one.
    // The layer matters to volumes such as DamageDealer, which ignore objects outside their mask.
    if (const int layer = engine::LayerMask::NameToLayer("Player"); layer >= 0) {
        player.layer = layer;
    }
    player.transform().SetPosition(inputs.spawn);
    player.transform().SetLocalEulerAngles({0.0f, inputs.spawnYaw, 0.0f});
    made.player = &player;

    engine::CharacterControllerSettings body;
    body.radius = tuning.body.radius;
    body.height = tuning.body.height;
    // Half the height lifts the capsule so that its bottom sits at the object's origin: a height
    // of 1.8 puts the centre at 0.9. The spawn point and the camera height are therefore measured
    // from the feet.
    body.center = {0.0f, tuning.body.height * 0.5f, 0.0f};
    body.stepOffset = tuning.body.stepOffset;
    body.slopeLimit = tuning.body.slopeLimit;
    made.controller = &player.AddComponent<engine::CharacterController>(body);
    made.health = &player.AddComponent<HealthScript>(tuning.health);
    made.energy = &player.AddComponent<EnergyScript>(tuning.energy);
    made.movement = &player.AddComponent<CharacterMovement>(tuning.movement);
    // Both components hold their own copy of the movement settings, so a later change to the
    // movement's jetpack values does not reach this one.
    made.jetpack = &player.AddComponent<JetpackScript>(tuning.movement);
    made.sensitivity = &player.AddComponent<SensitivityScript>();
    made.sensitivity->m_movement = made.movement;
    made.sensitivity->m_lookSpeedScale = tuning.lookSpeedScale;

    engine::GameObject& head = scene.CreateObject("Head", &player.transform());
    head.transform().SetLocalPosition({0.0f, tuning.body.cameraHeight, 0.0f});
    made.head = &head.transform();
    made.headBob = &head.AddComponent<HeadBob>(tuning.headBob);
    // HeadBob does nothing while either of these two pointers is null.
    made.headBob->m_movement = made.movement;
    made.headBob->m_controller = made.controller;

    engine::GameObject& camera = scene.CreateObject("Main Camera", &head.transform());
    camera.tag = CAMERA_TAG;
    made.camera = &camera.transform();
    made.cameraComponent = &camera.AddComponent<engine::Camera>();
    made.landingShake = &camera.AddComponent<CameraShake>(tuning.landingShake);

    // The flame hangs from the head and not from the camera, so it follows the body's yaw and the
    // bob but does not tilt with the pitch.
    engine::GameObject& flame = scene.CreateObject("JetpackFlame", &head.transform());
    flame.transform().SetLocalPosition(EXHAUST_OFFSET);
    flame.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f}); // the cone's +z points down
    made.exhaust = &flame.AddComponent<engine::ParticleSystem>(Flame(tuning.exhaust));

    CharacterMovement& m = *made.movement;
    m.m_health = made.health;
    m.m_energy = made.energy;
    m.m_camera = made.camera;
    // Yaw turns the whole body, which is why the spawn yaw was set on this same transform, while
    // pitch stays on the camera.
    m.m_orientation = &player.transform();
    m.m_joyStick = inputs.joystick;
    m.m_exhaust = made.exhaust;
    m.m_landingShake = made.landingShake;

    // Without a bar the battery's m_fillController stays null, which EnergyScript checks before it
    // sets the colour.
    if (inputs.batteryBar != nullptr) {
        made.batteryBar = &inputs.batteryBar->gameObject().AddComponent<EnergyFillController>(
            inputs.batteryBar, tuning.batteryBar);
        made.energy->m_fillController = made.batteryBar;
    }
    return made;
}

PlayerPopups BuildPlayerPopups(engine::Transform& canvasRoot, const PlayerObjects& player,
                               const PlayerPopupInputs& inputs) {
    PlayerPopups made;
    {
        PopupFrameSettings look;
        look.body = ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {620.0f, 640.0f});
        // A placeholder: the title's term is attached just below through frame.title, which is
        // dereferenced and so must exist.
        look.title = " ";
        look.closeButton = false; // death has two ways out, both respawn
        PopupFrame frame = CreatePopupFrame(canvasRoot, "PopupDeath", look);
        Localised(*frame.title, "player_death_title");
        engine::Transform& body = frame.body.transform();
        ui::TextSettings bagLook;
        bagLook.fontSize = 72.0f;
        bagLook.weight = ui::FontWeight::BOLD;
        ui::Text& bag = ui::CreateText(
            body, "Bag", ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 70.0f}, {500.0f, 110.0f}),
            bagLook);
        ButtonEffectLogic& retrieve =
            Button(body, "Retrieve", "player_keep_ores", {0.0f, 170.0f}, ui::palette::GREEN);
        ButtonEffectLogic& respawn =
            Button(body, "Respawn", "player_respawn", {0.0f, 40.0f}, ui::palette::BLUE);
        // Filled by position, with respawn before retrieve although they are created the other way
        // round. Swapping the two would still compile and exchange what the buttons do.
        PopupDeathParts parts{frame.Parts(), &respawn, &retrieve, &bag};
        made.death = &frame.root.AddComponent<PopupDeath>(parts);
        made.death->m_health = player.health;
        made.death->m_energy = player.energy;
        // Hidden only after its component and pointers are in place; the popup is reached later
        // through the pointer registered at the end.
        frame.root.SetActive(false);
    }
    {
        PopupFrameSettings look;
        look.body = ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {620.0f, 560.0f});
        look.title = " ";
        PopupFrame frame = CreatePopupFrame(canvasRoot, "PopupBattery", look);
        Localised(*frame.title, "player_battery_title");
        engine::Transform& body = frame.body.transform();
        ButtonEffectLogic& free =
            Button(body, "WatchVideo", "player_battery_video", {0.0f, 190.0f}, ui::palette::GREEN);
        ui::Text* price = nullptr;
        // The price comes from the shop and not from a translation, so the term is null. Button
        // must run before the parts are filled, since it is what sets `price`.
        ButtonEffectLogic& paid =
            Button(body, "Buy", nullptr, {0.0f, 60.0f}, ui::palette::ORANGE, &price);
        PopupBatteryParts parts{frame.Parts(), &free, &paid, price};
        made.battery = &frame.root.AddComponent<PopupBattery>(parts);
        made.battery->m_energy = player.energy;
        made.battery->m_batteryItem = inputs.batteryShop;
        frame.root.SetActive(false);
    }
    // Both registrations are optional: without a UI manager or a HUD the popups are still built,
    // and the caller reaches them through the returned struct.
    if (inputs.ui != nullptr) {
        inputs.ui->popupDeath = made.death;
    }
    if (inputs.hud != nullptr) {
        inputs.hud->m_popupBatteryFill = made.battery;
    }
    return made;
}

} // namespace game
