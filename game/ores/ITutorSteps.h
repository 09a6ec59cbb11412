#pragma once
// The tutorial as the ores see it: loose ores and pick-ups report their milestones (step 4:
// an ore popped out, step 5: an ore was picked up). The tutorial manager implements this and
// registers itself; it accepts only the step in progress, so callers report without asking
// which step that is. Null when no tutorial runs (finished, or a scene without one).
namespace game {

class ITutorSteps {
public:
    static inline ITutorSteps* Instance = nullptr;

    virtual ~ITutorSteps() = default;
    virtual void NextTutor(int step) = 0;

protected:
    ITutorSteps() = default;
    ITutorSteps(const ITutorSteps&) = default;
    ITutorSteps& operator=(const ITutorSteps&) = default;
};

// Reports `step` to the running tutorial, if there is one.
inline void ReportTutorStep(int step) {
    if (ITutorSteps::Instance != nullptr) {
        ITutorSteps::Instance->NextTutor(step);
    }
}

} // namespace game
