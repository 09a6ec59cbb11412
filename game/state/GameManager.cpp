/*
 * Publishes the scene's manager through its own Instance and five interface pointers, then
 * rebuilds what earlier games left behind. The pointers are set on waking, before the first-frame
 * steps run in turn: terrain request, ores, lamps, language. From then on other objects hand in
 * lamps, loose ores and an interaction target, and two save methods pass the lists on to the lamp
 * records and the ore generator. The lamp list empties with a save, while an ore stays listed
 * until it is removed explicitly.
 */
#include "game/state/GameManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/locale/Locale.h"
#include "engine/terrain/Terrain.h"
#include "game/digging/DigToolManager.h"
#include "game/economy/PopupUpgrade.h"
#include "game/economy/UpgradableManager.h"
#include "game/model/IInteractable.h"
#include "game/model/LampRecords.h"
#include "game/model/PrefData.h"
#include "game/model/PrefKeys.h"
#include "game/model/RunStats.h"
#include "game/monetisation/TrackingEvent.h"
#include "game/ores/OreBase.h"
#include "game/ores/OreGenerator.h"
#include "game/ores/OrePooler.h"
#include "game/settings/PopupSetting.h"
#include "game/state/InitGame.h"
#include "game/state/PlayerManager.h"
#include "game/ui/BasePopup.h"
#include "game/ui/PanelGP.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cstdio>

namespace game {

namespace {

// Looked up afresh on each call rather than kept, so callers must be ready for null when either
// the UI manager or its gameplay panel is absent.
PanelGP* Hud() {
    return UIManager::Instance != nullptr ? UIManager::Instance->panelGameplay : nullptr;
}

} // namespace

void GameManager::Awake() {
    Instance = this;
    IInteractionHost::Instance = this;
    IWorldTerrain::Instance = this;
    ILooseOreCache::Instance = this;
    IPlayerLife::Instance = this;
    IEconomyHost::Instance = this;
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    // The default of false keeps the marker visible for a player with no stored flag; it is hidden
    // only once the flag has been stored as true.
    if (m_x != nullptr && PrefData::GetBool(PrefKeys::FIRST_DIG_MARKER, false)) {
        m_x->SetActive(false);
    }
    m_lampTransforms.clear();
}

// A later manager may already have taken over these pointers, so each is cleared only while it
// still names this object. Clearing without the test would cut off the newer manager, and leaving
// one set would keep a pointer to a destroyed object.
void GameManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
    if (IInteractionHost::Instance == this) {
        IInteractionHost::Instance = nullptr;
    }
    if (IWorldTerrain::Instance == this) {
        IWorldTerrain::Instance = nullptr;
    }
    if (ILooseOreCache::Instance == this) {
        ILooseOreCache::Instance = nullptr;
    }
    if (IPlayerLife::Instance == this) {
        IPlayerLife::Instance = nullptr;
    }
    if (IEconomyHost::Instance == this) {
        IEconomyHost::Instance = nullptr;
    }
}

void GameManager::Start() {
    SendInitialDig();
    if (OreGenerator::Instance != nullptr) {
        OreGenerator::Instance->InitiateExistingChunks();
    }
    InitiateLamps();
    CheckFirstLaunchLanguage();
}

void GameManager::SendInitialDig() {
    if (m_terrainRuntime == nullptr || m_initDigPos == nullptr) {
        return;
    }
    // Size and opacity 0: the request changes nothing; it only wakes the terrain at the
    // spot where the first dig will be.
    auto request = engine::terrain::DigRequest::At(m_initDigPos->position());
    request.m_opacity = 0.0f;
    request.m_size = 0.0f;
    // A refusal is logged and nothing more: the remaining first-frame steps do not depend on it.
    const engine::terrain::DigResult result = m_terrainRuntime->Dig(std::move(request));
    if (!result) {
        std::fprintf(stderr, "orevein: the initial dig request was refused: %s\n",
                     result.m_reason.c_str());
    }
}

void GameManager::CheckFirstLaunchLanguage() {
    // Only -1 lets the choice go on; a stored index, 0 included, ends it here.
    if (PrefData::SettingLanguageIndex() != -1) {
        return;
    }
    UIManager* ui = UIManager::Instance;
    if (ui != nullptr) {
        // The language is picked before the list is shown, because the list ticks the picked row
        // as it opens.
        if (auto* settings = dynamic_cast<PopupSetting*>(ui->popupSetting)) {
            settings->SetLanguage();
        }
        if (ui->popupLanguage != nullptr) {
            if (InitGame::Instance == nullptr || InitGame::LoadComplete) {
                ui->popupLanguage->Show();
            } else {
                StartRoutine(OpenLanguageListAfterLoading());
            }
        }
    }
    // This does not wait for the list: when opening is deferred, the refresh still happens now,
    // under the loading screen.
    if (engine::Localization* localization = engine::Locale::Current()) {
        localization->Refresh();
    }
}

// The start-up's loading screen covers the game scene (and takes its taps) until the loading
// is complete; the list opens once it is gone, where the player can see it and choose.
engine::Routine GameManager::OpenLanguageListAfterLoading() {
    co_await engine::Wait::Until(
        [] { return InitGame::Instance == nullptr || InitGame::LoadComplete; });
    // Looked up again because the wait can last many frames, and the UI manager found by the start
    // may be gone by now.
    UIManager* ui = UIManager::Instance;
    if (ui == nullptr || ui->popupLanguage == nullptr) {
        co_return;
    }
    // The list ticks the row the settings picked; pick it again, as the start did.
    if (auto* settings = dynamic_cast<PopupSetting*>(ui->popupSetting)) {
        settings->SetLanguage();
    }
    ui->popupLanguage->Show();
}

void GameManager::BufferLamp(engine::Transform& lamp) {
    m_lampTransforms.emplace_back(&lamp.gameObject());
}

// Positions and angles are read here, not when the lamp was buffered, so a lamp moved in between
// is saved where it now stands. With three lamps buffered and one destroyed since, two records are
// appended.
void GameManager::SaveLamps() {
    if (m_lampTransforms.empty()) {
        return;
    }
    std::vector<LampRecord> records;
    records.reserve(m_lampTransforms.size());
    for (const auto& lamp : m_lampTransforms) {
        if (engine::GameObject* go = lamp.Get()) {
            records.push_back({go->transform().position(), go->transform().eulerAngles()});
        }
    }
    LampRecords::Append(records);
    // Without this the next save would append the same lamps a second time, and the next launch
    // would restore them twice.
    m_lampTransforms.clear();
}

// Restored lamps are not put into m_lampTransforms: their records are already stored, and
// buffering them would duplicate each one at the next save.
void GameManager::InitiateLamps() {
    for (const LampRecord& record : LampRecords::ReadAll()) {
        OrePooler* pooler = OrePooler::Instance;
        if (pooler == nullptr) {
            return;
        }
        engine::GameObject* lamp = &pooler->Get(pooler->m_lamps);
        lamp->SetActive(true);
        lamp->transform().SetPosition(record.position);
        lamp->transform().SetEulerAngles(record.eulerAngles);
    }
}

// Null and already listed ores are ignored, so repeated calls leave one entry and a single removal
// is enough. The list holds plain pointers, so an ore must be removed before it is destroyed.
void GameManager::AddToPhysiscsPersistCache(OreBase* ob) {
    if (ob == nullptr ||
        std::find(m_physicsPersist.begin(), m_physicsPersist.end(), ob) != m_physicsPersist.end()) {
        return;
    }
    m_physicsPersist.push_back(ob);
}

void GameManager::RemoveFromPhysiscsPersistCache(OreBase* ob) {
    if (const auto it = std::find(m_physicsPersist.begin(), m_physicsPersist.end(), ob);
        it != m_physicsPersist.end()) {
        m_physicsPersist.erase(it);
    }
}

// Every entry is dereferenced while the live list is being walked, so TakeOre must not lead to an
// ore being added or removed during the loop.
void GameManager::SavePhysicsPersist() {
    if (OreGenerator::Instance == nullptr) {
        return;
    }
    for (OreBase* ore : m_physicsPersist) {
        OreGenerator::Instance->TakeOre(*ore, true);
    }
}

// Passing null clears the target and hides the button. The pointer is not owned, so whoever set a
// target has to clear it before that object goes away, or Interact would call into it.
void GameManager::SetObjInteract(IInteractable* obj) {
    _curInteract = obj;
    if (PanelGP* hud = Hud()) {
        hud->ActiveInteract(obj != nullptr);
    }
}

void GameManager::Interact() {
    if (_curInteract != nullptr) {
        _curInteract->ClickInteract();
    }
}

// There is no guard against a second call: each one counts another death and logs another event,
// so call it once per death. The count comes first and does not depend on any sound, player or UI
// being present.
void GameManager::OnPlayerDeath() {
    RunStats::Current().deaths++;
    if (SoundManager* sound = SoundManager::Instance; sound != nullptr && sound->m_death) {
        sound->PlayShot(sound->m_death, 1.0f);
    }
    if (PlayerManager::Instance != nullptr) {
        PlayerManager::Instance->SetPlayerActiveState(false);
    }
    if (UIManager::Instance != nullptr && UIManager::Instance->popupDeath != nullptr) {
        UIManager::Instance->popupDeath->Show();
    }
    if (PanelGP* hud = Hud()) {
        hud->CheckOffJetPack();
        hud->CheckOffAutoDig();
    }
    TrackingEvent::LogFirebase("level_fail");
}

void GameManager::PlayerRespawn() {
    if (SoundManager* sound = SoundManager::Instance) {
        // The boss loop is stopped only if a source is actually playing it, and before the music
        // is started, so the two do not overlap after a respawn.
        if (sound->m_boss && sound->LoopSourceOf(sound->m_boss) != nullptr) {
            sound->StopLoop(sound->m_boss);
        }
        if (sound->musicSource != nullptr) {
            sound->musicSource->Play();
        }
    }
    if (PlayerManager::Instance != nullptr) {
        PlayerManager::Instance->ResetPlayer();
    }
}

void GameManager::UpgradeTool() {
    if (DigToolManager::Instance != nullptr) {
        DigToolManager::Instance->UpgradeTool();
    }
    if (UpgradableManager::Instance != nullptr) {
        UpgradableManager::Instance->SwitchToDrill();
    }
    if (UIManager::Instance != nullptr) {
        // The UI manager holds the popup under a more general type; one that is not a PopupUpgrade
        // casts to null and is left alone.
        if (auto* popup = dynamic_cast<PopupUpgrade*>(UIManager::Instance->popupUpgrade)) {
            popup->SwitchToDrill();
        }
    }
}

void GameManager::CheckChunkHeight(engine::GameObject& co) {
    // The comparison is strict and looks at the object's own position, not its mesh: a chunk at
    // exactly -85 stays, one at -85.5 is destroyed.
    if (co.transform().position().y < CHUNK_FLOOR_Y) {
        engine::Destroy(co);
    }
}

} // namespace game
