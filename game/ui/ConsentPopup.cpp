/*
 * Builds the consent form and carries one answer back to whoever presented it. Build creates the
 * widgets, fills in the texts, connects the buttons and leaves the form hidden. PresentConsentForm
 * stores the callback and shows the form, and a button press goes through Choose, which hides it
 * and hands the choice over. The stored callback is also the state: while it is set, the form
 * counts as showing.
 */
#include "game/ui/ConsentPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/locale/Locale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace game {

namespace ui = engine::ui;
using engine::adnet::ConsentChoice;

ConsentPopup& ConsentPopup::Build(engine::Scene& scene, int sortOrder) {
    ui::Canvas& canvas = ui::CreateCanvas("ConsentCanvas", {.sortOrder = sortOrder}, &scene);
    // The component sits on the canvas, not on the cover below it, so switching the form off
    // leaves the popup itself active.
    auto& popup = canvas.gameObject().AddComponent<ConsentPopup>();
    engine::GameObject& form =
        ui::CreateImage(canvas.transform(), "Cover", ui::RectSettings::Stretch(),
                        {.color = {0.0f, 0.0f, 0.0f, 0.72f}})
            .gameObject();
    const ui::PanelParts panel =
        ui::CreatePanel(form.transform(), "Panel",
                        ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {640.0f, 900.0f}));
    engine::Transform& body = panel.image.transform();

    ui::TextSettings title;

    title.fontSize = 52.0f;
    title.weight = ui::FontWeight::BOLD;
    title.bestFit = true;
    popup._terms.emplace_back(
        &ui::CreateText(body, "Title",
                        ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -50.0f}, {560.0f, 80.0f}),
                        title),
        "consent_title");
    ui::TextSettings text;

    text.fontSize = 32.0f;
    text.bestFit = true;
    text.lineSpacing = 1.15f;
    text.color = {0.92f, 0.93f, 0.96f, 1.0f};
    popup._terms.emplace_back(
        &ui::CreateText(body, "Body",
                        ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -150.0f}, {560.0f, 300.0f}),
                        text),
        "consent_body");

    // Makes one answer button and registers its label for translation. The three calls are 110
    // units apart and each button is 96 high, which leaves gaps of 14.
    auto button = [&](const char* name, const char* term, float y, engine::Color color) {
        const auto parts = ui::CreateButton(
            body, name, ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, y}, {520.0f, 96.0f}),
            {.label = "", .color = color, .fontSize = 38.0f});
        popup._terms.emplace_back(&parts.label, term);
        return &parts.button;
    };
    popup.m_accept = button("Accept", "consent_accept", 260.0f, ui::palette::GREEN);
    popup.m_reject = button("Reject", "consent_reject", 150.0f, ui::palette::BLUE);
    popup.m_options = button("Options", "consent_options", 40.0f, {0.30f, 0.33f, 0.40f, 1.0f});
    popup.m_form = &form;
    form.SetActive(false);
    popup.Relabel();
    // Has to follow the three button assignments, because Wire skips a pointer that is null.
    popup.Wire();
    return popup;
}

void ConsentPopup::Relabel() {
    for (const auto& [label, term] : _terms) {
        label->text = engine::Locale::Translate(term);
    }
}

void ConsentPopup::Wire() {
    if (m_accept != nullptr) {
        m_accept->onClick.Subscribe([this] { Choose(ConsentChoice::ACCEPT_ALL); });
    }
    if (m_reject != nullptr) {
        m_reject->onClick.Subscribe([this] { Choose(ConsentChoice::REJECT_ALL); });
    }
    if (m_options != nullptr) {
        m_options->onClick.Subscribe([this] { Choose(ConsentChoice::CUSTOM); });
    }
}

void ConsentPopup::PresentConsentForm(bool /*privacyOptions*/,
                                      std::function<void(ConsentChoice)> onChoice) {
    _onChoice = std::move(onChoice);
    // Translated again at each presentation, so a language change since Build shows up here.
    Relabel();
    if (m_form != nullptr) {
        m_form->SetActive(true);
    }
}

void ConsentPopup::Choose(ConsentChoice choice) {
    // With no callback waiting there is nothing to answer, so a second press after the first
    // choice does nothing.
    if (!_onChoice) {
        return;
    }
    if (m_form != nullptr) {
        m_form->SetActive(false);
    }
    // The callback is moved out and the member cleared before the call. The receiver can then
    // present the form again from inside it: the new callback is not wiped, and the form, hidden
    // earlier, stays open.
    auto done = std::move(_onChoice);
    _onChoice = nullptr;
    done(choice);
}

} // namespace game
