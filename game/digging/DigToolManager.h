#pragma once
// Holds the tool in use (the shovel, then the drill for good after the swap upgrade) and
// runs the timed shovel power-up. The game scene's single instance: a second manager
// destroys its own object when created.
//
// Power-up rules: a power-up lasts its asset's duration from its start; starting another
// ends the first at once and restarts the duration with the new asset. SetDigtoolState(false)
// (death) ends it and undoes it; SetDigtoolState(true) (a respawn without death) stops its
// routine but keeps its bonuses and mesh until the next death or the end of a later one.
// The power-up always acts on the shovel, also while the drill is the current tool.
#include "engine/core/Behaviour.h"
#include "game/digging/StatEnum.h"
#include "game/ui/IDigControls.h"

#include <memory>

namespace engine {
class Mesh;
class MeshRenderer;
} // namespace engine

namespace game {

class DigToolBase;
class DrillScript;
class IPowerupPopup;
class ShovelScript;
struct ShovelIncreaseStatSO;

class DigToolManager : public engine::Behaviour, public IDigControls {
public:
    static inline DigToolManager* Instance = nullptr;

    DigToolBase* m_currentTool = nullptr; // the shovel at start
    ShovelScript* m_shovel = nullptr;
    DrillScript* m_drill = nullptr;
    const ShovelIncreaseStatSO* m_shovelStat = nullptr; // last offered or applied power-up
    std::shared_ptr<engine::Mesh> m_originalMesh;       // the shovel's own mesh (first frame)
    engine::MeshRenderer* m_shovelMesh = nullptr;       // whose mesh a power-up swaps
    IPowerupPopup* m_powerupPopup = nullptr;            // the offer; null until it exists

    // The drill becomes the current tool; the shovel is put away.
    void UpgradeTool();
    // Remembers the asset and opens the offer with base stats against the asset's bonuses.
    void OpenPowerupMenu(const ShovelIncreaseStatSO* shovelStat, bool ads);
    // The player accepted: (re)starts the power-up routine with the remembered asset.
    void StartShovelPowerup();
    [[nodiscard]] const StatDict& GetOriginalStat();
    // Enables or disables the current tool; see the power-up rules above.
    void SetDigtoolState(bool state);
    // The HUD dig button: PerformDigMobile() on the current tool.
    void Dig() override;
    // The current tool's auto-dig, switched.
    void SwitchAutoDigState() override;

    [[nodiscard]] bool isPowerupRunning() const { return _powerup.valid(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine PowerupRoutine(const ShovelIncreaseStatSO* stat);
    void RestoreShovelMesh();

    engine::RoutineHandle _powerup;
};

} // namespace game
