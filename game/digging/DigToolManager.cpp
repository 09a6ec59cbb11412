/*
 * Routes digging commands to the current tool and changes the shovel's stats and mesh for the
 * length of a power-up. OpenPowerupMenu leaves the offered asset in m_shovelStat, and
 * StartShovelPowerup later hands it to PowerupRoutine. Start has to save the shovel's mesh before
 * a power-up replaces it, because RestoreShovelMesh has only that copy to go back to.
 */
#include "game/digging/DigToolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/digging/DrillScript.h"
#include "game/digging/IPowerupPopup.h"
#include "game/digging/ShovelIncreaseStatSO.h"
#include "game/digging/ShovelScript.h"
#include "game/model/RunStats.h"

namespace game {

void DigToolManager::Awake() {
    // Returning before the assignments below keeps both Instance pointers on the first manager.
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    IDigControls::Instance = this;
}

void DigToolManager::Start() {
    if (m_shovelMesh != nullptr) {
        m_originalMesh = m_shovelMesh->mesh;
    }
}

void DigToolManager::OnDestroy() {
    // A rejected duplicate is destroyed too, so each pointer is cleared only while it names this
    // object; otherwise the duplicate's end would unregister the live manager.
    if (Instance == this) {
        Instance = nullptr;
    }
    if (IDigControls::Instance == this) {
        IDigControls::Instance = nullptr;
    }
}

void DigToolManager::UpgradeTool() {
    if (m_drill == nullptr) {
        return;
    }
    m_currentTool = m_drill;
    if (m_shovel != nullptr) {
        m_shovel->SetToolEnabled(false);
    }
    m_drill->SetToolEnabled(true);
    RunStats::Current().tool = "drill";
}

void DigToolManager::OpenPowerupMenu(const ShovelIncreaseStatSO* shovelStat, bool ads) {
    // Stored before the checks, so the asset can be started even when no popup exists to show it,
    // and a null asset replaces the earlier offer.
    m_shovelStat = shovelStat;
    if (m_powerupPopup == nullptr || shovelStat == nullptr) {
        return;
    }
    m_powerupPopup->Show();
    m_powerupPopup->SetAppearance(*shovelStat, ads);
    m_powerupPopup->SetInfo(GetOriginalStat(), shovelStat->m_statIncreaseDict);
}

void DigToolManager::StartShovelPowerup() {
    // The old routine must stop first, or its end step would strip the new bonuses: a 30 s
    // power-up restarted after 20 s would end 10 s later.
    if (_powerup.valid()) {
        StopRoutine(_powerup);
        _powerup = {};
    }
    if (m_shovelStat == nullptr || m_shovel == nullptr) {
        return;
    }
    _powerup = StartRoutine(PowerupRoutine(m_shovelStat));
    RunStats::Current().powerupsStarted++;
}

const StatDict& DigToolManager::GetOriginalStat() {
    // The result is a reference, so the fallback has to outlive the call.
    static const StatDict none = ZeroStatDict();
    return m_currentTool != nullptr ? m_currentTool->GetOriginalStatDict() : none;
}

void DigToolManager::SetDigtoolState(bool state) {
    if (m_currentTool != nullptr) {
        m_currentTool->SetEnabled(state);
    }
    // Also ends a running power-up before its own end step: on a respawn without death its
    // bonuses stay; on death they are undone below.
    StopAllRoutines();
    // A stopped routine never reaches its own last line, so the handle is cleared here.
    _powerup = {};
    if (!state) {
        // With the asset forgotten, StartShovelPowerup does nothing until another offer is opened.
        m_shovelStat = nullptr;
        if (m_shovel != nullptr) {
            m_shovel->ResetStat();
        }
        RestoreShovelMesh();
    }
}

void DigToolManager::Dig() {
    if (m_currentTool != nullptr) {
        m_currentTool->PerformDigMobile();
    }
}

void DigToolManager::SwitchAutoDigState() {
    if (m_currentTool != nullptr) {
        m_currentTool->SwitchAutoDigState();
    }
}

void DigToolManager::RestoreShovelMesh() {
    if (m_shovelMesh != nullptr && m_originalMesh) {
        m_shovelMesh->mesh = m_originalMesh;
    }
}

// Relies on StartShovelPowerup having checked both the asset and m_shovel for null.
engine::Routine DigToolManager::PowerupRoutine(const ShovelIncreaseStatSO* stat) {
    m_shovel->SetStatDict(stat->m_statIncreaseDict);
    if (m_shovelMesh != nullptr && stat->m_mesh) {
        m_shovelMesh->mesh = stat->m_mesh;
    }
    co_await engine::Wait::Seconds(stat->m_duration);
    m_shovel->ResetStat();
    RestoreShovelMesh();
    _powerup = {};
}

} // namespace game
