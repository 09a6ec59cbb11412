#pragma once
// The tool shop's power-up wheel as the shop popup sees it: one spin, which spends the spin
// price through the HUD and spins. The wheel comes with the dig tools; it implements this.
namespace game {

class IToolSpinner {
public:
    virtual ~IToolSpinner() = default;
    virtual void Spin() = 0;

protected:
    IToolSpinner() = default;
    IToolSpinner(const IToolSpinner&) = default;
    IToolSpinner& operator=(const IToolSpinner&) = default;
};

} // namespace game
