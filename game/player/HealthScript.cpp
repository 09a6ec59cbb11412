/*
 * Applies every change of the player's health, saves it and switches the low-health feedback as
 * the value crosses the trigger. Landings come in through TakeFallDamage, which prices the speed
 * with FallDamageFor and hands the loss to ChangeValue. Loading a saved value ends in a zero
 * ChangeValue, so that the bar and the store are refreshed by the same code as a real hit.
 */
#include "game/player/HealthScript.h"

#include "game/model/DataController.h"
#include "game/model/PrefData.h"
#include "game/model/RunStats.h"
#include "game/player/IPlayerLife.h"
#include "game/ui/PanelGP.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

PanelGP* Hud() {
    return UIManager::Instance != nullptr ? UIManager::Instance->panelGameplay : nullptr;
}

void StoreHealth(float value) {
    if (DataController::Instance != nullptr) {
        DataController::Instance->SetUserHealth(value);
    } else {
        PrefData::SetUserHealth(value);
    }
}

} // namespace

HealthScript::HealthScript(const HealthSettings& settings) : m_settings(settings) {
    m_maxValue = settings.maxValue;
    m_currentValue = settings.maxValue;
}

void HealthScript::Start() {
    // The listeners look their target up when they run: captureless, they are copied for
    // free on every change (the event copies each handler it calls).
    if (IPlayerLife::Instance != nullptr) {
        // Subscribed only if the game manager is already published when Start runs; the second
        // test covers a manager that has gone by the time of death.
        m_valueRunOutEvent.Subscribe([] {
            if (IPlayerLife::Instance != nullptr) {
                IPlayerLife::Instance->OnPlayerDeath();
            }
        });
    }
}

void HealthScript::ChangeValue(float amount) {
    const float previous = m_currentValue;
    PanelGP* hud = Hud();
    // The threshold keeps refills and the zero change of InitValueFromPref from showing as damage.
    if (amount < -EMPTY_EPSILON && hud != nullptr) {
        hud->SetDamageTaken();
    }
    PlayerValue::ChangeValue(amount);
    StoreHealth(m_currentValue);

    const float v = m_currentValue;
    const auto trigger = static_cast<float>(m_lowHealthTrigger);
    // Needs the value from before the change: with a trigger of 20, 25 to 15 warns, 15 to 10 does
    // not. Landing exactly on 20 matches neither branch and keeps the current state.
    if (v < trigger && previous >= trigger) {
        if (SoundManager::Instance != nullptr) {
            SoundManager::Instance->PlayShot(SoundManager::Instance->m_lowHealth);
        }
        if (UIManager::Instance != nullptr) {
            UIManager::Instance->Notify("Low Health", TypeNoti::WARNING, true);
        }
        if (hud != nullptr) {
            hud->SetLowHealth(true);
        }
        m_isLow = true;
    } else if (v > trigger) {
        if (hud != nullptr) {
            hud->SetLowHealth(false);
        }
        m_isLow = false;
    }
}

void HealthScript::InitValueFromPref() {
    PanelGP* hud = Hud();
    // A non-zero token marks the bar as connected, so a repeated call adds no second handler and
    // other subscribers stay, unlike the battery, which clears its event.
    if (hud != nullptr && _barListener == 0) {
        _barListener = m_valueChangeEvent.Subscribe([](float fraction) {
            if (PanelGP* bar = Hud()) {
                bar->ChangeHealth(fraction);
            }
        });
    }
    m_currentValue = DataController::Instance != nullptr ? DataController::Instance->health
                                                         : PrefData::UserHealth();
    // A saved value from an older maximum is brought inside the range by the change below.
    if (m_currentValue < static_cast<float>(m_lowHealthTrigger)) {
        // Resuming hurt: the pulse shows without a new warning.
        if (hud != nullptr) {
            hud->SetLowHealth(true);
        }
        m_isLow = true;
    }
    // A saved 15 is both the previous and the new value here, so the crossing test fails and no
    // warning sounds.
    ChangeValue(0.0f);
}

float HealthScript::FallDamageFor(float ySpeed) const {
    if (std::fabs(ySpeed) < static_cast<float>(m_minSpeedForDamage) || m_damageSlot <= 0) {
        return 0.0f;
    }
    // Truncation rounds toward zero: -17 m/s with a slot of 5 gives -3 slots, and a scale of 2
    // makes that -30 health. The sign of the speed carries through, so callers must pass it
    // negative.
    const auto slots = static_cast<int>(std::trunc(ySpeed / static_cast<float>(m_damageSlot)));
    const auto damage = static_cast<float>(m_damageScale * m_damageSlot * slots);
    // Both numbers are negative, so the larger is the milder: -35 m/s gives -70, which is held at
    // -60.
    return std::max(damage, -m_maxDamage);
}

void HealthScript::TakeFallDamage(float ySpeed) {
    if (std::fabs(ySpeed) < static_cast<float>(m_minSpeedForDamage)) {
        return;
    }
    const float before = m_currentValue;
    ChangeValue(FallDamageFor(ySpeed));
    // Counts the drop in the value itself, not the computed damage, so whatever the base class
    // cuts off at the end of the range is left out.
    RunStats::Current().fallDamageTaken += before - m_currentValue;
}

} // namespace game
