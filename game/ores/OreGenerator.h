#pragma once
// Turns the generated ore map into ore objects, chunk by chunk, as digging reaches them,
// and keeps each unlocked chunk's status string in the store: one character per ore,
// "0" in the ground, "1" picked up (never spawned again), "2" loose (spawned loose again).
//
// A chunk is spawned at most once per game scene: by the start-up restore when an earlier
// game unlocked it, otherwise by its first unlock. The string of a chunk exists exactly when
// the chunk has been unlocked in this or an earlier game, and every change to it is flushed
// to disk at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/ores/OreMapDataSO.h"
#include "game/ores/OreType.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
struct Material;
}

namespace game {

class OreBase;

class OreGenerator : public engine::Behaviour {
public:
    // The scene's generator; a later generator replaces it.
    static inline OreGenerator* Instance = nullptr;

    engine::IVec3 m_chunkSize{7, 10, 7};   // metres
    engine::IVec3 m_mapSize{35, 200, 35};  // metres; x 0..mx, y -my..0, z 0..mz
    const OreMapDataSO* m_mapSO = nullptr; // the generated map; outlives the scene
    // The material every ore of a type is drawn with (shared, so a glint tweak reaches
    // them all at once).
    std::map<OreType, std::shared_ptr<engine::Material>> m_oreMaterials;
    // Chunks handled in this game scene, in the order they were.
    std::vector<engine::IVec3> m_chunkPosList;

    [[nodiscard]] engine::IVec3 GetChunkAtPos(const engine::Vec3& pos) const;
    // Unlocks and spawns the chunk unless that happened already in this game; positions that
    // are not chunks of the map are ignored.
    void UnlockChunkAtChunkPos(const engine::IVec3& chunkPos);
    // The chunk at a dig point.
    void Dig(const engine::Vec3& pos);
    // The chunk at a blast point and its 26 neighbours.
    void DigChunkAroundPos(const engine::Vec3& pos);
    // Spawns every chunk an earlier game unlocked; once, when the game scene starts.
    void InitiateExistingChunks();
    // Spawns the ores of one unlocked chunk that were not picked up; loose ones are thrown
    // up again at once.
    void InitiateChunkAtPos(const engine::IVec3& chunkPos);
    // An ore left the ground: LAUNCHED (knocked loose, from the periodic save) or COLLECTED
    // (picked up). Written and flushed at once; the two failures the support team looks for
    // are logged.
    void TakeOre(const OreBase& ore, bool launched);

    [[nodiscard]] bool IsHandled(const engine::IVec3& chunkPos) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SpawnOre(const OreData& data, const engine::IVec3& chunkPos, int index, bool launched);
};

} // namespace game
