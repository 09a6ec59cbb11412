#pragma once
// The tutorial's battery lesson, started the first time the battery runs low. The tutorial
// manager implements it and publishes itself in Instance while it exists; with none, the
// battery writes "NO INSTANCE" to the error log instead.
namespace game {

class IBatteryTutorial {
public:
    static inline IBatteryTutorial* Instance = nullptr;

    virtual ~IBatteryTutorial() = default;
    virtual void SetEnergyTutor() = 0;
};

} // namespace game
