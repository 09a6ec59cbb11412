#pragma once
// The tool shop's power-up wheel as the shop popup sees it: one spin, which spends the spin
// price through the HUD and spins. Declared with the wheel (ToolSpinner implements it) so the
// shop popup above reaches it without knowing the wheel's cards.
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
