#pragma once
// The game scene's manager. On its first frame it prepares the scene: the initial dig
// request, the ores of the chunks unlocked in earlier games, the saved lamps and the
// first-launch language choice. It keeps the two lists the periodic save writes out (lamps
// placed since the last save, ores knocked loose and not picked up yet), holds the player's
// current interaction target, and runs death and respawn.
//
// The scene builder sets the designer fields and the collaborators before the scene wakes.
// The scene's single instances (ore generator, pooler, dig tools, upgrades, sound, UI and
// player managers; the HUD and the popups through the UI manager) are reached through their
// Instance. Any of them may be missing (tests build only what
// they look at); a missing one's step is skipped.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/economy/IEconomyHost.h"
#include "game/model/IInteractionHost.h"
#include "game/model/IWorldTerrain.h"
#include "game/ores/ILooseOreCache.h"
#include "game/player/IPlayerLife.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace engine::terrain {
class Terrain;
}

namespace game {

class IInteractable;
class OreBase;

class GameManager : public engine::Behaviour,
                    public IInteractionHost,
                    public IWorldTerrain,
                    public ILooseOreCache,
                    public IPlayerLife,
                    public IEconomyHost {
public:
    // Set when the object is created; a later manager simply takes over.
    static inline GameManager* Instance = nullptr;

    static constexpr int TARGET_FRAME_RATE = 60;
    // Terrain chunk objects that end up below this height (metres) are removed.
    static constexpr float CHUNK_FLOOR_Y = -85.0f;

    // Designer values.
    engine::terrain::Terrain* m_terrainRuntime = nullptr; // receives the initial dig request
    engine::Transform* m_initDigPos = nullptr;            // where the initial dig request goes
    engine::GameObject* m_x = nullptr;                    // the first-dig marker (tagged "X")

    // Lamps: the placement appends a lamp right after placing it; the save appends the
    // buffered ones to the saved records once each; the first frame restores the records.
    void BufferLamp(engine::Transform& lamp) override;
    void SaveLamps();
    void InitiateLamps();

    // The physics-persist cache: ores knocked loose and not picked up yet, in the order they
    // came loose. Each save marks every one of them launched again (the marking is
    // idempotent), so the cache is not cleared by a save.
    void AddToPhysiscsPersistCache(OreBase* ob) override;
    void RemoveFromPhysiscsPersistCache(OreBase* ob) override;
    void SavePhysicsPersist();
    [[nodiscard]] const std::vector<OreBase*>& physicsPersist() const { return m_physicsPersist; }

    // The interaction target: the interact button shows exactly while there is one.
    void SetObjInteract(IInteractable* obj) override;
    void Interact() override;
    [[nodiscard]] IInteractable* GetCurrentInteract() const override { return _curInteract; }

    void OnPlayerDeath() override;
    void PlayerRespawn() override;
    // Swaps the shovel for the drill, with the upgrade screens following.
    void UpgradeTool() override;
    // Removes a terrain chunk object that lies below CHUNK_FLOOR_Y.
    //
    // Nothing in the standard level calls it, by choice: its chunk objects are the collider
    // sink's, which stand at the world origin with their meshes in world coordinates (so
    // their height says nothing about where the ground is), and its mine reaches 200 m down,
    // where removing ground would drop the player out of the world. It is kept for a level
    // whose chunk objects stand at their chunk's position and whose mine ends above the floor.
    void CheckChunkHeight(engine::GameObject& co);

    [[nodiscard]] engine::terrain::Terrain* WorldTerrain() const override {
        return m_terrainRuntime;
    }

    [[nodiscard]] std::size_t bufferedLampCount() const { return m_lampTransforms.size(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SendInitialDig();
    void CheckFirstLaunchLanguage();
    engine::Routine OpenLanguageListAfterLoading();

    IInteractable* _curInteract = nullptr;
    std::vector<OreBase*> m_physicsPersist;
    // Lamps are pooled objects; a handle reads empty should one be destroyed before a save.
    std::vector<engine::Ref<engine::GameObject>> m_lampTransforms;
};

} // namespace game
