#pragma once
// Keeps the tutorial out of a popup's way: while any popup is open (the first launch's
// language list, a shop, the rating prompt, ...) the hints, the arrow, the markers and the
// instruction box are not drawn, since the player cannot do what they ask until it closes.
// They come back, where the tutorial has got to, the frame after the last popup closes.
//
// Put it on the layer that holds the tutorial's elements, beside the group it fades; the
// tutorial keeps running underneath, so a step done meanwhile is not lost.
#include "engine/core/Behaviour.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

class TutorPopupGate final : public engine::Behaviour {
public:
    engine::ui::CanvasGroup* m_layer = nullptr; // the group whose opacity hides the tutorial

    // Whether the tutorial is held back now (as of the last update).
    [[nodiscard]] bool holding() const { return _holding; }

protected:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    bool _holding = false;
};

} // namespace game
