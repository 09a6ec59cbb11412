#pragma once
// What the player's scripts need of the tutorial: which step is in progress and a way to
// report a finished milestone. The tutorial manager implements it and publishes itself in
// Instance while it exists; with none, milestones are simply not reported.
namespace game {

class ITutorProgress {
public:
    static inline ITutorProgress* Instance = nullptr;

    virtual ~ITutorProgress() = default;
    // The step in progress.
    [[nodiscard]] virtual int CurrentStep() const = 0;
    // Completes `step`; the tutorial ignores any step that is not the one in progress.
    virtual void NextTutor(int step) = 0;
    // Starts the battery tutorial (the battery ran low for the first time).
    virtual void SetEnergyTutor() = 0;
};

} // namespace game
