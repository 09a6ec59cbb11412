#pragma once
// The dig tools as the HUD's dig and auto-dig buttons drive them (the dig tool manager).

namespace game {

class IDigControls {
public:
    static inline IDigControls* Instance = nullptr;

    virtual ~IDigControls() = default;

    // The current tool digs (or picks up what it looks at).
    virtual void Dig() = 0;
    // The current tool's auto-dig is switched.
    virtual void SwitchAutoDigState() = 0;
};

} // namespace game
