#pragma once
// Places the rare finds the player has not collected yet, from the pools, when the game
// scene starts; and keeps each kind's collected flags in the save: under "sp" + kind
// ("spshovel", "spcoin", "spchest"), one character per entry of the kind's list, "0" in the
// ground and "1" collected. Flags only ever turn from "0" to "1", and every change is flushed
// to disk at once, so a collected find never returns.
//
// A flag string shorter than its list (the list grew in a later build) is padded with "0"
// (the new finds are in the ground); characters beyond the list are kept and ignored.
//
// The scene's single instance: the first generator is Instance; a later one stays inert.
#include "engine/core/Behaviour.h"
#include "game/finds/RareMapDataSO.h"
#include "game/util/Pool.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class OreGenerator;

class RareGenerator : public engine::Behaviour {
public:
    static inline RareGenerator* Instance = nullptr;

    static constexpr std::string_view SHOVEL_KEY = "shovel";
    static constexpr std::string_view COIN_KEY = "coin";
    static constexpr std::string_view CHEST_KEY = "chest";

    OreGenerator* m_oreGenerator = nullptr; // of the same object, found when created
    float m_startingHeight = 4.0f;          // metres below y = 0 of the first floor's top
    float m_genFloorHeight = 12.0f;         // metres
    int m_genFloorAmount = 16;
    int m_shovelAmount = 2; // finds per floor
    int m_coinAmount = 4;
    int m_chestAmount = 1;
    RareMapDataSO* m_preset = nullptr; // not owned; outlives the scene
    int m_currentHeight = -1;          // metres: the highest a find may lie
    std::uint64_t m_seed = 1;          // of the design-time generation
    // Buried chests come from this pool of the generator's own when its template is set
    // (the chests' behaviour lives with the caves); otherwise none are placed.
    Pool m_chests;

    // Marks entry `index` of kind `key` collected and flushes the save. A missing string
    // (chests: nothing writes it before the first is opened) is made first, "0" for each
    // entry up to `index`. Negative indices are ignored.
    static void SetRareCollected(int index, std::string_view key);
    // Whether entry `index` of kind `key` is marked collected in the save.
    [[nodiscard]] static bool IsRareCollected(int index, std::string_view key);

    // Design time (the generator tool does the same from the designer file): refill the
    // kind's list from its bands, floor by floor, over the ore generator's map size.
    void GenerateShovels();
    void GenerateCoins();

    // The finds placed by this game scene (collected ones included: they are inactive).
    [[nodiscard]] const std::vector<engine::GameObject*>& placed() const { return _placed; }

protected:
    void Awake() override;
    // Prepares the shovel pool and places shovels, coin bags and (with a template) chests.
    void Start() override;
    void OnDestroy() override;

private:
    // The kind's flags as stored, padded with "0" to `count` and stored when that changed.
    static std::string PrepareFlags(std::string_view key, std::size_t count);
    void PlaceKind(Pool& pool, std::string_view key, const std::vector<RareData>& list,
                   bool uprightOnly);
    void Generate(const std::vector<RarePreset>& presets, int amount, std::vector<RareData>& out);

    std::vector<engine::GameObject*> _placed;
    CloneRegistry _chestClones;
    bool _inert = false;
};

} // namespace game
