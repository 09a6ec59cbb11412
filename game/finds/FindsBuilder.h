#pragma once
// Builds the rare-find side of the game scene: the finds' assets and map, the generator on
// the ore generator's object (it places the finds on its first frame, from the coin bag and
// shovel pools it gives their looks), the detector on the player's view with its coil model,
// the radar and the HUD's readout, the power-up offer (handed to the tool manager), and the
// power-up wheel with its spin button in the tool shop popup.
//
//   FindsParts finds = FindsBuilder::Build(scene, *data.finds, world);
//
// Call it after the ores, the HUD, the player, the dig tools and the economy exist; every
// link in FindsWorld may be null and what needs it is then skipped.
#include "engine/core/Prefab.h"
#include "game/digging/DiggingTuning.h"
#include "game/finds/FindsLooks.h"
#include "game/ores/OreObjectSettings.h"

#include <vector>

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace game {

class ButtonEffectLogic;
class DigToolManager;
class FindsLibrary;
class OreGenerator;
class OrePooler;
class PopupPowerup;
class PopupToolShop;
class RadarScript;
class RareGenerator;
class RareObjectDetector;
class ToolSpinner;
struct RareFindsData;

struct FindsWorld {
    engine::Transform* camera = nullptr;  // the player's view
    engine::Transform* hudRoot = nullptr; // the HUD's full-screen element
    OrePooler* pooler = nullptr;
    OreGenerator* oreGenerator = nullptr;
    DigToolManager* tools = nullptr; // with its power-up library
    PopupToolShop* toolShop = nullptr;
    OreObjectSettings ore{}; // the buried finds' layers and body, as the ores'
    WheelTuning wheel{};
    // A buried chest's object (a ChestCollectable on it, its chest as the interactable); with
    // none, the map's chests are not placed.
    engine::Prefab chestTemplate{};
    int chestPool = 4; // clones made in advance
};

struct FindsParts {
    FindsLibrary* library = nullptr;
    RareGenerator* generator = nullptr;
    RareObjectDetector* detector = nullptr;
    RadarScript* radar = nullptr;
    CoilModel coil;
    engine::GameObject* hudReadout = nullptr;     // the detector image, hidden at rest
    std::vector<engine::GameObject*> hudLevels{}; // its four bars
    PopupPowerup* popupPowerup = nullptr;
    ToolSpinner* wheel = nullptr;
    ButtonEffectLogic* spinButton = nullptr;
};

class FindsBuilder {
public:
    // `data` must outlive the scene.
    static FindsParts Build(engine::Scene& scene, const RareFindsData& data,
                            const FindsWorld& world);
};

} // namespace game
