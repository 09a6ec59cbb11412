#pragma once
// Builds the gameplay HUD on a canvas for a portrait phone (laid out on the 720 x 1280
// reference): the joystick's touch area bottom left; the big dig button bottom right with
// jump, auto-dig, jetpack, dynamite and lamp around it within a thumb's reach; money and
// bag load at the top left, the health and battery bars under them, save and settings at
// the top right; the notice slots top centre; a full-screen overlay for damage and low
// health behind the controls. Every word on it is a localisation term.
//
//   HudTuningResult tuning = LoadHudTuning("data/tuning/hud.json");   // or stop with .error
//   HudParts hud = BuildHud(canvas.transform(), *tuning.settings);
//   uiManager.panelGameplay = &hud.panel;
//   uiManager.notifies = hud.notices.objects;
//   uiManager.txtNotifies = hud.notices.labels;
//   movement.m_joyStick = &hud.joystick;
//
// The battery bar's colour controller comes with the player (PlayerBuilder puts it on
// panel.fillEnergy); the panel finds it there. The panel's links to other subsystems
// (the popups, the item actions, the movement when
// it is not the scene's) are left for the scene builder. Its buttons are wired on the
// panel's first frame and reach the dig tools, the game manager and the persister through
// their instances.
#include "engine/core/Math.h"
#include "game/ui/ShellBuilder.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace engine::ui {
class Joystick;
}

namespace game {

class PanelGP;

struct HudSettings {
    float margin = 24.0f;        // canvas units from the screen edges to the read-outs
    float digSize = 250.0f;      // canvas units across the main dig button
    float jumpSize = 164.0f;     // canvas units
    float toggleSize = 140.0f;   // jetpack and auto-dig, canvas units
    float itemSize = 118.0f;     // lamp and dynamite, canvas units
    float topButtonSize = 88.0f; // save and settings, canvas units
    bool secondDigButton = true; // a smaller dig button on the left, above the joystick
    NotifySlotSettings notices{.size = {470.0f, 64.0f}};
};

struct HudParts {
    engine::GameObject& root; // full-screen; carries the panel
    PanelGP& panel;
    engine::ui::Joystick& joystick;
    NotifySlots notices;
};

// `canvas` is the canvas's transform (or any full-screen element).
HudParts BuildHud(engine::Transform& canvas, const HudSettings& settings = {});

} // namespace game
