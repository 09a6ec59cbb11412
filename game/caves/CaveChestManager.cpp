/*
 * Restores which cave chests were already opened and digs a cave round each chest in turn. Awake
 * settles which manager is registered, and Start does nothing for another one. Start brings the
 * stored flag string to the chest count, numbers the chests, hides the opened ones and starts the
 * OpenCaves routine. SaveChest works on the stored string alone, so it needs no instance.
 */
#include "game/caves/CaveChestManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/terrain/Terrain.h"
#include "game/caves/Chest.h"
#include "game/caves/ChestFlags.h"
#include "game/caves/DigPos.h"
#include "game/model/IWorldTerrain.h"
#include "game/model/PrefKeys.h"

#include <cstdio>
#include <string>

namespace game {

namespace PK = PrefKeys;

void CaveChestManager::Awake() {
    if (m_instance != nullptr && m_instance != this) {
        gameObject().scene().QueueDestroy(gameObject());
        return;
    }
    m_instance = this;
}

void CaveChestManager::OnDestroy() {
    if (m_instance == this) {
        m_instance = nullptr;
    }
}

void CaveChestManager::SaveChest(int index) {
    std::string flags =
        ChestFlags::Fit(engine::Prefs::GetString(PK::CAVE_CHESTS, ChestFlags::EMPTY), 0);
    ChestFlags::MarkOpened(flags, index);
    engine::Prefs::SetString(PK::CAVE_CHESTS, flags);
    engine::Prefs::Save();
}

void CaveChestManager::Start() {
    // A duplicate's destruction is only queued in Awake; should its Start still run, this keeps it
    // from starting a second round of digs.
    if (m_instance != this) {
        return;
    }
    const int count = static_cast<int>(m_chests.size());
    const std::string stored = engine::Prefs::GetString(PK::CAVE_CHESTS, ChestFlags::EMPTY);
    const std::string flags = ChestFlags::Fit(stored, count);
    if (flags != stored) {
        engine::Prefs::SetString(PK::CAVE_CHESTS, flags);
        engine::Prefs::Save();
    }
    for (int i = 0; i < count; ++i) {
        Chest* chest = m_chests[static_cast<std::size_t>(i)];
        // A null slot keeps its index, so the chests after it still match their flags.
        if (chest == nullptr) {
            continue;
        }
        chest->SetIndex(i);
        if (ChestFlags::IsOpened(flags, i)) {
            chest->gameObject().SetActive(false);
        }
    }
    StartRoutine(OpenCaves());
}

engine::Routine CaveChestManager::OpenCaves() {
    for (std::size_t i = 0; i < m_chests.size(); ++i) {
        // The wait comes first, and null slots wait too: at 0.5 s a step, index 2 is reached about
        // 1.5 s in.
        co_await engine::Wait::Seconds(m_opening.stepSeconds);
        Chest* chest = m_chests[i];
        // Looked up on each pass, so a world terrain that registers late still serves the
        // remaining chests.
        engine::terrain::Terrain* terrain = m_terrain;
        if (terrain == nullptr && IWorldTerrain::Instance != nullptr) {
            terrain = IWorldTerrain::Instance->WorldTerrain();
        }
        if (chest == nullptr) {
            continue;
        }
        const DigPos* pos = chest->gameObject().GetComponent<DigPos>();
        const engine::Vec3 at =
            pos != nullptr ? pos->Point().position() : chest->transform().position();
        // Counted before the terrain check: a chest passed over for lack of terrain counts, a null
        // slot does not.
        ++_requested;
        if (terrain == nullptr) {
            continue;
        }
        auto request = engine::terrain::DigRequest::At(at);
        request.m_brush = m_opening.brush;
        request.m_action = engine::terrain::DigAction::DIG;
        request.m_textureIndex = m_opening.textureIndex;
        request.m_opacity = m_opening.opacity;
        request.m_size = m_opening.size;
        request.m_stalagmiteHeight = 8.0f;
        const engine::terrain::DigResult result = terrain->Dig(std::move(request));
        if (!result) {
            std::fprintf(stderr, "orevein: the opening of cave chest %zu was refused: %s\n", i,
                         result.m_reason.c_str());
        }
    }
}

} // namespace game
