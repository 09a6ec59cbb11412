/*
 * Builds two shared pieces of interface: a column of notice pills and the frame that popups are
 * made on. Both functions only create widgets and hand back pointers or references to them;
 * filling in the notices, showing them and wiring the close button are left to the caller.
 */
#include "game/ui/ShellBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/ButtonEffectLogic.h"

namespace game {

namespace ui = engine::ui;

NotifySlots CreateNotifySlots(engine::Transform& parent, const NotifySlotSettings& s) {
    NotifySlots slots;
    for (int i = 0; i < s.count; ++i) {
        // Each pill starts one height plus the spacing below the one before: with a height of 60
        // and a spacing of 10, the third (i = 2) sits 140 below the first.
        const float y = -s.top - static_cast<float>(i) * (s.size.y + s.spacing);
        ui::Image& pill = ui::CreateImage(parent, "Notice " + std::to_string(i + 1),
                                          ui::RectSettings::At(ui::Anchor::TOP, {0.0f, y}, s.size),
                                          {.color = {0.05f, 0.06f, 0.09f, 0.78f},
                                           .raycastTarget = false, // notices never catch a touch
                                           .shape = ui::ImageShape::ROUNDED_RECT,
                                           .cornerRadius = s.size.y * 0.5f});
        ui::TextSettings text;
        text.fontSize = s.fontSize;
        text.weight = ui::FontWeight::BOLD;
        // A notice stays on one line: best fit shrinks a long one, down to size 18, instead of
        // wrapping it.
        text.wrap = false;
        text.bestFit = true;
        text.minFontSize = 18.0f;
        text.shadowColor = {0.0f, 0.0f, 0.0f, 0.6f};
        ui::Text& label = ui::CreateText(pill.transform(), "Label",
                                         ui::RectSettings::Stretch(24.0f, 4.0f, 24.0f, 4.0f), text);
        pill.gameObject().SetActive(false);
        // Both lists grow together, so the same index in objects and labels means the same pill.
        slots.objects.push_back(&pill.gameObject());
        slots.labels.push_back(&label);
    }
    return slots;
}

PopupFrame CreatePopupFrame(engine::Transform& parent, std::string name,
                            const PopupFrameSettings& s) {
    engine::GameObject& root =
        ui::CreateElement(parent, std::move(name), ui::RectSettings::Stretch());
    if (s.backdrop) {
        ui::CreateImage(root.transform(), "Backdrop", ui::RectSettings::Stretch(),
                        {.color = s.backdropColor});
    }
    ui::PanelParts panel = ui::CreatePanel(root.transform(), "Main", s.body);
    // Stays null when the settings give an empty title, so a caller that uses the frame's title
    // must pass some text.
    ui::Text* title = nullptr;
    if (!s.title.empty()) {
        ui::TextSettings text;
        text.text = s.title;
        text.fontSize = 52.0f;
        text.weight = ui::FontWeight::BOLD;
        text.wrap = false;
        text.bestFit = true;
        title = &ui::CreateText(panel.image.transform(), "Title",
                                ui::RectSettings::TopBand(96.0f, 24.0f), text);
    }
    // Null without a close button; the popup then has to be closed some other way, as the offline
    // popup is by its network check.
    ButtonEffectLogic* close = nullptr;
    if (s.closeButton) {
        // Straddles the body's top-right corner, where a thumb finds it.
        auto button = ui::CreateButton<ButtonEffectLogic>(
            panel.image.transform(), "Close",
            ui::RectSettings::At(ui::Anchor::TOP_RIGHT, {24.0f, 24.0f}, {96.0f, 96.0f}),
            {.label = "X",
             .color = ui::palette::RED,
             .shape = ui::ImageShape::CIRCLE,
             .outlineWidth = 4.0f,
             .fontSize = 44.0f});
        close = &button.button;
    }
    // The values are matched by position, so their order has to agree with PopupFrame. The scale
    // and time settings are passed through unused here.
    return {root, *panel.group, panel.image, close, title, s.scaleMain, s.timeScale};
}

} // namespace game
