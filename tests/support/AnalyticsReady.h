#pragma once
// The analytics service counted as initialised (or not) for a test's length: the senders
// drop every analytics event until the start-up has seen the service ready, so a test of
// what the game sends starts from a ready service. The previous state comes back at the end.
#include "game/monetisation/TrackingEvent.h"

namespace testsupport {

class AnalyticsReady {
public:
    explicit AnalyticsReady(bool ready = true) : _previous(game::TrackingEvent::analyticsReady) {
        game::TrackingEvent::analyticsReady = ready;
    }
    ~AnalyticsReady() { game::TrackingEvent::analyticsReady = _previous; }
    AnalyticsReady(const AnalyticsReady&) = delete;
    AnalyticsReady& operator=(const AnalyticsReady&) = delete;

private:
    bool _previous;
};

} // namespace testsupport
