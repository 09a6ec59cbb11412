/*
 * Keeps the battery's charge and tells the rest of the game about it. Draws enter through
 * AttemptConsumeValue, which turns them away on an empty battery and otherwise passes them to
 * ChangeValue; that applies the amount through the base class, saves the result and reacts when
 * the charge crosses the low fraction. InitValueFromPref connects the HUD bar, loads the saved
 * charge and pushes it through the same path with a zero change.
 */
#include "game/player/EnergyScript.h"

#include "game/model/DataController.h"
#include "game/model/IBatteryTutorial.h"
#include "game/model/ITutorSteps.h"
#include "game/model/PrefData.h"
#include "game/ui/EnergyFillController.h"
#include "game/ui/PanelGP.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"

#include <spdlog/spdlog.h>

namespace game {

namespace {

constexpr int RECHARGE_TUTOR_STEP = 13;

PanelGP* Hud() {
    return UIManager::Instance != nullptr ? UIManager::Instance->panelGameplay : nullptr;
}

// The store goes through DataController while one exists; InitValueFromPref picks its source the
// same way, so both must keep the same order of preference.
void StoreEnergy(float value) {
    if (DataController::Instance != nullptr) {
        DataController::Instance->SetUserEnergy(value);
    } else {
        PrefData::SetUserEnergy(value);
    }
}

} // namespace

EnergyScript::EnergyScript(const EnergySettings& settings) : m_settings(settings) {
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

    // Works on the crossing, not the level: with a maximum of 100 and a fraction of 0.2, going
    // from 21 to 19 warns, 19 to 18 returns early, and a charge back at 20 resets the state so
    // that the next fall warns again.
    const bool low = GetChargeRatio() < m_lowEnergyTriggerPercent;
    if (low == m_isLow) {
        return;
    }
    if (m_fillController != nullptr) {
        m_fillController->SetStateColor(low);
    }
    if (low) {
        if (SoundManager::Instance != nullptr) {
            SoundManager::Instance->PlayShot(SoundManager::Instance->m_lowBattery);
        }
        if (UIManager::Instance != nullptr) {
            UIManager::Instance->Notify("Low battery", TypeNoti::WARNING, true);
        }
        spdlog::error("BATTERY LOW");
        if (IBatteryTutorial::Instance != nullptr) {
            IBatteryTutorial::Instance->SetEnergyTutor();
        } else {
            spdlog::error("NO INSTANCE");
        }
    }
    m_isLow = low;
}

bool EnergyScript::AttemptConsumeValue(float amount) {
    if (amount < 0.0f && m_currentValue <= EMPTY_EPSILON) {
        if (PanelGP* hud = Hud()) {
            hud->CheckOffJetPack();
            hud->CheckOffAutoDig();
        }
        if (UIManager::Instance != nullptr) {
            UIManager::Instance->Notify("Battery Empty", TypeNoti::WARNING, true);
        }
    }
    // The size of the draw is not compared with the charge, so a battery that is nearly empty
    // still grants a last full draw. Positive amounts skip both tests and simply charge.
    if (amount < 0.0f && m_currentValue < EMPTY_EPSILON) {
        return false;
    }
    ChangeValue(amount);
    return true;
}

void EnergyScript::Recharge() {
    PlayerValue::Recharge();
    if (ITutorSteps::Instance != nullptr &&
        ITutorSteps::Instance->CurrentStep() == RECHARGE_TUTOR_STEP) {
        ITutorSteps::Instance->NextTutor(RECHARGE_TUTOR_STEP);
    }
}

void EnergyScript::InitValueFromPref() {
    // Clearing first keeps a repeated call from stacking bar handlers, but it also drops any other
    // subscriber, which must subscribe after this.
    m_valueChangeEvent.Clear();
    if (Hud() != nullptr) {
        // Captureless: the event copies each handler it calls, once per thrust frame here.
        m_valueChangeEvent.Subscribe([](float fraction) {
            if (PanelGP* bar = Hud()) {
                bar->ChangeEnergy(fraction);
            }
        });
    }
    m_currentValue = DataController::Instance != nullptr ? DataController::Instance->energy
                                                         : PrefData::UserEnergy();
    ChangeValue(0.0f);
}

} // namespace game
