#pragma once
// The start-up scene's readiness check of the remote configuration service: on creation it
// asks the service's client to check (and fix) what it needs on this device, and raises
// `initialized` when the answer says it can run. No network, or already initialised: it
// does nothing. A failed check is logged and not retried.
#include "engine/core/Behaviour.h"
#include "game/monetisation/TrackingEvent.h"

namespace game {

class FireBaseRemote : public engine::Behaviour {
public:
    // For the whole run; the start-up object waits for it before fetching, and the analytics
    // sender drops every event logged before it (the same flag).
    static inline bool& initialized = TrackingEvent::analyticsReady;

protected:
    void Awake() override;
};

} // namespace game
