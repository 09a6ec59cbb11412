#pragma once
// Runs the consent flow on the start-up scene's first frame and raises Initialized when it
// has finished, whatever its outcome; the game's clock and sound are held while the consent
// form may be on screen. Advertising, the start-up's app-open ad and the notification
// permission wait for Initialized.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

class CMPManager : public engine::Behaviour {
public:
    // Run-wide flags; ResetRunFlags puts them back for a new run.
    static inline bool RequireCmp = false;  // the settings offer the privacy options form
    static inline bool Initialized = false; // the flow has finished
    static inline bool Pause = false;       // a form may be on screen from now on

    static void ResetRunFlags();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine PauseRoutine();

    bool _continue = false; // the flow has reported its end
    bool _paused = false;   // we hold the clock and the sound
};

} // namespace game
