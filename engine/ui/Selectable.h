#pragma once
// Base of the interactive widgets (Button, Toggle, Slider, InputField): an interactable
// switch, the pointer state (hovered, pressed; counted per finger) and the colour tint of a
// target graphic for each state, faded on the real clock so paused games still react.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
    Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.80f, 0.80f, 0.80f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeSeconds = 0.08f; // real seconds from one tint to the next
};

enum class SelectableState : unsigned char { NORMAL, HIGHLIGHTED, PRESSED, DISABLED };

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    bool interactable = true;
    ColorBlock colors;
    bool tintTarget = true;
    // The graphic tinted by the state; the object's own graphic when empty.
    Ref<Graphic> targetGraphic;

    // Its own flag and every CanvasGroup above.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] SelectableState state() const;
    [[nodiscard]] bool isPressed() const { return _pressCount > 0; }
    [[nodiscard]] bool isHovered() const { return _hoverCount > 0; }

    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    [[nodiscard]] Graphic* Target() const;

private:
    void ApplyTint(bool instant);
    int _hoverCount = 0;
    int _pressCount = 0;
    Color _tintFrom{1.0f};
    Color _tintTo{1.0f};
    float _tintTime = 1.0f; // real seconds into the current fade
};

} // namespace engine::ui
