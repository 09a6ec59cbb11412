#include "game/player/EnergyScript.h"

#include <spdlog/spdlog.h>

#include "game/player/ITutorProgress.h"
#include "game/state/DataController.h"
#include "game/state/PrefData.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

constexpr int RECHARGE_TUTOR_STEP = 13;

void StoreEnergy(float value) {
    if (DataController::Instance != nullptr) {
        DataController::Instance->SetUserEnergy(value);
    } else {
        PrefData::SetUserEnergy(value);
    }
}

} // namespace

EnergyScript::EnergyScript(const EnergySettings& settings)
    : m_lowEnergyTriggerPercent(settings.lowEnergyTriggerPercent) {
    m_maxValue = settings.maxValue;
    m_currentValue = settings.maxValue;
}

void EnergyScript::Awake() {
    Instance = this;
}

void EnergyScript::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void EnergyScript::ChangeValue(float amount) {
    PlayerValue::ChangeValue(amount);
    StoreEnergy(m_currentValue);

    const bool low = GetChargeRatio() < m_lowEnergyTriggerPercent;
    if (low == m_isLow) {
        return;
    }
    if (low) {
        if (SoundManager::Instance != nullptr) {
            SoundManager::Instance->PlayShot(SoundManager::Instance->m_lowBattery);
        }
        if (UIManager::Instance != nullptr) {
            UIManager::Instance->Notify("Low battery", TypeNoti::WARNING, true);
        }
        spdlog::error("BATTERY LOW");
        if (ITutorProgress::Instance != nullptr) {
            ITutorProgress::Instance->SetEnergyTutor();
        } else {
            spdlog::error("NO INSTANCE");
        }
    }
    m_isLow = low;
}

bool EnergyScript::AttemptConsumeValue(float amount) {
    if (amount < 0.0f && m_currentValue <= EMPTY_EPSILON) {
        if (UIManager::Instance != nullptr) {
            UIManager::Instance->Notify("Battery Empty", TypeNoti::WARNING, true);
        }
    }
    if (amount < 0.0f && m_currentValue < EMPTY_EPSILON) {
        return false;
    }
    ChangeValue(amount);
    return true;
}

void EnergyScript::Recharge() {
    PlayerValue::Recharge();
    if (ITutorProgress::Instance != nullptr && ITutorProgress::Instance->CurrentStep() == RECHARGE_TUTOR_STEP) {
        ITutorProgress::Instance->NextTutor(RECHARGE_TUTOR_STEP);
    }
}

void EnergyScript::InitValueFromPref() {
    m_valueChangeEvent.Clear();
    m_currentValue = DataController::Instance != nullptr ? DataController::Instance->energy : PrefData::UserEnergy();
    ChangeValue(0.0f);
}

} // namespace game
