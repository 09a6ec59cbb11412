#pragma once
// Shared timed waits, so routines that wait the same few durations over and over do not
// make a new wait each time.
#include "engine/core/Routine.h"

#include <map>
#include <memory>

namespace game {

class Yielder {
public:
    // The same object for the same exact duration (seconds of game time).
    static const engine::Wait::Seconds& Get(float time);
    static engine::Wait::Seconds WaitForSeconds(float time) { return engine::Wait::Seconds(time); }

private:
    static std::map<float, std::unique_ptr<engine::Wait::Seconds>>& timeInterval();
};

} // namespace game
