#include "game/tutorial/TutorManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/OffscreenMarker.h"
#include "game/model/DataController.h"
#include "game/model/PrefData.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/monetisation/TrackingEvent.h"
#include "game/player/CharacterMovement.h"
#include "game/state/PlayerManager.h"
#include "game/tutorial/IndicatorScript.h"
#include "game/tutorial/PanelTutorial.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"

#include <cmath>
#include <fenv.h>

namespace game {

namespace {

void SetMarker(engine::ui::OffscreenMarker* marker, bool on) {
    if (marker != nullptr) {
        marker->gameObject().SetActive(on);
    }
}

void ShowBanner() {
    if (AdsAdapter::Instance != nullptr) {
        AdsAdapter::Instance->ShowBanner();
    }
}

// The play minutes in the tutorial's events count the scaled game clock: time spent paused
// is not play.
double SecondsSinceStart() {
    return static_cast<double>(engine::Time::time());
}

} // namespace

int TutorManager::PlayMinutes(double seconds) {
    // Halves go to the even number whatever rounding mode someone left set.
    const int previous = fegetround();
    fesetround(FE_TONEAREST);
    const double minutes = std::nearbyint(seconds / 60.0);
    fesetround(previous);
    return static_cast<int>(minutes);
}

std::string TutorManager::PlayMinutesEvent(std::string_view pattern, double seconds) {
    std::string name(pattern);
    if (const std::size_t at = name.find("{0}"); at != std::string::npos) {
        name.replace(at, 3, std::to_string(PlayMinutes(seconds)));
    }
    return name;
}

bool TutorManager::DoneMain() {
    return DataController::Instance != nullptr ? DataController::DoneTutorial()
                                               : PrefData::DoneTutorial();
}

bool TutorManager::DoneBattery() {
    return DataController::Instance != nullptr ? DataController::DoneEnergy()
                                               : PrefData::DoneEnergy();
}

void TutorManager::Register(bool on) {
    Instance = on ? this : nullptr;
    ITutorSteps::Instance = on ? this : nullptr;
    IBatteryTutorial::Instance = on ? this : nullptr;
}

void TutorManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(gameObject()); // the scene already has its manager
        return;
    }
    if (DoneMain() && DoneBattery()) {
        return; // nothing left to teach: stay out of every hook
    }
    if (DoneMain()) {
        // Finished in an earlier game: where the main chain stands when it ends, so that no
        // main step reads as in progress.
        _step = LAST_MAIN_STEP;
    }
    Register(true);
}

void TutorManager::Start() {
    if (Instance == this) {
        StartRoutine(FirstFrame());
    }
}

void TutorManager::OnDestroy() {
    if (Instance == this) {
        Register(false);
    }
}

engine::Routine TutorManager::FirstFrame() {
    co_await engine::Wait::Until([] { return UIManager::Instance != nullptr; });
    if (DoneMain()) {
        co_return; // the battery chain starts by itself when the battery runs low
    }
    StartTutor();
    if (m_isEnergyTutor) {
        SetEnergyTutor();
    }
}

engine::Routine TutorManager::UnlockLater() {
    co_await engine::Wait::Seconds(START_LOCK_SECONDS);
    _canNextStep = true;
}

void TutorManager::StartTutor() {
    if (m_panel != nullptr) {
        m_panel->ShowTutorRotate();
    }
    _canNextStep = false;
    StopRoutine(_unlock);
    _unlock = StartRoutine(UnlockLater());
}

void TutorManager::HideTutor() {
    if (m_panel != nullptr) {
        m_panel->ActiveTutorText(false);
    }
    ShowBanner();
}

void TutorManager::DoneTutor() {
    if (Instance == this) {
        Register(false);
    }
    _canNextStep = false;
    DataController::SetDoneTutorial(true);
    TrackingEvent::LogFirebase(
        PlayMinutesEvent("player_tutorial_completed_{0}", SecondsSinceStart()));
    if (UIManager::Instance != nullptr && UIManager::Instance->panelGameplay != nullptr) {
        UIManager::Instance->panelGameplay->DoneTutor(true);
    }
    HideTutor();
}

void TutorManager::NextTutor(int stepNext) {
    if (!_canNextStep || stepNext != _step + 1) {
        return;
    }
    _step = stepNext;
    ApplyStep(stepNext);
    if (DoneMain() && DoneBattery()) {
        DoneTutor();
    } else if (_canNextStep && m_panel != nullptr) {
        m_panel->ShowNextTutor();
    }
}

CharacterMovement* TutorManager::Movement() const {
    if (m_movement != nullptr) {
        return m_movement;
    }
    return PlayerManager::Instance != nullptr ? PlayerManager::Instance->characterMovement
                                              : nullptr;
}

void TutorManager::SendTo(engine::Transform* target, engine::ui::OffscreenMarker* marker) {
    engine::GameObject* object = target != nullptr ? &target->gameObject() : nullptr;
    if (CharacterMovement* movement = Movement()) {
        movement->m_currentDes = object;
    }
    if (m_indicator != nullptr) {
        m_indicator->SetTarget(object);
    }
    SetMarker(marker, true);
}

void TutorManager::Arrived(engine::ui::OffscreenMarker* marker) {
    SetMarker(marker, false);
    if (m_indicator != nullptr) {
        m_indicator->SetTarget(nullptr);
    }
}

void TutorManager::ApplyStep(int step) {
    switch (step) {
    case 1: // looked around
        if (m_panel != nullptr) {
            m_panel->HideTutorRotate();
            m_panel->ShowTutorMove();
        }
        break;
    case 2: // walked
        if (m_panel != nullptr) {
            m_panel->HideTutorMove();
            m_panel->ActiveTutorText(true);
        }
        SendTo(m_digTarget, m_digMarker);
        break;
    case 3: // at the digging spot
        Arrived(m_digMarker);
        break;
    case 6: // three ores in the bag
        SendTo(m_sell, m_sellMarker);
        break;
    case 7: // at the selling table
        Arrived(m_sellMarker);
        break;
    case LAST_MAIN_STEP: // sold
        DataController::SetDoneTutorial(true);
        ShowBanner();
        if (m_rate != nullptr) {
            m_rate->ShowRate();
        }
        TrackingEvent::LogFirebase(
            PlayMinutesEvent("player_tutorial_fake_completed_{0}", SecondsSinceStart()));
        TrackingEvent::LogFirebase("complete_tutorial");
        HideTutor();
        _canNextStep = false;
        break;
    case FIRST_BATTERY_STEP: // sent to the upgrade table
        SendTo(m_upgrade, m_upgradeMarker);
        break;
    case 11: // at the upgrade table; the destination stays there
        Arrived(m_upgradeMarker);
        break;
    case LAST_BATTERY_STEP: // battery refilled
        DataController::SetDoneEnergy(true);
        if (!DoneMain()) {
            ResumeMain();
        }
        break;
    default: // 4, 5, 8, 12: only the instruction moves on
        break;
    }
}

void TutorManager::SetEnergyTutor() {
    if (m_panel != nullptr) {
        m_panel->HideTutorRotate();
        m_panel->HideTutorMove();
    }
    if (DoneBattery()) {
        return;
    }
    if (m_panel != nullptr) {
        m_panel->ActiveTutorText(true);
    }
    // Only the main chain's place is worth keeping: a second low battery while the battery
    // chain runs would otherwise cache a battery step, and the main chain could never resume.
    if (!DoneMain() && _step < FIRST_BATTERY_STEP) {
        m_cachedStep = _step;
    }
    _step = LAST_MAIN_STEP;
    _canNextStep = true;
    if (m_panel != nullptr) {
        m_panel->ForceShowTutor(LAST_MAIN_STEP);
    }
    NextTutor(FIRST_BATTERY_STEP);
}

void TutorManager::ResumeMain() {
    const int c = m_cachedStep;
    _step = c;
    if (m_panel != nullptr) {
        if (c <= 1) {
            m_panel->ActiveTutorText(false);
            m_panel->m_currentTutor = c;
        } else {
            m_panel->ForceShowTutor(c - 1);
        }
    }
    if (c == 0) {
        StartTutor();
    }
}

} // namespace game
