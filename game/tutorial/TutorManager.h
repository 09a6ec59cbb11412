#pragma once
// Leads a new player through the first loop in two numbered chains of steps:
//   main (1-9): look, walk, reach the digging spot, knock an ore loose, pick it up, fill the
//               bag to three, reach the selling table, open the selling popup, sell;
//   battery (10-13): reach the upgrade table, open the upgrade popup, refill the battery.
// Gameplay code reports milestones through ITutorSteps::NextTutor; only the step in
// progress (CurrentStep) is taken, and nothing is taken while the chain is locked (the
// first second, and between the end of the main chain and the battery chain).
//
// The battery chain starts the first time the battery runs low (IBatteryTutorial), even in
// the middle of the main chain, which it suspends and afterwards resumes at the step it
// was on. Each chain's end is saved ("done_tutor", "done_energy"), so neither runs twice;
// once both are saved the manager leaves Instance and every hook in the game goes quiet.
//
// The scene builder fills in the panel, the arrow, the three targets with their
// off-screen markers and the movement (TutorialBuilder.h does it).
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/model/IBatteryTutorial.h"
#include "game/model/ITutorSteps.h"

#include <string>
#include <string_view>

namespace engine {
class Transform;
}
namespace engine::ui {
class OffscreenMarker;
}

namespace game {

class CharacterMovement;
class IndicatorScript;
class PanelTutorial;

class TutorManager : public engine::Behaviour, public ITutorSteps, public IBatteryTutorial {
public:
    // The store-rating offer made when the main chain ends; the rating prompt implements it.
    class IRateControl {
    public:
        virtual ~IRateControl() = default;
        virtual void ShowRate() = 0;
    };

    static constexpr float START_LOCK_SECONDS = 1.0f; // game seconds before step 1 is taken
    static constexpr int LAST_MAIN_STEP = 9;
    static constexpr int FIRST_BATTERY_STEP = 10;
    static constexpr int LAST_BATTERY_STEP = 13;

    // While a chain may still run; null once both are done (and in a second manager).
    static inline TutorManager* Instance = nullptr;

    // The digging spot, the selling table and the upgrade table, each with its marker
    // (switched on while the player is sent there). Any may be null.
    engine::Transform* m_digTarget = nullptr;
    engine::Transform* m_sell = nullptr;
    engine::Transform* m_upgrade = nullptr;
    engine::ui::OffscreenMarker* m_digMarker = nullptr;
    engine::ui::OffscreenMarker* m_sellMarker = nullptr;
    engine::ui::OffscreenMarker* m_upgradeMarker = nullptr;

    PanelTutorial* m_panel = nullptr;
    IndicatorScript* m_indicator = nullptr;
    // Whose destination the distance steps measure; null: the player manager's.
    CharacterMovement* m_movement = nullptr;
    IRateControl* m_rate = nullptr;

    // Start the battery chain right after the main one (a designer switch for trying it).
    bool m_isEnergyTutor = false;
    // The main chain's last completed step while the battery chain runs.
    int m_cachedStep = 0;

    [[nodiscard]] int CurrentStep() const override { return _step + 1; }
    void NextTutor(int stepNext) override;
    // The battery has turned low: run the battery chain unless it was done.
    void SetEnergyTutor() override;

    // Shows the look hint and locks the chain for START_LOCK_SECONDS.
    void StartTutor();
    // Hides the instruction box and shows the banner advertisement.
    void HideTutor();
    // Both chains are done: leave Instance, save, report, tell the HUD.
    void DoneTutor();

    // The last completed step (the economy asks for it).
    [[nodiscard]] int step() const { return _step; }
    [[nodiscard]] bool canNextStep() const { return _canNextStep; }

    // Whole minutes of `seconds`, halves to the even number (150 s: 2, 210 s: 4).
    [[nodiscard]] static int PlayMinutes(double seconds);
    // `pattern` with "{0}" replaced by PlayMinutes(seconds).
    [[nodiscard]] static std::string PlayMinutesEvent(std::string_view pattern, double seconds);

    // The saved flags, through the cached player state.
    [[nodiscard]] static bool DoneMain();
    [[nodiscard]] static bool DoneBattery();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine FirstFrame();
    engine::Routine UnlockLater();
    void ApplyStep(int step);
    void SendTo(engine::Transform* target, engine::ui::OffscreenMarker* marker);
    void Arrived(engine::ui::OffscreenMarker* marker);
    void ResumeMain();
    void Register(bool on);
    [[nodiscard]] CharacterMovement* Movement() const;

    bool _canNextStep = false;
    int _step = 0;
    engine::RoutineHandle _unlock{};
};

} // namespace game
