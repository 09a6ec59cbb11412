/*
 * Assembles the two popups under one parent and wires their widgets into the components that run
 * them. For each, a frame comes first, then controls are placed at fixed offsets in its body while
 * their addresses are collected in a parts struct, which the popup component takes when it is
 * attached to the root. The settings popup has to be built first, because the language popup keeps
 * a pointer to it. What is passed around are references and pointers to scene objects, valid only
 * as long as the scene keeps those.
 */
#include "game/settings/SettingsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "game/player/SensitivityScript.h"
#include "game/settings/GraphicsQuality.h"
#include "game/settings/ItemLanguage.h"
#include "game/settings/LanguageSetup.h"
#include "game/settings/PopupLanguage.h"
#include "game/settings/PopupSetting.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/BuySellLocalizer.h"
#include "game/ui/LocalizedLabel.h"
#include "game/ui/ShellBuilder.h"
#include "game/ui/UIManager.h"

#include <string>
#include <vector>

namespace game {

namespace ui = engine::ui;

namespace {

constexpr engine::Color MUTED_BLUE{0.30f, 0.38f, 0.52f, 1.0f};
constexpr engine::Color ROW{0.24f, 0.27f, 0.34f, 1.0f};

// A label that shows `term` in the player's language and follows every change.
ui::Text& Localised(ui::Text& text, std::string term) {
    text.gameObject().AddComponent<BuySellLocalizer>(std::move(term), &text);
    return text;
}

// The size passed in is the upper limit: with wrapping off, best fit shrinks a long translation to
// keep it on one line, down to 18. The sensitivity caption, for example, may go from 34 to 18.
ui::Text& Caption(engine::Transform& parent, std::string name, const ui::RectSettings& rect,
                  float size) {
    ui::TextSettings look;
    look.fontSize = size;
    look.weight = ui::FontWeight::BOLD;
    look.wrap = false;
    look.bestFit = true;
    look.minFontSize = 18.0f;
    return ui::CreateText(parent, std::move(name), rect, look);
}

// A sound switch: the button with its label and the off mark over it (a dimmed face crossed
// by a red bar), shown while the setting is off.
struct SoundSwitch {
    ButtonEffectLogic& button;
    engine::GameObject& offMark;
};

SoundSwitch MakeSoundSwitch(engine::Transform& parent, std::string name, engine::Vec2 position,
                            std::string term, engine::Color color) {
    auto parts = ui::CreateButton<ButtonEffectLogic>(
        parent, name, ui::RectSettings::At(ui::Anchor::TOP, position, {250.0f, 150.0f}),
        {.color = color, .fontSize = 38.0f});
    Localised(parts.label, std::move(term));
    // A child of the button's image, stretched over it, so one SetActive on this object shows or
    // hides the dim face and the bar together.
    engine::GameObject& off =
        ui::CreateElement(parts.image.transform(), "Off", ui::RectSettings::Stretch());
    // Neither overlay image is a raycast target, so a press on a switched-off button still reaches
    // the button beneath and can turn the sound on again.
    ui::CreateImage(off.transform(), "Dim", ui::RectSettings::Stretch(),
                    {.color = {0.0f, 0.0f, 0.0f, 0.45f},
                     .raycastTarget = false,
                     .shape = ui::ImageShape::ROUNDED_RECT,
                     .cornerRadius = 28.0f});
    ui::Image& bar = ui::CreateImage(off.transform(), "Cross",
                                     ui::RectSettings::At(ui::Anchor::CENTER, {}, {250.0f, 16.0f}),
                                     {.color = ui::palette::RED,
                                      .raycastTarget = false,
                                      .shape = ui::ImageShape::ROUNDED_RECT,
                                      .cornerRadius = 8.0f,
                                      .outlineWidth = 3.0f,
                                      .outlineColor = ui::palette::WHITE});
    // The angle follows the button's diagonal: a face of 250 by 150 rises at atan(150 / 250),
    // about 31 degrees. The diagonal is about 292 long, so the bar of 250 ends short of the
    // corners. A new button size needs a new angle.
    bar.transform().SetLocalEulerAngles({0.0f, 0.0f, 31.0f});
    off.SetActive(false);
    return {parts.button, off};
}

PopupSetting& BuildSettingPopup(engine::Transform& parent, const SettingsBuild& build,
                                ui::Slider*& slider) {
    PopupFrameSettings frameLook;
    frameLook.body = ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {620.0f, 1000.0f});
    frameLook.title = " ";
    PopupFrame frame = CreatePopupFrame(parent, "PopupSetting", frameLook);
    Localised(*frame.title, "settings_title");
    engine::Transform& body = frame.body.transform();

    PopupSettingParts parts;
    parts.popup = frame.Parts();
    SoundSwitch music =
        MakeSoundSwitch(body, "Music", {-140.0f, -140.0f}, "settings_music", ui::palette::GREEN);
    SoundSwitch sfx =
        MakeSoundSwitch(body, "Sfx", {140.0f, -140.0f}, "settings_sound", ui::palette::ORANGE);
    parts.btnMusic = &music.button;
    parts.offMusic = &music.offMark;
    parts.btnSfx = &sfx.button;
    parts.offSfx = &sfx.offMark;

    Localised(Caption(body, "Sensitivity",
                      ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -325.0f}, {520.0f, 50.0f}),
                      34.0f),
              "settings_sensitivity");
    ui::SliderStyle sliderLook;
    // The starting value 0.5 has to lie in the tuning's range; the tuning reader refuses a file
    // whose range leaves out the stored default.
    sliderLook.value = {.minValue = build.tuning.sensitivityMin,
                        .maxValue = build.tuning.sensitivityMax,
                        .value = 0.5f};
    sliderLook.trackHeight = 18.0f;
    ui::SliderParts sens = ui::CreateSlider(
        body, "SensitivitySlider",
        ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -390.0f}, {500.0f, 64.0f}), sliderLook);
    slider = &sens.slider;
    parts.sensSlider = slider;

    Localised(Caption(body, "LanguageCaption",
                      ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -465.0f}, {520.0f, 44.0f}),
                      30.0f),
              "LANGUAGE");
    auto language = ui::CreateButton<ButtonEffectLogic>(
        body, "Language", ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -535.0f}, {500.0f, 96.0f}),
        {.label = "English", .color = ui::palette::BLUE, .fontSize = 40.0f});
    // This label gets no localizer: the popup receives it as a plain text, with "English" as its
    // first content.
    parts.btnLanguage = &language.button;
    parts.txtLanguage = &language.label;

    auto privacy = ui::CreateButton<ButtonEffectLogic>(
        body, "Privacy", ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -650.0f}, {500.0f, 84.0f}),
        {.color = MUTED_BLUE, .fontSize = 32.0f});
    Localised(privacy.label, "settings_privacy");
    parts.btnPrivacy = &privacy.button;

    auto modify = ui::CreateButton<ButtonEffectLogic>(
        body, "Consent", ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -850.0f}, {500.0f, 84.0f}),
        {.color = MUTED_BLUE, .fontSize = 32.0f});
    Localised(modify.label, "settings_consent");
    modify.button.gameObject().SetActive(false); // shown by the popup where consent applies
    parts.btnModify = &modify.button;

    // The graphics level, under the privacy page (the consent button, where it shows, below
    // it): each press steps low, medium, high and round again.
    auto graphics = ui::CreateButton<ButtonEffectLogic>(
        body, "Graphics", ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -750.0f}, {500.0f, 84.0f}),
        {.color = MUTED_BLUE, .fontSize = 32.0f});
    auto& graphicsLabel = graphics.label.gameObject().AddComponent<LocalizedLabel>(
        GraphicsQuality::Term(GraphicsQuality::HIGH));
    // Made as an object of the scene and not as a child of the popup, so hiding the popup does not
    // switch it off: frame times can be measured while the popup is closed.
    auto& quality = frame.root.scene()
                        .CreateObject("GraphicsQuality")
                        .AddComponent<GraphicsQuality>(build.tuning);
    quality.m_label = &graphicsLabel;
    // The lambda refers to the component itself and not to the local name, so it stays valid after
    // this function returns, for as long as the scene keeps the GraphicsQuality object.
    graphics.button.onClick.Subscribe([&quality] { quality.StepLevel(); });

    // A developer tool: its label is not translated.
    if (build.developerTools) {
        auto cheat = ui::CreateButton<ButtonEffectLogic>(
            body, "Cheat",
            ui::RectSettings::At(ui::Anchor::BOTTOM_LEFT, {24.0f, 20.0f}, {96.0f, 56.0f}),
            {.label = "DEV",
             .color = {0.35f, 0.37f, 0.42f, 0.8f},
             .cornerRadius = 16.0f,
             .fontSize = 24.0f});
        parts.btnCheat = &cheat.button;
    }

    parts.privacyUrl = build.tuning.privacyUrl;
    parts.consent = build.consent;
    auto& script = frame.root.AddComponent<SensitivityScript>();
    script.m_slider = slider;
    // May still be null here; the caller can set it later through the sensitivity reference in the
    // result.
    script.m_movement = build.movement;
    script.m_lookSpeedScale = build.lookSpeedScale;
    parts.m_sens = &script;
    frame.root.SetActive(false);
    // Attached last because the component takes the parts in this call, so each pointer has to be
    // filled in before it.
    return frame.root.AddComponent<PopupSetting>(parts);
}

PopupLanguage& BuildLanguagePopup(engine::Transform& parent, PopupSetting& setting) {
    constexpr int COLUMNS = 2;
    // Rounds up so that an odd count gets a row for its last entry: 13 languages would give (13 +
    // 2 - 1) / 2 = 7 rows, 12 would give 6.
    constexpr int ROWS = (LanguageSetup::COUNT + COLUMNS - 1) / COLUMNS;
    constexpr engine::Vec2 ROW_SIZE{280.0f, 98.0f};
    constexpr float ROW_GAP = 14.0f;
    constexpr float LIST_TOP = 130.0f;

    PopupFrameSettings frameLook;
    frameLook.body = ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {640.0f, 1060.0f});
    frameLook.title = "LANGUAGE";
    PopupFrame frame = CreatePopupFrame(parent, "PopupLanguage", frameLook);
    engine::Transform& body = frame.body.transform();

    PopupLanguageParts parts;
    parts.popup = frame.Parts();
    // The title and the confirm label go to the popup as plain texts without a localizer, so any
    // translation of them is left to PopupLanguage.
    parts.txtLanguage = frame.title;
    for (int i = 0; i < LanguageSetup::COUNT; ++i) {
        // Fills the left column from top to bottom before the right one. With 7 rows, entry 8
        // lands in column 1, row 1.
        const int column = i / ROWS;
        const int row = i % ROWS;
        // The columns sit at x = -147 and 147, half of 280 + 14, which leaves a gap of 14 between
        // them. Rows go down in steps of 98 + 14 = 112, so row 2 is at -130 - 224 = -354.
        const engine::Vec2 position{(column == 0 ? -1.0f : 1.0f) * (ROW_SIZE.x + ROW_GAP) * 0.5f,
                                    -LIST_TOP - static_cast<float>(row) * (ROW_SIZE.y + ROW_GAP)};
        auto button = ui::CreateButton<ButtonEffectLogic>(
            body, "Row " + std::to_string(i),
            ui::RectSettings::At(ui::Anchor::TOP, position, ROW_SIZE),
            {.color = ROW,
             .cornerRadius = 22.0f,
             .fontSize = 36.0f,
             .weight = ui::FontWeight::REGULAR,
             .labelPadding = 18.0f});
        // The name leaves room for the tick on the right.
        auto* labelRect = button.label.gameObject().GetComponent<ui::RectTransform>();
        // The tick is 40 wide and set 16 in from the edge, so it takes up 56; the inset of 64
        // leaves 8 between it and the name.
        labelRect->Apply(ui::RectSettings::Stretch(18.0f, 8.0f, 64.0f, 8.0f));
        ui::Image& tick =
            ui::CreateImage(button.image.transform(), "Tick",
                            ui::RectSettings::At(ui::Anchor::RIGHT, {-16.0f, 0.0f}, {40.0f, 40.0f}),
                            {.color = ui::palette::GREEN,
                             .raycastTarget = false,
                             .shape = ui::ImageShape::CIRCLE,
                             .outlineWidth = 4.0f,
                             .outlineColor = ui::palette::WHITE});
        tick.gameObject().SetActive(false);
        auto& item = button.button.gameObject().AddComponent<ItemLanguage>(
            ItemLanguageParts{&button.label, &button.button, &tick.gameObject()});
        // Pushed in index order, so entry i of the list is the button named "Row i".
        parts.itemLanguages.push_back(&item);
    }
    auto ok = ui::CreateButton<ButtonEffectLogic>(
        body, "Confirm", ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 40.0f}, {360.0f, 104.0f}),
        {.label = "Confirm", .color = ui::palette::GREEN, .fontSize = 42.0f});
    parts.buttonOk = &ok.button;
    parts.txtConfirm = &ok.label;
    parts.popupSetting = &setting;
    frame.root.SetActive(false);
    return frame.root.AddComponent<PopupLanguage>(parts);
}

} // namespace

SettingsPopups BuildSettingsPopups(engine::Transform& parent, const SettingsBuild& build) {
    ui::Slider* slider = nullptr;
    PopupSetting& setting = BuildSettingPopup(parent, build, slider);
    // Created second under the same parent, so that it lies above the settings popup.
    PopupLanguage& language = BuildLanguagePopup(parent, setting);
    if (build.uiManager != nullptr) {
        build.uiManager->popupSetting = &setting;
        build.uiManager->popupLanguage = &language;
    }
    // The result holds references, so both pointers must be set by now: slider by
    // BuildSettingPopup, m_sens through the parts given to PopupSetting.
    return {setting, language, *slider, *setting.m_sens};
}

} // namespace game
