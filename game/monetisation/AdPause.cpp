/*
 * Counts overlapping holds, so that the first stops clock and sound and the last restores them.
 */
#include "game/monetisation/AdPause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"

namespace game {

void AdPause::Hold() {
    if (s_holds++ == 0) {
        // Saved on the first hold only; a nested one would save 0.
        s_savedScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
        engine::AudioListener::SetPause(true);
    }
}

void AdPause::Release() {
    if (s_holds == 0) {
        return;
    }
    if (--s_holds == 0) {
        engine::Time::SetTimeScale(s_savedScale);
        engine::AudioListener::SetPause(false);
    }
}

} // namespace game
