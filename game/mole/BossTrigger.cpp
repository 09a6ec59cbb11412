/*
 * Handles a body entering the volume: wakes the room, hands over the music, then records and
 * reports the entry. A missing room or sound manager skips just its own step, so the entry is
 * still recorded, again for each body that enters.
 */
#include "game/mole/BossTrigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/model/RunStats.h"
#include "game/monetisation/TrackingEvent.h"
#include "game/ui/SoundManager.h"

namespace game {

void BossTrigger::OnTriggerEnter(engine::Collider& /*other*/) {
    if (m_bossLevel != nullptr && !m_bossLevel->activeSelf()) {
        m_bossLevel->SetActive(true);
    }
    if (SoundManager* sound = SoundManager::Instance; sound != nullptr) {
        if (sound->musicSource != nullptr) {
            sound->musicSource->Stop();
        }
        if (sound->m_boss) {
            sound->PlayLoop(sound->m_boss); // ignored while it loops already
        }
    }
    RunStats::Current().bossRoomEntered = true;
    TrackingEvent::LogFirebase(JOIN_EVENT);
}

} // namespace game
