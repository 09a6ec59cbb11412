/*
 * Ends the run on opening: base steps, then respawn if a player exists, then the event.
 */
#include "game/caves/ChestEnd.h"

#include "game/monetisation/TrackingEvent.h"
#include "game/player/IPlayerLife.h"

namespace game {

void ChestEnd::OpenDone() {
    Chest::OpenDone();
    if (IPlayerLife::Instance != nullptr) {
        IPlayerLife::Instance->PlayerRespawn();
    }
    TrackingEvent::LogFirebase(LEVEL_COMPLETE_EVENT);
}

} // namespace game
