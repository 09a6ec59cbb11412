#pragma once
// Owns the cave chests in their fixed order (a chest's place is its index in the saved flag
// string, see ChestFlags). On its first frame it restores the flags (an opened chest stays
// switched off for good) and starts the openings: every OPENING_STEP seconds one dig request
// round the next chest's DigPos, opened chests included, at every start. Over an opening that
// exists already the request removes nothing more.
//
// The first manager registers in m_instance; a second destroys its own object when created.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/terrain/DigRequest.h"

#include <vector>

namespace engine::terrain {
class Terrain;
}

namespace game {

class Chest;

// The dig request that opens a cave round its chest (designer values, data/level/caves.json).
struct CaveOpening {
    float stepSeconds = 0.5f; // game seconds before each chest's request
    engine::terrain::Brush brush = engine::terrain::Brush::SPHERE;
    int textureIndex = 1;
    float opacity = 20.0f; // 0..100
    float size = 2.5f;     // metres, brush radius
};

class CaveChestManager : public engine::Behaviour {
public:
    static inline CaveChestManager* m_instance = nullptr;

    std::vector<Chest*> m_chests;                  // designer order
    engine::terrain::Terrain* m_terrain = nullptr; // null: the world's (IWorldTerrain)
    CaveOpening m_opening{};

    // Chest `index` was opened: its flag becomes '1', stored and flushed at once.
    static void SaveChest(int index);

    // Requests sent by the opening routine so far (the terrain refusing one still counts).
    [[nodiscard]] int openingsRequested() const { return _requested; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine OpenCaves();

    int _requested = 0;
};

} // namespace game
