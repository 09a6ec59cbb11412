#pragma once
// What gameplay code asks of the running tutorial: the step in progress, and completing a
// step (only the step in progress is accepted, so callers report milestones freely).
// The tutorial manager registers itself in Instance while a sequence may still run and
// clears it when both are done; every hook checks Instance first.
namespace game {

class ITutorSteps {
public:
    static inline ITutorSteps* Instance = nullptr;

    virtual ~ITutorSteps() = default;
    virtual void NextTutor(int stepNext) = 0;
    [[nodiscard]] virtual int CurrentStep() const = 0;
};

} // namespace game
