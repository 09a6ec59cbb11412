#pragma once
// Building the UI in code. Each call makes the objects of one widget under `parent` with
// its RectTransform and components wired, styled by a flat settings struct whose defaults
// already look finished (rounded, lightly shaded, with a soft shadow), and returns the
// parts a caller usually touches next:
//
//   Canvas& hud = ui::CreateCanvas("HUD", {.matchWidthOrHeight = 1.0f});
//   auto dig = ui::CreateButton(hud.transform(), "Dig",
//                               ui::RectSettings::At(ui::Anchor::BOTTOM_RIGHT, {-40, 60}, {220,
//                               220}),
//                               {.label = "DIG", .shape = ui::ImageShape::CIRCLE});
//   dig.button.onClick.Subscribe([] { ... });
//
// CreateButton<T> makes a Button subclass (a button with a press effect) in the same way.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/OffscreenMarker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <memory>
#include <string>

namespace engine::ui {

namespace palette {
inline constexpr Color BLUE{0.17f, 0.50f, 0.95f, 1.0f};
inline constexpr Color GREEN{0.22f, 0.74f, 0.36f, 1.0f};
inline constexpr Color ORANGE{0.98f, 0.60f, 0.16f, 1.0f};
inline constexpr Color RED{0.90f, 0.25f, 0.22f, 1.0f};
inline constexpr Color DARK{0.11f, 0.13f, 0.17f, 1.0f};
inline constexpr Color PANEL{0.16f, 0.18f, 0.23f, 0.94f};
inline constexpr Color TRACK{0.08f, 0.09f, 0.12f, 0.85f};
inline constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color SHADOW{0.0f, 0.0f, 0.0f, 0.35f};
} // namespace palette

// Into `scene`, or the active scene when null.
Canvas& CreateCanvas(std::string name, const CanvasSettings& settings = {}, Scene* scene = nullptr);
GameObject& CreateElement(Transform& parent, std::string name, const RectSettings& rect);
Image& CreateImage(Transform& parent, std::string name, const RectSettings& rect,
                   const ImageSettings& image = {});
Text& CreateText(Transform& parent, std::string name, const RectSettings& rect,
                 const TextSettings& text);

// A rounded panel (a popup's body), with an optional CanvasGroup for fading it as one.
struct PanelSettings {
    Color color = palette::PANEL;
    float cornerRadius = 36.0f;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.45f};
    float shadowSoftness = 28.0f;
    Vec2 shadowOffset{0.0f, -10.0f};
    bool withGroup = true;
};
struct PanelParts {
    Image& image;
    CanvasGroup* group;
};
PanelParts CreatePanel(Transform& parent, std::string name, const RectSettings& rect,
                       const PanelSettings& s = {});

struct ButtonSettings {
    std::string label{};
    Color color = palette::BLUE;
    ImageShape shape = ImageShape::ROUNDED_RECT;
    float cornerRadius = 28.0f; // units
    float highlight = 0.18f;    // the top edge this much lighter
    Color shadowColor = palette::SHADOW;
    Vec2 shadowOffset{0.0f, -6.0f};
    float shadowSoftness = 10.0f;
    float outlineWidth = 0.0f;
    Color outlineColor{1.0f, 1.0f, 1.0f, 0.9f};
    std::shared_ptr<Texture> texture{}; // drawn inside the shape
    Color labelColor = palette::WHITE;
    float fontSize = 40.0f;
    FontWeight weight = FontWeight::BOLD;
    std::string language{};
    float labelPadding = 16.0f; // units between the label and the edges; the label shrinks to fit
    ColorBlock colors{};
};

template <typename T> struct ButtonParts {
    T& button;
    Image& image;
    Text& label;
};

namespace internal {
// The button's object with its image and label; the button component is added by the caller.
GameObject& MakeButtonObject(Transform& parent, std::string name, const RectSettings& rect,
                             const ButtonSettings& s, Image*& image, Text*& label);
} // namespace internal

template <typename T = Button, typename... Args>
ButtonParts<T> CreateButton(Transform& parent, std::string name, const RectSettings& rect,
                            const ButtonSettings& s = {}, Args&&... args) {
    Image* image = nullptr;
    Text* label = nullptr;
    GameObject& go = internal::MakeButtonObject(parent, std::move(name), rect, s, image, label);
    T& button = go.AddComponent<T>(std::forward<Args>(args)...);
    button.colors = s.colors;
    button.targetGraphic = image;
    return {button, *image, *label};
}

// A track with a fill image whose fill amount is the bar (loading, battery, health).
struct BarSettings {
    float fillAmount = 1.0f;
    Color trackColor = palette::TRACK;
    Color fillColor = palette::GREEN;
    float cornerRadius = 14.0f;
    float padding = 4.0f; // units of track around the fill
    FillMethod fillMethod = FillMethod::HORIZONTAL;
    FillOrigin fillOrigin = FillOrigin::LEFT;
    float highlight = 0.25f;
};
struct BarParts {
    Image& track;
    Image& fill;
};
BarParts CreateBar(Transform& parent, std::string name, const RectSettings& rect,
                   const BarSettings& s = {});

struct SliderStyle {
    SliderSettings value{};
    Color trackColor = palette::TRACK;
    Color fillColor = palette::BLUE;
    Color handleColor = palette::WHITE;
    float trackHeight = 16.0f; // units
    float handleSize = 56.0f;  // units
};
struct SliderParts {
    Slider& slider;
    Image& fill;
    Image& handle;
};
SliderParts CreateSlider(Transform& parent, std::string name, const RectSettings& rect,
                         const SliderStyle& s = {});

// A switch: the on and off looks are two child objects, one shown at a time.
struct ToggleStyle {
    bool isOn = false;
    Color onColor = palette::GREEN;
    Color offColor{0.35f, 0.37f, 0.42f, 1.0f};
    Color knobColor = palette::WHITE;
};
struct ToggleParts {
    Toggle& toggle;
    GameObject& onLook;
    GameObject& offLook;
};
ToggleParts CreateToggle(Transform& parent, std::string name, const RectSettings& rect,
                         const ToggleStyle& s = {});

struct InputFieldStyle {
    InputFieldSettings field{};
    std::string placeholder{};
    float fontSize = 36.0f;
    Color backgroundColor{0.96f, 0.97f, 0.99f, 1.0f};
    Color textColor = palette::DARK;
    Color placeholderColor{0.45f, 0.48f, 0.55f, 1.0f};
    Color caretColor = palette::BLUE;
    float cornerRadius = 18.0f;
    float padding = 20.0f;
};
InputField& CreateInputField(Transform& parent, std::string name, const RectSettings& rect,
                             const InputFieldStyle& s = {});

// `area` is the touch area (usually RectSettings for the left half of the screen); the ring
// rests at `restPosition` from the area's bottom-left corner.
struct JoystickStyle {
    JoystickSettings settings{};
    float ringSize = 260.0f; // units
    float knobSize = 120.0f; // units
    Vec2 restPosition{200.0f, 260.0f};
    Color ringColor{1.0f, 1.0f, 1.0f, 0.22f};
    Color knobColor{1.0f, 1.0f, 1.0f, 0.75f};
};
Joystick& CreateJoystick(Transform& parent, std::string name, const RectSettings& area,
                         const JoystickStyle& s = {});

// A round badge with an arrow that circles it toward off-screen targets. `parent` should be
// a full-screen element.
struct MarkerStyle {
    OffscreenMarkerSettings settings{};
    float size = 64.0f;
    Color color = palette::ORANGE;
    Color arrowColor = palette::ORANGE;
};
OffscreenMarker& CreateOffscreenMarker(Transform& parent, std::string name,
                                       const MarkerStyle& s = {});

// A white triangle pointing up (for arrows), made once.
[[nodiscard]] std::shared_ptr<Texture> ArrowTexture();

} // namespace engine::ui
