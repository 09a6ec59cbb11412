#pragma once
// Makes the player's dig tools under the camera: the tool rig with the shared masks, the
// shovel and the drill (each at the camera, so their rays go where the player looks, with
// their first-person models below and to the right), their animators, the dust they raise
// without a particle manager, the tool manager with the power-up assets, and the
// development dig key. The drill starts put away; the shovel is the current tool.
//
// Call it once the layer table is active (the masks are looked up by name) and after the
// terrain exists. Everything is made in `scene`; the camera must outlive the tools.
#include "engine/core/Math.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Scene;
class Transform;
} // namespace engine
namespace engine::terrain {
class Terrain;
}

namespace game {

class CameraKick;
class DigBehaviour;
class DigControlScript;
class DigToolInfo;
class DigToolManager;
class DrillScript;
class EnergyScript;
class IPowerupPopup;
class PowerupLibrary;
class ShovelContainerScript;
class ShovelScript;
struct DiggingTuning;

struct DigToolWiring {
    engine::terrain::Terrain* terrain = nullptr; // receives the dig requests
    EnergyScript* energy = nullptr;              // null: the scene's battery when digging
    IPowerupPopup* powerupPopup = nullptr;       // the offer; null until it exists
    bool devKey = true;                          // the F key (keyboard builds)
};

struct DigTools {
    DigToolInfo* info = nullptr;
    ShovelScript* shovel = nullptr;
    DrillScript* drill = nullptr;
    DigToolManager* manager = nullptr;
    PowerupLibrary* powerups = nullptr;
    ShovelContainerScript* shovelContainer = nullptr;
    DigBehaviour* digBehaviour = nullptr;
    engine::Animator* shovelAnimator = nullptr;
    engine::Animator* drillAnimator = nullptr;
    engine::GameObject* shovelSwing = nullptr; // the moving part of the shovel model
    engine::GameObject* shovelDirt = nullptr;
    engine::MeshRenderer* blade = nullptr; // whose mesh a power-up swaps
    engine::GameObject* drillBit = nullptr;
    engine::ParticleSystem* shovelDust = nullptr;
    engine::ParticleSystem* drillDust = nullptr;
    DigControlScript* devKey = nullptr;
    CameraKick* cameraKick = nullptr; // on the camera
};

[[nodiscard]] DigTools BuildDigTools(engine::Scene& scene, engine::Transform& camera,
                                     const DiggingTuning& tuning, const DigToolWiring& wiring);

} // namespace game
