#pragma once
// A button that repeats its action every frame while a finger holds it down.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <vector>

namespace game {

class ButtonHold : public engine::Component,
                   public engine::ui::PointerDownHandler,
                   public engine::ui::PointerUpHandler {
public:
    std::vector<std::function<void()>> m_onHold; // run once per frame while held, in order
    bool m_isHolding = false;

    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;

protected:
    void Update() override;
    void OnDisable() override;
};

} // namespace game
