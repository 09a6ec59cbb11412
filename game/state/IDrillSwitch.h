#pragma once
// A part of the upgrade screens that changes when the shovel gives way to the drill (the
// upgrade manager's rows and the upgrade popup).
namespace game {

class IDrillSwitch {
public:
    virtual ~IDrillSwitch() = default;
    virtual void SwitchToDrill() = 0;
};

} // namespace game
