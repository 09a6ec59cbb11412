/*
 * Starts the consent form and, beside it, a routine that stops the clock and the sound while the
 * form may be open; the form's callback sets _continue, which ends the hold.
 */
#include "game/monetisation/CMPManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/monetisation/UMP.h"

namespace game {

void CMPManager::ResetRunFlags() {
    RequireCmp = false;
    Initialized = false;
    Pause = false;
}

void CMPManager::Start() {
    StartRoutine(PauseRoutine());
    const engine::Ref<CMPManager> self(this);
    // The answer may come after this object is gone: Initialized is raised regardless, _continue
    // only through a live reference.
    UMP::ShowConsentForm([self](bool) {
        Initialized = true;
        if (CMPManager* manager = self.Get()) {
            manager->_continue = true;
        }
    });
}

void CMPManager::OnDestroy() {
    if (_paused) {
        _paused = false;
        engine::Time::SetTimeScale(1.0f);
        engine::AudioListener::SetPause(false);
    }
}

engine::Routine CMPManager::PauseRoutine() {
    co_await engine::Wait::Until([] { return Pause; });
    co_await engine::Wait::NextFrame();
    // The flow has already ended, so there is nothing to hold for.
    if (_continue) {
        co_return;
    }
    _paused = true;
    engine::Time::SetTimeScale(0.0f);
    engine::AudioListener::SetPause(true);
    co_await engine::Wait::Until([this] { return _continue; });
    _paused = false;
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetPause(false);
}

} // namespace game
