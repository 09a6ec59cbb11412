/*
 * Spawns chunks of the ore map as digging reaches them and rebuilds them from stored status
 * strings. An unlock writes the chunk's string first, and InitiateChunkAtPos then reads it back to
 * decide which ores to spawn; the start-up restore goes through the same method. Both paths share
 * m_chunkPosList, which keeps a chunk from being spawned twice. When an ore leaves the ground,
 * TakeOre edits the same string, so the store, not the objects, carries the state between games.
 */
#include "game/ores/OreGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/model/RunStats.h"
#include "game/ores/OreBase.h"
#include "game/ores/OreChunkMath.h"
#include "game/ores/OreLooks.h"
#include "game/ores/OrePooler.h"
#include "game/ores/OreStatusUpdate.h"
#include "game/ores/Pcg32.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <spdlog/spdlog.h>
#include <string>

namespace game {

namespace {

// Each ore always gets the same orientation and mesh, so a restored chunk looks as it did.
std::uint64_t OreSeed(const engine::IVec3& chunkPos, int index) {
    // Each value is xored in and then multiplied, so the order of the four matters as well as
    // their values. Changing the mixing would change the look of the ores in existing saves.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const std::int64_t v : {std::int64_t{chunkPos.x}, std::int64_t{chunkPos.y},
                                 std::int64_t{chunkPos.z}, std::int64_t{index}}) {
        h ^= static_cast<std::uint64_t>(v);
        h *= 0x100000001b3ULL;
    }
    return h;
}

// A rotation drawn uniformly over all orientations (Shoemake's method).
engine::Quat UniformRotation(Pcg32& rng) {
    const float u1 = rng.Range(0.0f, 1.0f);
    const float u2 = rng.Range(0.0f, 1.0f);
    const float u3 = rng.Range(0.0f, 1.0f);
    // The squares of a and b add up to 1, which makes the quaternion unit length: u1 = 0.25 gives
    // a² = 0.75 and b² = 0.25.
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
    return {b * std::cos(TAU * u3), a * std::sin(TAU * u2), a * std::cos(TAU * u2),
            b * std::sin(TAU * u3)};
}

} // namespace

void OreGenerator::Awake() {
    Instance = this;
}

void OreGenerator::OnDestroy() {
    // A later generator may already have taken over Instance; it must not be cleared by the older
    // one's destruction.
    if (Instance == this) {
        Instance = nullptr;
    }
}

engine::IVec3 OreGenerator::GetChunkAtPos(const engine::Vec3& pos) const {
    return OreChunkMath::GetChunkAtPos(pos, m_chunkSize);
}

bool OreGenerator::IsHandled(const engine::IVec3& chunkPos) const {
    return std::find(m_chunkPosList.begin(), m_chunkPosList.end(), chunkPos) !=
           m_chunkPosList.end();
}

void OreGenerator::UnlockChunkAtChunkPos(const engine::IVec3& chunkPos) {
    if (IsHandled(chunkPos)) {
        return;
    }
    const std::string key = OreChunkMath::ChunkStatusKey(chunkPos);
    if (engine::Prefs::HasKey(key)) {
        // Unlocked in an earlier game: the start-up restore spawned it.
        m_chunkPosList.push_back(chunkPos);
        return;
    }
    const Chunk* chunk = m_mapSO != nullptr ? m_mapSO->FindChunk(chunkPos) : nullptr;
    // Positions outside the map get neither a key nor a list entry, so a blast at the map's edge
    // leaves no trace of them.
    if (chunk == nullptr) {
        return;
    }
    // Has to precede InitiateChunkAtPos, which takes the status from the store and not from the
    // chunk.
    engine::Prefs::SetString(key, chunk->InitialStatus());
    engine::Prefs::Save();
    m_chunkPosList.push_back(chunkPos);
    RunStats::Current().chunksUnlocked++;
    InitiateChunkAtPos(chunkPos);
}

void OreGenerator::Dig(const engine::Vec3& pos) {
    UnlockChunkAtChunkPos(GetChunkAtPos(pos));
}

void OreGenerator::DigChunkAroundPos(const engine::Vec3& pos) {
    for (const engine::IVec3& c :
         OreChunkMath::ChunkNeighbourhood(GetChunkAtPos(pos), m_chunkSize)) {
        UnlockChunkAtChunkPos(c);
    }
}

// Has to run before the first dig: UnlockChunkAtChunkPos lists a stored chunk as handled without
// spawning it, and this loop would then skip it. With the default sizes it tests 20 x 5 x 5 = 500
// keys.
void OreGenerator::InitiateExistingChunks() {
    OreChunkMath::ForEachChunkPosition(m_mapSize, m_chunkSize, [this](const engine::IVec3& c) {
        if (engine::Prefs::HasKey(OreChunkMath::ChunkStatusKey(c)) && !IsHandled(c)) {
            m_chunkPosList.push_back(c);
            InitiateChunkAtPos(c);
        }
    });
}

// Has no guard against a second call, which would spawn the ores again; both callers list the
// chunk as handled first.
void OreGenerator::InitiateChunkAtPos(const engine::IVec3& chunkPos) {
    const Chunk* chunk = m_mapSO != nullptr ? m_mapSO->FindChunk(chunkPos) : nullptr;
    if (chunk == nullptr) {
        return;
    }
    const std::string status = engine::Prefs::GetString(OreChunkMath::ChunkStatusKey(chunkPos));
    for (std::size_t i = 0; i < chunk->m_ores.size(); ++i) {
        const int index = static_cast<int>(i);
        // The ore's index in m_ores is also its place in the string. For "012" ore 0 is spawned at
        // rest, ore 1 is skipped and ore 2 is spawned and launched.
        const OreStatus s = Chunk::StatusAt(status, index);
        if (s != OreStatus::COLLECTED) {
            SpawnOre(chunk->m_ores[i], chunkPos, index, s == OreStatus::LAUNCHED);
        }
    }
}

void OreGenerator::SpawnOre(const OreData& data, const engine::IVec3& chunkPos, int index,
                            bool launched) {
    OrePooler* pooler = OrePooler::Instance;
    // An ore without a type lies deeper than every band; the data check keeps the map free
    // of them, and one that slipped through has nothing to show or sell.
    if (pooler == nullptr || data.m_type == nullptr) {
        return;
    }
    engine::GameObject& clone = pooler->Get(pooler->m_ores);
    auto* ore = clone.GetComponent<OreBase>();
    if (ore == nullptr) {
        spdlog::error("ores: the ore pool's template has no ore component; ore not spawned");
        pooler->Return(clone);
        return;
    }
    // The draws come in a fixed order, three for the rotation and then one for the mesh; swapping
    // them would change every ore's look.
    Pcg32 rng(OreSeed(chunkPos, index));
    clone.transform().SetPosition(data.m_position);
    clone.transform().SetRotation(UniformRotation(rng));
    const OreType type = data.m_type->m_type;
    std::shared_ptr<engine::Mesh> mesh;
    if (const auto meshes = m_mapSO->m_oreMeshDict.find(type);
        meshes != m_mapSO->m_oreMeshDict.end() && !meshes->second.empty()) {
        // With 4 meshes a draw of 10 picks index 10 % 4 = 2. m_mapSO is not null here, since the
        // caller found the chunk through it.
        mesh = meshes->second[rng.NextU32() % meshes->second.size()];
    }
    std::shared_ptr<engine::Material> material;
    if (const auto found = m_oreMaterials.find(type); found != m_oreMaterials.end()) {
        material = found->second;
    }
    OreLooks::Apply(clone, std::move(mesh), std::move(material));
    OreLooks::ShowVein(clone, type);
    ore->SetData(data, chunkPos, index);
    clone.SetActive(true);
    RunStats::Current().oresSpawned++;
    // Launched last, once the ore is placed, knows its chunk and index, and is active.
    if (launched) {
        ore->ForceLaunch();
    }
}

void OreGenerator::TakeOre(const OreBase& ore, bool launched) {
    const Chunk* chunk = m_mapSO != nullptr ? m_mapSO->FindChunk(ore.m_chunkPos) : nullptr;
    if (chunk == nullptr) {
        return;
    }
    const std::string key = OreChunkMath::ChunkStatusKey(ore.m_chunkPos);
    std::string status = engine::Prefs::GetString(key);
    // Works on the local copy of the string; the store changes only if the result says a character
    // was written. Logging is decided separately.
    const OreStatusUpdate result = chunk->CollectOre(status, ore.m_oreIndex, launched);
    if (const std::string_view message = LogMessage(result); !message.empty()) {
        spdlog::warn("{}", message);
    }
    if (StatusWasWritten(result)) {
        engine::Prefs::SetString(key, status);
        engine::Prefs::Save();
    }
}

} // namespace game
