#pragma once
// A component that can run routines. Routines stop when the object is deactivated or
// destroyed; disabling only the behaviour leaves them running.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Runs `routine` at once up to its first wait. Refused (empty handle, with a message)
    // when the object is not active.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    void OnObjectDeactivated() override { StopAllRoutines(); }
};

} // namespace engine
