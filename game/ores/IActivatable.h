#pragma once
// What a dig or a blast wakes up around its point: the tools call Activate on everything
// their overlap query finds on the item layer, a blast calls ForceActivate.
namespace game {

class IActivatable {
public:
    virtual ~IActivatable() = default;
    // Look again at the ground around the object (a dig happened near it).
    virtual void Activate() = 0;
    // As Activate, but the object counts as reached by the cavity whatever it finds.
    virtual void ForceActivate() = 0;

protected:
    IActivatable() = default;
    IActivatable(const IActivatable&) = default;
    IActivatable& operator=(const IActivatable&) = default;
};

} // namespace game
