/*
 * Turns the preset's lists into objects in the scene and records which finds were collected. Start
 * sends each kind through PlaceKind, which first brings the saved flags up to the list's length
 * and then takes a pooled clone for each entry not marked "1". An entry's place in the list is its
 * identity: it picks the flag and fixes the orientation, so reordering a list would attach old
 * flags to other finds. Generate stands apart from this and refills the shovel and coin lists.
 */
#include "game/finds/RareGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "game/digging/SpecialStatsSO.h"
#include "game/finds/ISpecialData.h"
#include "game/finds/RareMapGeneration.h"
#include "game/model/PrefKeys.h"
#include "game/ores/OreGenerator.h"
#include "game/ores/OrePooler.h"
#include "game/ores/Pcg32.h"

#include <cmath>
#include <numbers>
#include <spdlog/spdlog.h>

namespace game {

namespace {

std::string FlagsKey(std::string_view kind) {
    return PrefKeys::SpecialKey(kind);
}

// The saved string as flags: "empty" (the default of the shovel and coin strings) is none.
std::string StoredFlags(std::string_view kind) {
    std::string flags = engine::Prefs::GetString(FlagsKey(kind), PrefKeys::SPECIAL_FINDS_DEFAULT);
    // Without this the letters of the default word would be taken for flags.
    if (flags == PrefKeys::SPECIAL_FINDS_DEFAULT) {
        flags.clear();
    }
    return flags;
}

// A fixed orientation per find (its index), so a find lies the same way in every game.
engine::Quat FindRotation(std::uint64_t seed, bool uprightOnly) {
    Pcg32 rng(seed, 0x526172654669ULL);
    constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
    if (uprightOnly) {
        return engine::math::FromEuler({0.0f, rng.Range(0.0f, 360.0f), 0.0f});
    }
    // Three uniform numbers give an evenly distributed rotation, where three random Euler angles
    // would favour some directions. The result has unit length because a * a + b * b = (1 - u1) +
    // u1 = 1.
    const float u1 = rng.Range(0.0f, 1.0f);
    const float u2 = rng.Range(0.0f, 1.0f);
    const float u3 = rng.Range(0.0f, 1.0f);
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return {b * std::cos(TAU * u3), a * std::sin(TAU * u2), a * std::cos(TAU * u2),
            b * std::sin(TAU * u3)};
}

} // namespace

void RareGenerator::Awake() {
    if (Instance != nullptr && Instance != this) {
        _inert = true;
        return;
    }
    Instance = this;
    m_oreGenerator = gameObject().GetComponent<OreGenerator>();
}

void RareGenerator::OnDestroy() {
    // An inert second instance must not clear the first one's registration.
    if (Instance == this) {
        Instance = nullptr;
    }
}

std::string RareGenerator::PrepareFlags(std::string_view key, std::size_t count) {
    std::string flags = StoredFlags(key);
    // With "01" stored and four entries the string becomes "0100"; with five characters stored and
    // three entries nothing is cut.
    if (flags.size() < count || !engine::Prefs::HasKey(FlagsKey(key))) {
        flags.resize(std::max(flags.size(), count), '0');
        engine::Prefs::SetString(FlagsKey(key), flags);
        engine::Prefs::Save();
    }
    return flags;
}

void RareGenerator::SetRareCollected(int index, std::string_view key) {
    if (index < 0) {
        return;
    }
    std::string flags = StoredFlags(key);
    const auto at = static_cast<std::size_t>(index);
    // An index past the end fills the gap first: with "1" stored, index 3 gives "1001".
    if (flags.size() <= at) {
        flags.resize(at + 1, '0');
    }
    flags[at] = '1';
    engine::Prefs::SetString(FlagsKey(key), flags);
    engine::Prefs::Save();
}

bool RareGenerator::IsRareCollected(int index, std::string_view key) {
    const std::string flags = StoredFlags(key);
    // An index past the stored string reads as not collected; the range tests come first because
    // they guard the access.
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() &&
           flags[static_cast<std::size_t>(index)] == '1';
}

void RareGenerator::Start() {
    if (_inert || m_preset == nullptr) {
        return;
    }
    OrePooler* pooler = OrePooler::Instance;
    if (pooler != nullptr) {
        // Not one of the pooler's routed pools: its clones come back through m_shovels.
        pooler->m_shovels.InitaPool(pooler->transform(), pooler->dicClones);
        _placed.reserve(m_preset->m_shovelList.size() + m_preset->m_coinList.size() +
                        m_preset->m_chestList.size());
        PlaceKind(pooler->m_shovels, SHOVEL_KEY, m_preset->m_shovelList, false);
        PlaceKind(pooler->m_coinBags, COIN_KEY, m_preset->m_coinList, false);
    }
    // Chests do not need the OrePooler, so they are placed even when there is none.
    if (m_chests.m_gameObject.build) {
        m_chests.InitaPool(transform(), _chestClones);
        PlaceKind(m_chests, CHEST_KEY, m_preset->m_chestList, true);
    }
}

void RareGenerator::PlaceKind(Pool& pool, std::string_view key, const std::vector<RareData>& list,
                              bool uprightOnly) {
    if (list.empty()) {
        return;
    }
    const std::string flags = PrepareFlags(key, list.size());
    OrePooler* pooler = OrePooler::Instance;
    const bool own = &pool == &m_chests;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (flags[i] == '1') {
            continue;
        }
        engine::GameObject& clone = own || pooler == nullptr
                                        ? pool.Get(transform(), _chestClones)
                                        : pool.Get(pooler->transform(), pooler->dicClones);
        const RareData& entry = list[i];
        clone.transform().SetPosition(entry.m_position);
        // The length of the kind's name fills the upper 32 bits of the seed and the index the
        // lower: coin 3 gets (4 << 32) | 3, chest 3 gets (5 << 32) | 3. The kinds have distinct
        // seeds only because their names differ in length; a new kind with a name of equal length
        // would share another's seeds.
        clone.transform().SetRotation(
            FindRotation((static_cast<std::uint64_t>(key.size()) << 32U) | i, uprightOnly));
        if (entry.m_specialStats != nullptr) {
            entry.m_specialStats->SetData(clone);
        }
        // The stored entry's m_index is 0, so a new record is built with the real place i.
        if (auto* special = clone.GetComponent<ISpecialData>()) {
            special->SetSpecialRareData(
                {entry.m_position, static_cast<int>(i), entry.m_specialStats});
        } else {
            spdlog::error("finds: the {} template has no rare-find record; find {} has no flag",
                          key, i);
        }
        // Comes last, so that code run on activation finds the position and the data already set.
        clone.SetActive(true);
        _placed.push_back(&clone);
    }
}

void RareGenerator::Generate(const std::vector<RarePreset>& presets, int amount,
                             std::vector<RareData>& out) {
    out.clear();
    const engine::IVec3 mapSize =
        m_oreGenerator != nullptr ? m_oreGenerator->m_mapSize : engine::IVec3{35, 200, 35};
    RareFloors floors;
    floors.startingHeight = m_startingHeight;
    floors.floorHeight = m_genFloorHeight;
    floors.floorAmount = m_genFloorAmount;
    floors.currentHeight = static_cast<float>(m_currentHeight);
    // Seeded anew on each call, so refilling one kind does not depend on whether the other was
    // refilled before.
    Pcg32 rng(m_seed);
    for (const RareDraw& d : RareMapGeneration::Generate(presets, floors, mapSize, amount, rng)) {
        const RarePreset& band = presets[static_cast<std::size_t>(d.band)];
        // A draw without an entry stays in the list with a null asset, and PlaceKind then leaves
        // out SetData for it.
        const SpecialStatsSO* asset =
            d.entry >= 0 ? band.rareRatio[static_cast<std::size_t>(d.entry)].type : nullptr;
        out.push_back({d.position, 0, asset});
    }
}

void RareGenerator::GenerateShovels() {
    if (m_preset != nullptr) {
        Generate(m_preset->m_shovelPresets, m_shovelAmount, m_preset->m_shovelList);
    }
}

void RareGenerator::GenerateCoins() {
    if (m_preset != nullptr) {
        Generate(m_preset->m_coinPresets, m_coinAmount, m_preset->m_coinList);
    }
}

} // namespace game
