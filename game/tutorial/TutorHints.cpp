/*
 * Builds each hint as a tree of UI elements under the given parent and returns the CanvasGroup of
 * its layer. Both builders start with MakeLayer, style their images through Shape and add a
 * fingertip with MakeFinger. Exactly one element per hint gets a TutorHintsMotion: the finger
 * itself in the look hint, the knob in the move hint. Whatever must travel along is made a child
 * of that element, and the place it is given here is the rest position its motion is added to.
 */
#include "game/tutorial/TutorHints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiBuilder.h"
#include "game/tutorial/TutorHintsMotion.h"

namespace game {

namespace ui = engine::ui;
using engine::Vec2;

namespace {

constexpr engine::Color HINT_WHITE{1.0f, 1.0f, 1.0f, 0.95f};
constexpr engine::Color HINT_FAINT{1.0f, 1.0f, 1.0f, 0.28f};
constexpr engine::Color HINT_SHADOW{0.0f, 0.0f, 0.0f, 0.4f};

// Common style of the hint images. Switching off raycastTarget here keeps them from catching
// touches; an image made without Shape would have to do so itself.
ui::ImageSettings Shape(engine::Color color, ui::ImageShape shape, float corner = 16.0f) {
    ui::ImageSettings s;
    s.color = color;
    s.shape = shape;
    s.cornerRadius = corner;
    s.raycastTarget = false;
    s.shadowColor = HINT_SHADOW;
    s.shadowSoftness = 10.0f;
    s.shadowOffset = {0.0f, -4.0f};
    return s;
}

ui::CanvasGroup& MakeLayer(engine::Transform& parent, const char* name) {
    engine::GameObject& layer = ui::CreateElement(parent, name, ui::RectSettings::Stretch());
    auto& group = layer.AddComponent<ui::CanvasGroup>();
    // The layer stretches over its whole parent, so with these flags on it could block the
    // controls the hint is about.
    group.blocksRaycasts = false;
    group.interactable = false;
    return group;
}

// A fingertip pressing down: the tip's round pad, the finger above it and a soft ring
// where it touches the glass. `at` is the pad's centre.
engine::GameObject& MakeFinger(engine::Transform& parent, const char* name, Vec2 at, float size) {
    engine::GameObject& finger =
        ui::CreateElement(parent, name, ui::RectSettings::At(ui::Anchor::CENTER, at, {size, size}));
    ui::CreateImage(
        finger.transform(), "Touch",
        ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {size * 1.5f, size * 1.5f}),
        Shape(HINT_FAINT, ui::ImageShape::CIRCLE));
    // At size 70 the bar is 56 by 126 with its centre 63 up, so its lower end lies at the pad's
    // centre and the round pad, also 56 across, forms the tip.
    ui::CreateImage(
        finger.transform(), "Finger",
        ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, size * 0.9f}, {size * 0.8f, size * 1.8f}),
        Shape(HINT_WHITE, ui::ImageShape::ROUNDED_RECT, size * 0.4f));
    ui::CreateImage(
        finger.transform(), "Pad",
        ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {size * 0.8f, size * 0.8f}),
        Shape(HINT_WHITE, ui::ImageShape::CIRCLE));
    return finger;
}

// An arrow head (the toolkit's up triangle) turned by `degrees`.
void MakeHead(engine::Transform& parent, const char* name, Vec2 at, float degrees) {
    ui::ImageSettings s = Shape(HINT_WHITE, ui::ImageShape::RECTANGLE);
    s.texture = ui::ArrowTexture();
    // Zero alpha cancels the shadow that Shape set.
    s.shadowColor = {0.0f, 0.0f, 0.0f, 0.0f};
    ui::Image& head = ui::CreateImage(
        parent, name, ui::RectSettings::At(ui::Anchor::CENTER, at, {48.0f, 48.0f}), s);
    // Positive angles turn counterclockwise, so 90 makes the up triangle point left and -90 right.
    head.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

} // namespace

ui::CanvasGroup& BuildLookHint(engine::Transform& parent, const TutorHintsSettings& s) {
    ui::CanvasGroup& group = MakeLayer(parent, "TutorRotate");
    engine::Transform& layer = group.transform();
    // The track runs 40 units past the finger's travel on each side. With the default 150, reach
    // is 190, the track is 380 long and the heads sit at -210 and 210.
    const float reach = s.swipeHalfWidth + 40.0f;
    ui::CreateImage(
        layer, "Track",
        ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, s.swipeHeight}, {2.0f * reach, 14.0f}),
        Shape(HINT_FAINT, ui::ImageShape::ROUNDED_RECT, 7.0f));
    MakeHead(layer, "HeadLeft", {-reach - 20.0f, s.swipeHeight}, 90.0f);
    MakeHead(layer, "HeadRight", {reach + 20.0f, s.swipeHeight}, -90.0f);
    engine::GameObject& finger = MakeFinger(layer, "Finger", {0.0f, s.swipeHeight}, s.fingerSize);
    finger.AddComponent<TutorHintsMotion>(HintMotionSettings{
        .path = HintPath::SWIPE, .radius = s.swipeHalfWidth, .periodSeconds = 1.8f});
    return group;
}

ui::CanvasGroup& BuildMoveHint(engine::Transform& parent, const TutorHintsSettings& s) {
    ui::CanvasGroup& group = MakeLayer(parent, "TutorMove");
    engine::Transform& layer = group.transform();
    ui::ImageSettings ring = Shape(HINT_FAINT, ui::ImageShape::CIRCLE);
    ring.outlineWidth = 6.0f;
    ring.outlineColor = HINT_WHITE;
    // The settings give the ring's centre, but the element is placed by its bottom left corner,
    // hence the half ring taken off: 200 - 130 = 70 across and 260 - 130 = 130 up.
    ui::Image& base = ui::CreateImage(layer, "Ring",
                                      ui::RectSettings::At(ui::Anchor::BOTTOM_LEFT,
                                                           {s.joystickX - s.joystickRing * 0.5f,
                                                            s.joystickY - s.joystickRing * 0.5f},
                                                           {s.joystickRing, s.joystickRing}),
                                      ring);
    engine::GameObject& knob =
        ui::CreateImage(base.transform(), "Knob",
                        ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f},
                                             {s.joystickKnob, s.joystickKnob}),
                        Shape(HINT_WHITE, ui::ImageShape::CIRCLE))
            .gameObject();
    // As a child of the knob the finger follows it without a motion of its own. By default the
    // knob reaches 55 + 60 = 115 units from the ring's centre, inside the ring's radius of 130.
    MakeFinger(knob.transform(), "Finger", {0.0f, 0.0f}, s.fingerSize);
    knob.AddComponent<TutorHintsMotion>(HintMotionSettings{
        .path = HintPath::CIRCLE, .radius = s.knobCircle, .periodSeconds = 2.0f});
    return group;
}

} // namespace game
