/*
 * Assembles the rating prompt from UI elements and wires it to its logic. BuildRateControl makes a
 * holder under the canvas and a RateControl whose template calls BuildRatePopup when the prompt is
 * offered. BuildRatePopup creates the element tree, stores pointers to its parts in RatePackage
 * and subscribes the buttons to that component's methods. The popup is returned with its visible
 * part switched off, waiting for ShowPopup.
 */
#include "game/rate/RateBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "game/rate/ButtonScale.h"
#include "game/rate/RateControl.h"
#include "game/rate/RatePackage.h"
#include "game/ui/BuySellLocalizer.h"

#include <string>

namespace game {

namespace ui = engine::ui;

namespace {

constexpr engine::Color GOLD{0.99f, 0.78f, 0.22f, 1.0f};
constexpr engine::Color UNLIT{0.42f, 0.45f, 0.52f, 1.0f};
constexpr float STAR_SIZE = 96.0f;     // canvas units
constexpr float STAR_SPACING = 112.0f; // canvas units between star centres

// Best fit lets a long translation shrink from the given size, down to 16, instead of running out
// of its rectangle.
ui::Text& Label(engine::Transform& parent, std::string name, const ui::RectSettings& rect,
                float size, engine::Color color = ui::palette::WHITE, bool bold = false) {
    ui::TextSettings look;
    look.fontSize = size;
    look.color = color;
    look.bestFit = true;
    look.minFontSize = 16.0f;
    look.weight = bold ? ui::FontWeight::BOLD : ui::FontWeight::REGULAR;
    return ui::CreateText(parent, std::move(name), rect, look);
}

// The localizer sits on the label's own object, so the plain pointer it is given refers to a
// neighbour component.
void Localised(ui::Text& text, std::string term) {
    text.gameObject().AddComponent<BuySellLocalizer>(std::move(term), &text);
}

// An eight-pointed star of two squares, one turned by 45 degrees.
engine::GameObject& StarShape(engine::Transform& parent, std::string name, engine::Color color) {
    engine::GameObject& star =
        ui::CreateElement(parent, std::move(name), ui::RectSettings::Stretch());
    // Each square's side is 0.62 * 96 = 59.5 units and its diagonal about 84, so the corners of
    // the turned one still stay within the 96-unit star.
    for (const float turn : {0.0f, 45.0f}) {
        ui::Image& square = ui::CreateImage(
            star.transform(), "Square",
            ui::RectSettings::At(ui::Anchor::CENTER, {}, {STAR_SIZE * 0.62f, STAR_SIZE * 0.62f}),
            {.color = color,
             .raycastTarget = false,
             .shape = ui::ImageShape::ROUNDED_RECT,
             .cornerRadius = 6.0f});
        square.transform().SetLocalEulerAngles({0.0f, 0.0f, turn});
    }
    return star;
}

// A star button: the unlit star, and the lit one over it (off until chosen).
engine::GameObject& Star(engine::Transform& row, int index, RatePackage& popup) {
    // Index 2 is the middle star at x 0; the row runs from -224 for index 0 to 224 for index 4.
    const float x = (static_cast<float>(index) - 2.0f) * STAR_SPACING;
    engine::GameObject& object = ui::CreateElement(
        row, "Star " + std::to_string(index),
        ui::RectSettings::At(ui::Anchor::CENTER, {x, 0.0f}, {STAR_SIZE, STAR_SIZE}));
    // Invisible, but it is what takes the taps: the squares of both star faces have raycastTarget
    // off. It also makes the whole 96 by 96 area respond, gaps between the points included.
    ui::CreateImage(object.transform(), "Hit", ui::RectSettings::Stretch(),
                    {.color = {1.0f, 1.0f, 1.0f, 0.0f}});
    StarShape(object.transform(), "Unlit", UNLIT);
    engine::GameObject& lit = StarShape(object.transform(), "Lit", GOLD);
    lit.SetActive(false);
    auto& button = object.AddComponent<ui::Button>();
    button.onClick.Subscribe([target = &popup, index] { target->OnStarClick(index); });
    object.AddComponent<ButtonScale>();
    // The lit face is returned, not the button, because OnStarClick switches only the face. The
    // button stays active, so the player can still change the choice.
    return lit;
}

// The gray and the green button share this rectangle, so switching one off and the other on looks
// like a single button changing colour. The caller adds the click action, which only the green one
// gets.
engine::GameObject& Submit(engine::Transform& panel, const char* name, engine::Color color) {
    auto parts = ui::CreateButton<ui::Button>(
        panel, name, ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 60.0f}, {420.0f, 96.0f}),
        {.color = color, .fontSize = 40.0f});
    Localised(parts.label, "rate_submit");
    parts.button.gameObject().AddComponent<ButtonScale>();
    return parts.button.gameObject();
}

} // namespace

RatePackage& BuildRatePopup(engine::Transform& canvas, const RateBuild& build) {
    engine::GameObject& root = ui::CreateElement(canvas, "RatePopup", ui::RectSettings::Stretch());
    auto& popup = root.AddComponent<RatePackage>();
    popup.productName = build.productName;
    popup.storePage = build.storePage;
    popup.m_reviewService = build.review;

    // RatePackage sits on the root and only this child is switched on and off. Closing the popup
    // therefore leaves the component's own object active, and a review started at five stars can
    // go on after the panel is gone.
    engine::GameObject& shown =
        ui::CreateElement(root.transform(), "Canvas", ui::RectSettings::Stretch());
    popup.canvas = &shown;
    popup.canvasGroup = &shown.AddComponent<ui::CanvasGroup>();
    ui::Image& backdrop =
        ui::CreateImage(shown.transform(), "Backdrop", ui::RectSettings::Stretch(),
                        {.color = {0.0f, 0.0f, 0.0f, 0.6f}});
    popup.btnBackdrop = &backdrop.gameObject().AddComponent<ui::Button>();

    ui::PanelParts panel =
        ui::CreatePanel(shown.transform(), "Container",
                        ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 0.0f}, {720.0f, 720.0f}),
                        {.withGroup = false});
    engine::Transform& body = panel.image.transform();
    // The panel rests at y 0 on the bottom anchor, which is the value ShowPopup slides it to. A
    // different resting y here would be lost at the first slide-in.
    popup.container = panel.image.gameObject().GetComponent<ui::RectTransform>();
    // The panel's own taps must not reach the backdrop under it.
    panel.image.gameObject().AddComponent<ui::Button>();

    engine::GameObject& title = ui::CreateElement(
        body, "Title", ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -90.0f}, {640.0f, 150.0f}));
    // Both title labels hang under this one object, so ShowFeedback clears them together by
    // switching it off.
    popup.titleObject = &title;
    Localised(Label(title.transform(), "Ask",
                    ui::RectSettings::At(ui::Anchor::TOP, {0.0f, 0.0f}, {640.0f, 60.0f}), 38.0f),
              "rate_title");
    popup.txtNameGame = &Label(
        title.transform(), "NameGame",
        ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 0.0f}, {640.0f, 80.0f}), 64.0f, GOLD, true);

    // An empty marker, never drawn. It uses the same TOP anchor as the star row, so ShowFeedback
    // can copy its anchoredPosition straight into the row: y goes from -280 to -100, 180 units up
    // into the place of the title.
    engine::GameObject& top = ui::CreateElement(
        body, "TopPoint", ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -100.0f}, {10.0f, 10.0f}));
    popup.topPoint = top.GetComponent<ui::RectTransform>();
    engine::GameObject& row = ui::CreateElement(
        body, "StarRow",
        ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -280.0f}, {600.0f, STAR_SIZE}));
    popup.starRow = row.GetComponent<ui::RectTransform>();
    // The loop index is both the slot in starsOn and the value the button passes to OnStarClick,
    // so the two must stay in step.
    for (int i = 0; i < RatePackage::STARS; ++i) {
        popup.starsOn[static_cast<std::size_t>(i)] = &Star(row.transform(), i, popup);
    }

    engine::GameObject& feedback = ui::CreateElement(
        body, "Feedback", ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -330.0f}, {620.0f, 200.0f}));
    Localised(Label(feedback.transform(), "Text", ui::RectSettings::Stretch(), 34.0f),
              "rate_feedback");
    feedback.SetActive(false);
    popup.feedbackObj = &feedback;

    popup.objSubmitGray = &Submit(body, "SubmitGray", UNLIT);
    popup.objSubmitGreen = &Submit(body, "SubmitGreen", ui::palette::GREEN);
    popup.objSubmitGreen->SetActive(false);
    // What the feedback panel sends is the designer's: here the submit closes the popup.
    popup.objSubmitGreen->GetComponent<ui::Button>()->onClick.Subscribe(
        [target = &popup] { target->HidePopup(); });

    shown.SetActive(false);
    return popup;
}

RateControl& BuildRateControl(engine::Scene& scene, engine::Transform& canvas,
                              const RateBuild& build) {
    engine::GameObject& holder =
        ui::CreateElement(canvas, "RateCanvas", ui::RectSettings::Stretch());
    auto& object = scene.CreateObject("RateControl");
    // The object stays inactive until its fields are filled, because RateControl::Awake reads
    // canvasTrans. If that were still null, a prompt already offered in an earlier run would leave
    // its holder in the scene.
    object.SetActive(false);
    auto& control = object.AddComponent<RateControl>();
    control.canvasTrans = &holder.transform();
    // The settings are captured by value: the template runs long after this call, when the
    // caller's RateBuild, often a temporary, is gone. The review service inside is still a plain
    // pointer and must outlive the popup.
    control.m_popupTemplate = [build](engine::Transform& parent) -> RatePackage& {
        return BuildRatePopup(parent, build);
    };
    object.SetActive(true);
    return control;
}

} // namespace game
