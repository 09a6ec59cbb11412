/*
 * Carries out a dig as one chain: a ray finds the surface, a request goes to the terrain, and a
 * refusal ends the chain before the battery charge and the chunk unlock. Ores are released later,
 * from the request's completion callback, which queries the carved area through the shared
 * m_results buffer. Bonuses are added to the settings at the moment of use, so zeroing them
 * restores the base values. Dig does not test the battery itself; a caller that must respect it
 * calls CheckBattery first.
 */
#include "game/digging/DigToolBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/store/Prefs.h"
#include "engine/terrain/Terrain.h"
#include "game/digging/DigToolInfo.h"
#include "game/digging/HudLink.h"
#include "game/model/PrefData.h"
#include "game/model/PrefKeys.h"
#include "game/model/RunStats.h"
#include "game/ores/IActivatable.h"
#include "game/ores/ICollectable.h"
#include "game/ores/OreGenerator.h"
#include "game/player/EnergyScript.h"

#include <spdlog/spdlog.h>
#include <utility>

namespace game {

DigToolBase::DigToolBase(const DigToolSettings& settings)
    : m_settings(settings), m_bonusStatDict(ZeroStatDict()), m_originalStatDict(ZeroStatDict()) {}

float DigToolBase::Bonus(StatEnum stat) const {
    const auto it = m_bonusStatDict.find(stat);
    return it == m_bonusStatDict.end() ? 0.0f : it->second;
}

void DigToolBase::Start() {
    // Until this has run the buffer is empty, and CheckEngageOverlapAtPos reports no ores instead
    // of querying.
    m_results.assign(RESULT_BUFFER, nullptr);
}

void DigToolBase::OnDisable() {
    ResetStat();
    StopAllRoutines();
    // A routine stopped above can no longer set this flag. Left false, it would keep
    // SwitchAutoDigState from starting a dig after the tool is enabled again.
    m_canDig = true;
}

engine::terrain::DigRequest DigToolBase::MakeDigRequest(const engine::Vec3& hitPoint) const {
    auto request = engine::terrain::DigRequest::At(hitPoint + transform().forward() * m_digOffset);
    request.m_brush = m_brush;
    request.m_action = m_action;
    request.m_textureIndex = m_textureIndex;
    request.m_opacity = m_opacity;
    // A base radius of 4 with a SIZE bonus of 1.2 sends a radius of 5.2; m_size itself stays 4.
    request.m_size = m_size + Bonus(StatEnum::SIZE);
    return request;
}

bool DigToolBase::Dig() {
    RunStats& stats = RunStats::Current();
    if (m_toolInfo == nullptr) {
        ++stats.digsRefused;
        return false;
    }
    const engine::Vec3 origin = transform().position();
    const engine::Vec3 forward = transform().forward();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, forward, m_digRange + Bonus(StatEnum::RANGE),
                                  m_toolInfo->m_combinedDigLayer, hit)) {
        ++stats.digsRefused;
        return false;
    }
    engine::GameObject& target = hit.gameObject();
    // The ray's mask holds both ground and blocking layers, so a wall in front of the ground is
    // hit first and refuses the dig here. With a ground-only mask the ray would pass through it.
    if (m_toolInfo->m_blockingLayer.Contains(target.layer)) {
        ++stats.digsRefused;
        return false;
    }

    PlayEffect(hit);

    engine::terrain::DigRequest request = MakeDigRequest(hit.point);
    // The release may run after this tool is gone (a scene change with requests pending).
    // It looks round the brush's own centre (beyond the hit point by the dig offset): an ore
    // the brush carved round but the query missed would stay fixed in the air.
    request.m_onComplete = [self = engine::Ref<DigToolBase>(this), pos = request.m_position] {
        if (DigToolBase* tool = self.Get()) {
            tool->ReleaseOres(pos);
        }
    };
    if (m_toolInfo->m_terrainRuntime != nullptr) {
        const engine::terrain::DigResult sent =
            m_toolInfo->m_terrainRuntime->Dig(std::move(request));
        if (!sent) {
            // Nothing was dug: no battery, no chunk, no dirt on the blade.
            ++stats.digsRefused;
            spdlog::warn("dig at ({:.2f}, {:.2f}, {:.2f}) refused by the terrain: {}", hit.point.x,
                         hit.point.y, hit.point.z, sent.m_reason);
            return false;
        }
        ++stats.digs;
    }

    // Every dig the terrain takes costs the battery, whatever it then makes of it.
    if (EnergyScript* energy = Battery()) {
        // The bonus is added to the cost, so a negative one makes digging cheaper: 1.0 with a
        // bonus of -0.25 changes the battery by -0.75.
        energy->ChangeValue(-(m_energyConsumption + Bonus(StatEnum::ENERGY)));
    }
    if (OreGenerator* ores = OreGenerator::Instance) {
        ores->UnlockChunkAtChunkPos(ores->GetChunkAtPos(hit.point));
    }

    // The first-dig marker: once dug, it stays hidden in later games too.
    if (target.tag == FIRST_DIG_TAG) {
        target.SetActive(false);
        PrefData::SetBool(PrefKeys::FIRST_DIG_MARKER, true);
    }
    return true;
}

void DigToolBase::ReleaseOres(engine::Vec3 pos) {
    // The loop below stops at the first null, so the old entries must go first. If an earlier
    // query found five ores and this one two, slots 2 to 4 could otherwise still hold colliders
    // from the earlier dig.
    std::fill(m_results.begin(), m_results.end(), nullptr);
    if (!CheckEngageOverlapAtPos(pos)) {
        return;
    }
    for (engine::Collider* collider : m_results) {
        if (collider == nullptr) {
            break;
        }
        if (auto* activatable = collider->gameObject().GetComponent<IActivatable>()) {
            SetActiveMode(*activatable);
        }
    }
}

void DigToolBase::SetActiveMode(IActivatable& activatable) {
    activatable.Activate();
}

bool DigToolBase::CheckEngageOverlapAtPos(const engine::Vec3& pos) {
    if (m_toolInfo == nullptr || m_results.empty()) {
        return false;
    }
    // Uses the same radius as the request plus the margin: 4 + 0 + 0.35 = 4.35 m with the default
    // size and no bonus. The bonus is read when the callback runs, not when the dig was sent.
    const float radius = m_size + Bonus(StatEnum::SIZE) + ORE_QUERY_MARGIN;
    const int found = engine::Physics::OverlapSphere(pos, radius, m_toolInfo->m_itemLayer,
                                                     std::span<engine::Collider*>(m_results));
    return found > 0;
}

void DigToolBase::AttemptPickup() {
    if (m_toolInfo == nullptr) {
        return;
    }
    engine::RaycastHit hit;
    // The RANGE bonus is left out here: with a bonus of 10 the dig ray reaches 13 m, while pickup
    // stays at 3 m.
    if (!engine::Physics::Raycast(transform().position(), transform().forward(), m_digRange,
                                  m_toolInfo->m_combinedPickLayer, hit)) {
        return;
    }
    if (!m_toolInfo->m_pickableLayer.Contains(hit.gameObject().layer)) {
        return; // ground in front shields what lies behind it
    }
    if (auto* collectable = hit.gameObject().GetComponent<ICollectable>()) {
        collectable->Collect();
    }
}

void DigToolBase::SetStatDict(const StatDict& statsIncrease) {
    for (const auto& [stat, value] : statsIncrease) {
        // Values replace the current bonus and do not add up: setting SIZE to 1 and then to 2
        // leaves 2. Stats absent from the argument keep the bonus they had.
        m_bonusStatDict[stat] = value;
    }
}

void DigToolBase::ResetStat() {
    for (auto& entry : m_bonusStatDict) {
        entry.second = 0.0f;
    }
}

// Refilled from the settings on every call, so upgrades show up. The returned reference is to a
// member that the next call overwrites.
const StatDict& DigToolBase::GetOriginalStatDict() {
    m_originalStatDict[StatEnum::SIZE] = m_size;
    m_originalStatDict[StatEnum::SPEED] = m_digAnimationSpeed;
    m_originalStatDict[StatEnum::ENERGY] = m_energyConsumption;
    m_originalStatDict[StatEnum::RANGE] = m_digRange;
    return m_originalStatDict;
}

void DigToolBase::SetToolEnabled(bool state) {
    if (m_modelObject != nullptr) {
        m_modelObject->SetActive(state);
    }
    if (!state) {
        ResetStat();
    }
    SetEnabled(state);
}

void DigToolBase::SwitchAutoDigState() {
    const bool wasOn = m_isAutoDigging;
    m_isAutoDigging = !m_isAutoDigging;
    if (wasOn) {
        return; // the swing in progress finishes normally
    }
    if (!m_canDig) {
        return; // the swing in progress continues the chain when it ends
    }
    // The flag is already on at this point. A refused first attempt therefore goes through the
    // HUD, so that its switch and the tool's state are turned off together.
    if (!AttemptDig()) {
        TurnOffHudAutoDig();
    }
}

float DigToolBase::BatteryValue() const {
    const EnergyScript* energy = Battery();
    return energy != nullptr ? energy->m_currentValue : 1.0f;
}

void DigToolBase::TurnOffHudAutoDig() {
    HudLink::TurnOffAutoDig();
}

EnergyScript* DigToolBase::Battery() const {
    if (m_toolInfo != nullptr && m_toolInfo->m_energyScript != nullptr) {
        return m_toolInfo->m_energyScript;
    }
    return EnergyScript::Instance;
}

bool DigToolBase::CheckBattery() {
    // Compares with the minimum, not with the cost of a dig: 0.5 units left still allow a dig that
    // costs 1.
    if (BatteryValue() >= MIN_BATTERY) {
        return true;
    }
    ++RunStats::Current().digsRefused;
    HudLink::ShowBatteryEmpty();
    return false;
}

} // namespace game
