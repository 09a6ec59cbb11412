#pragma once
// An on/off switch. Its look is two objects: `onObject` is shown while on and `offObject`
// while off (either may be empty). A click flips it.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle final : public Selectable, public PointerClickHandler {
public:
    explicit Toggle(bool on = false) : _isOn(on) {}

    Ref<GameObject> onObject;
    Ref<GameObject> offObject;
    Event<void(bool)> onValueChanged;

    [[nodiscard]] bool isOn() const { return _isOn; }
    void SetIsOn(bool on, bool notify = true);
    void OnPointerClick(const PointerEventData& event) override;
    // Shows the indicator of the current state (after the indicators were assigned).
    void RefreshLook();

protected:
    void Start() override;

private:
    bool _isOn;
};

} // namespace engine::ui
