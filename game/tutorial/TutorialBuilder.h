#pragma once
// Builds the tutorial on a canvas for the scene builder: the manager (on its own object in
// the scene), the tutorial panel with the look and move hints and the instruction box at
// the top, the arrow, and the off-screen markers on the digging spot, the selling table
// and the upgrade table. Every instruction is a localisation term (TutorialTerms()).
//
//   TutorialParts tutorial = BuildTutorial(scene, hud.root.transform(),
//       {.camera = playerCamera, .digTarget = &digSpot, .sell = &sellTable,
//        .upgrade = &upgradeTable, .movement = &movement, .uiManager = &ui});
//
// The builder sets uiManager->panelTutor (so a language change reaches the panel). Build
// it after the HUD so that it draws over it.
#include "game/tutorial/TutorHints.h"
#include "game/tutorial/TutorManager.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Scene;
class Transform;
} // namespace engine
namespace engine::ui {
class OffscreenMarker;
}

namespace game {

class CharacterMovement;
class IndicatorScript;
class PanelTutorial;
class TutorPopupGate;
class UIManager;

struct TutorialInputs {
    engine::Camera* camera = nullptr; // the player's; the arrow and markers project through it
    engine::Transform* digTarget = nullptr;
    engine::Transform* sell = nullptr;
    engine::Transform* upgrade = nullptr;
    CharacterMovement* movement = nullptr; // null: the player manager's
    UIManager* uiManager = nullptr;
    TutorManager::IRateControl* rate = nullptr; // the store-rating offer; null until it exists
    bool energyTutorAtStart = false;            // m_isEnergyTutor
    float boxWidth = 600.0f;                    // canvas units
    float boxHeight = 130.0f;                   // canvas units
    float boxTop = 250.0f;                      // canvas units from the top edge to the box
    float arrowSize = 96.0f;                    // canvas units
    TutorHintsSettings hints{};
};

struct TutorialParts {
    engine::GameObject& root; // full-screen; carries the panel
    TutorManager& manager;
    PanelTutorial& panel;
    IndicatorScript& indicator;
    TutorPopupGate& gate;                   // hides the tutorial's layer while a popup is open
    engine::ui::OffscreenMarker* digMarker; // null without its target
    engine::ui::OffscreenMarker* sellMarker;
    engine::ui::OffscreenMarker* upgradeMarker;
};

// The instruction terms by index; index 0 is never shown by either chain and is empty.
[[nodiscard]] std::vector<std::string> TutorialTerms();

TutorialParts BuildTutorial(engine::Scene& scene, engine::Transform& canvas,
                            const TutorialInputs& inputs);

} // namespace game
