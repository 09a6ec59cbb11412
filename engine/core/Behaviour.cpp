/*
 * Ties routines to the behaviour that started them by passing each request, with the behaviour as
 * owner, to the current Runtime's routine scheduler.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <cstdio>

namespace engine {

// The Runtime may already be gone when a behaviour is destroyed, and Current() is asked for only
// if it exists.
Behaviour::~Behaviour() {
    if (Runtime::Exists()) {
        Runtime::Current().routines().StopAll(*this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().IsLive()) {
        std::fprintf(stderr, "routine not started: object '%s' is not active\n",
                     gameObject().name.c_str());
        return {};
    }
    return Runtime::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (handle.valid()) {
        Runtime::Current().routines().Stop(handle);
    }
}

void Behaviour::StopAllRoutines() {
    Runtime::Current().routines().StopAll(*this);
}

} // namespace engine
