#pragma once
// A full-screen layer (the HUD, the home, tutorial and loading panels) that is simply
// switched on and off, with no animation. Put it on the panel's root object.
#include "engine/core/Behaviour.h"

namespace game {

class BasePanel : public engine::Behaviour {
public:
    bool isShow = false;

    // Sets isShow and activates the panel's object.
    virtual void Show();
    // Clears isShow and deactivates the panel's object.
    virtual void Hide();

protected:
    BasePanel() = default;
};

} // namespace game
