/*
 * Builds the in-game HUD in code under a given canvas and stores the widgets in the PanelGP
 * component on its root. The helpers each make one kind of widget (round button, item button,
 * readout, meter), with inner measures mostly derived from its size, and BuildHud places them by
 * screen corner. Creation order is also layering: the overlay and the joystick area come first so
 * that the controls lie over them. Only looks, places and starting texts are set here; no click
 * handler is attached.
 */
#include "game/ui/HudBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/HudIcons.h"
#include "game/ui/LocalizedLabel.h"
#include "game/ui/PanelGP.h"

#include <algorithm>
#include <string>

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Transform;
using engine::Vec2;

namespace {

namespace colors {
constexpr Color DIG{0.98f, 0.56f, 0.13f, 1.0f};
constexpr Color INTERACT{0.2f, 0.72f, 0.38f, 1.0f};
constexpr Color JUMP{0.2f, 0.52f, 0.95f, 1.0f};
constexpr Color JETPACK{0.47f, 0.36f, 0.9f, 1.0f};
constexpr Color AUTO_DIG{0.12f, 0.6f, 0.66f, 1.0f};
constexpr Color ITEM{0.13f, 0.15f, 0.2f, 0.88f};
constexpr Color READOUT{0.05f, 0.06f, 0.09f, 0.62f};
constexpr Color ON_RING{0.55f, 1.0f, 0.6f, 1.0f};
constexpr Color OFF_DIM{0.05f, 0.06f, 0.09f, 0.5f};
constexpr Color GOLD{1.0f, 0.8f, 0.22f, 1.0f};
constexpr Color BAG{0.9f, 0.7f, 0.45f, 1.0f};
constexpr Color HEALTH{0.93f, 0.26f, 0.26f, 1.0f};
constexpr Color BATTERY{0.35f, 0.85f, 0.35f, 1.0f};
constexpr Color BOLT{1.0f, 0.88f, 0.25f, 1.0f};
constexpr Color LAMP{1.0f, 0.9f, 0.5f, 1.0f};
constexpr Color DYNAMITE{1.0f, 0.42f, 0.32f, 1.0f};
constexpr Color BADGE{0.9f, 0.22f, 0.2f, 1.0f};
constexpr Color OVERLAY{0.85f, 0.04f, 0.04f, 0.0f}; // transparent until damage shows
} // namespace colors

// Canvas units along the bottom edge that a banner ad covers (a phone banner's 50 points).
constexpr float BANNER_BAND = 90.0f;

// A square of `size` centred `centre` units from the parent's `anchor` point.
ui::RectSettings Around(ui::Anchor anchor, Vec2 centre, float size) {
    // The pivot moves to the middle so that `centre` really is the square's centre, whichever
    // corner it is anchored to. A square of 100 at {-60, -60} from the top right leaves 10 units
    // to both edges.
    ui::RectSettings s = ui::RectSettings::At(anchor, centre, Vec2(size));
    s.pivot = {0.5f, 0.5f};
    return s;
}

ui::Image& Icon(Transform& parent, HudIcon icon, const ui::RectSettings& rect,
                Color color = ui::palette::WHITE) {
    // Icons ignore raycasts, so a finger on the pictogram still presses the button beneath it.
    return ui::CreateImage(
        parent, "Icon", rect,
        {.color = color, .raycastTarget = false, .texture = HudIconTexture(icon)});
}

ui::Text& Words(Transform& parent, const std::string& name, const ui::RectSettings& rect,
                float fontSize, ui::HorizontalAlign align = ui::HorizontalAlign::CENTER) {
    ui::TextSettings text;
    text.fontSize = fontSize;
    text.weight = ui::FontWeight::BOLD;
    // The text stays on one line and shrinks to fit, down to half the requested size, so a long
    // translation or a large number gets smaller instead of wrapping.
    text.wrap = false;
    text.bestFit = true;
    text.minFontSize = fontSize * 0.5f;
    text.horizontalAlign = align;
    text.shadowColor = {0.0f, 0.0f, 0.0f, 0.45f};
    text.shadowOffset = {0.0f, -2.0f};
    return ui::CreateText(parent, name, rect, text);
}

// A round button with a pictogram over a translated word (no word when `term` is null).
ButtonEffectLogic& RoundButton(Transform& parent, std::string name, const ui::RectSettings& rect,
                               float size, Color color, HudIcon icon, const char* term,
                               Color iconColor = ui::palette::WHITE) {
    auto parts = ui::CreateButton<ButtonEffectLogic>(parent, std::move(name), rect,
                                                     {.color = color,
                                                      .shape = ui::ImageShape::CIRCLE,
                                                      .highlight = 0.22f,
                                                      .shadowColor = {0.0f, 0.0f, 0.0f, 0.4f},
                                                      .shadowOffset = {0.0f, -7.0f},
                                                      .shadowSoftness = 14.0f,
                                                      .outlineWidth = size * 0.025f,
                                                      .outlineColor = {1.0f, 1.0f, 1.0f, 0.55f}});
    // The builder's label fills the button; a word goes under the icon instead.
    Transform& t = parts.button.transform();
    // Without a word the icon is larger and centred. With one, a button of 200 gets an icon of 96
    // raised by 20, and a word box of 156 by 40 set 26 above the bottom, with a font size of 32
    // that may shrink to 16.
    if (term == nullptr) {
        Icon(t, icon, Around(ui::Anchor::CENTER, {0.0f, 0.0f}, size * 0.56f), iconColor);
    } else {
        Icon(t, icon, Around(ui::Anchor::CENTER, {0.0f, size * 0.1f}, size * 0.48f), iconColor);
        parts.label.rectTransform()->Apply(ui::RectSettings::At(
            ui::Anchor::BOTTOM, {0.0f, size * 0.13f}, {size * 0.78f, size * 0.2f}));
        parts.label.fontSize = size * 0.16f;
        parts.label.minFontSize = size * 0.08f;
        parts.label.shadowColor = {0.0f, 0.0f, 0.0f, 0.45f};
        // The component gets the term, not a finished translation, so the wording is not fixed at
        // build time.
        parts.label.gameObject().AddComponent<LocalizedLabel>(term);
    }
    return parts.button;
}

// The on look (a bright ring around the button) and the off look (the button dimmed).
void ToggleLooks(ButtonEffectLogic& button, float size, engine::GameObject*& on,
                 engine::GameObject*& off) {
    Transform& t = button.transform();
    // Negative insets push the ring outside the button: at size 100 it reaches 7 units past each
    // side and is 114 across.
    const float grow = size * 0.07f;
    ui::Image& ring = ui::CreateImage(
        t, "On", ui::RectSettings::Stretch(-grow, -grow, -grow, -grow),
        {.color = colors::ON_RING, .raycastTarget = false, .texture = RingTexture(0.06f)});
    // Added after the icon, so the dimming covers the pictogram as well as the button's face.
    ui::Image& dim = ui::CreateImage(
        t, "Off", ui::RectSettings::Stretch(),
        {.color = colors::OFF_DIM, .raycastTarget = false, .shape = ui::ImageShape::CIRCLE});
    // The toggle starts in its off look: ring hidden, dimming visible. Both objects go back
    // through the reference parameters, so the caller can switch them later; exactly one should be
    // active at a time.
    ring.gameObject().SetActive(false);
    on = &ring.gameObject();
    off = &dim.gameObject();
}

// A consumable's button: its icon and a red badge with the count at the top right.
ButtonEffectLogic& ItemButton(Transform& parent, std::string name, Vec2 centre, float size,
                              HudIcon icon, Color iconColor, ui::Text*& count) {
    ButtonEffectLogic& button =
        RoundButton(parent, std::move(name), Around(ui::Anchor::BOTTOM_RIGHT, centre, size), size,
                    colors::ITEM, icon, nullptr, iconColor);
    // On a button of 100 the badge is 42 wide and its centre lies 8.4 inside the corner on both
    // axes, so it sticks out 12.6 past the top and right edges.
    const float badge = size * 0.42f;
    ui::Image& pill =
        ui::CreateImage(button.transform(), "Badge",
                        Around(ui::Anchor::TOP_RIGHT, {-badge * 0.2f, -badge * 0.2f}, badge),
                        {.color = colors::BADGE,
                         .raycastTarget = false,
                         .shape = ui::ImageShape::CIRCLE,
                         .outlineWidth = 3.0f,
                         .outlineColor = ui::palette::WHITE});
    // The badge's text is returned through `count`, since the function's result is the button
    // itself.
    count = &Words(pill.transform(), "Count", ui::RectSettings::Stretch(4.0f, 2.0f, 4.0f, 2.0f),
                   badge * 0.62f);
    count->text = "0";
    return button;
}

// A dark pill with an icon at its left and a right-aligned number.
ui::Text& Readout(Transform& parent, std::string name, const ui::RectSettings& rect, HudIcon icon,
                  Color iconColor) {
    // Everything inside follows from the pill's height. At 76 the icon is about 59 wide and
    // centred 40 from the left, the number's box begins at 82, and a corner radius of 38 makes the
    // ends fully round.
    const float h = rect.size.y;
    ui::Image& pill = ui::CreateImage(parent, std::move(name), rect,
                                      {.color = colors::READOUT,
                                       .raycastTarget = false,
                                       .shape = ui::ImageShape::ROUNDED_RECT,
                                       .cornerRadius = h * 0.5f});
    Icon(pill.transform(), icon, Around(ui::Anchor::LEFT, {h * 0.5f + 2.0f, 0.0f}, h * 0.78f),
         iconColor);
    return Words(pill.transform(), "Value",
                 ui::RectSettings::Stretch(h + 6.0f, 4.0f, h * 0.36f, 4.0f), h * 0.56f,
                 ui::HorizontalAlign::RIGHT);
}

// A bar in a dark pill with an icon at its left; returns the fill.
ui::Image& Meter(Transform& parent, std::string name, const ui::RectSettings& rect, HudIcon icon,
                 Color iconColor, Color fillColor) {
    // The bar is inset by 26 % of the height above and below, so it keeps 48 %; its corner radius
    // of 24 % is half of that, which rounds its ends completely. In a pill of 46 the bar is about
    // 22 high.
    const float h = rect.size.y;
    ui::Image& pill = ui::CreateImage(parent, std::move(name), rect,
                                      {.color = colors::READOUT,
                                       .raycastTarget = false,
                                       .shape = ui::ImageShape::ROUNDED_RECT,
                                       .cornerRadius = h * 0.5f});
    Icon(pill.transform(), icon, Around(ui::Anchor::LEFT, {h * 0.5f + 2.0f, 0.0f}, h * 0.8f),
         iconColor);
    ui::BarParts bar =
        ui::CreateBar(pill.transform(), "Bar",
                      ui::RectSettings::Stretch(h + 4.0f, h * 0.26f, h * 0.3f, h * 0.26f),
                      {.trackColor = {0.0f, 0.0f, 0.0f, 0.45f},
                       .fillColor = fillColor,
                       .cornerRadius = h * 0.24f,
                       .padding = 3.0f});
    // Only the fill is handed back, as it is the part that changes with the value.
    return bar.fill;
}

} // namespace

HudParts BuildHud(Transform& canvas, const HudSettings& s) {
    engine::GameObject& root = ui::CreateElement(canvas, "PanelGP", ui::RectSettings::Stretch());
    Transform& r = root.transform();
    PanelGP& panel = root.AddComponent<PanelGP>();

    // Behind the controls: the damage and low-health overlay, then the joystick's area.
    panel.m_lowHealthImage = &ui::CreateImage(
        r, "LowHealth", ui::RectSettings::Stretch(),
        {.color = colors::OVERLAY, .raycastTarget = false, .texture = VignetteTexture()});
    // The anchors span the left half of the bottom edge, so a width of 0 adds nothing to that
    // half; the height is a fixed 640 units from the bottom. The right half stays free for the
    // buttons.
    ui::RectSettings stickArea;
    stickArea.anchorMin = {0.0f, 0.0f};
    stickArea.anchorMax = {0.5f, 0.0f};
    stickArea.pivot = {0.0f, 0.0f};
    stickArea.size = {0.0f, 640.0f};
    ui::JoystickStyle stick;
    stick.restPosition = {150.0f, 280.0f};
    ui::Joystick& joystick = ui::CreateJoystick(r, "Joystick", stickArea, stick);

    // Top left: money and bag, then health and battery.
    const float m = s.margin;
    // The offsets in this block depend on each other's sizes. The bag starts 250 along, 14 past
    // the money's 236; health sits 90 down, 14 below the 76-high readouts; battery sits 146 down,
    // 10 below the 46-high health bar. Changing one size means moving its neighbours.
    panel.txtMoney =
        &Readout(r, "Money", ui::RectSettings::At(ui::Anchor::TOP_LEFT, {m, -m}, {236.0f, 76.0f}),
                 HudIcon::COIN, colors::GOLD);
    panel.txtMoney->text = "0";
    panel.txtBag = &Readout(
        r, "Bag", ui::RectSettings::At(ui::Anchor::TOP_LEFT, {m + 250.0f, -m}, {196.0f, 76.0f}),
        HudIcon::BAG, colors::BAG);
    panel.txtBag->text = "0/0";
    panel.fillHealth = &Meter(
        r, "Health", ui::RectSettings::At(ui::Anchor::TOP_LEFT, {m, -m - 90.0f}, {320.0f, 46.0f}),
        HudIcon::HEART, colors::HEALTH, colors::HEALTH);
    panel.fillEnergy = &Meter(
        r, "Battery", ui::RectSettings::At(ui::Anchor::TOP_LEFT, {m, -m - 146.0f}, {320.0f, 46.0f}),
        HudIcon::BOLT, colors::BOLT, colors::BATTERY);

    // Top right: settings in the corner, save beside it.
    const float top = s.topButtonSize;
    // The gear's centre is half its size in from the margin. Save is one full size plus 18 further
    // left, so the gap between them is 18 at any button size.
    panel.btnSetting = &RoundButton(
        r, "Setting", Around(ui::Anchor::TOP_RIGHT, {-m - top * 0.5f, -m - top * 0.5f}, top), top,
        colors::ITEM, HudIcon::GEAR, nullptr);
    panel.btnSave = &RoundButton(
        r, "Save", Around(ui::Anchor::TOP_RIGHT, {-m - top * 1.5f - 18.0f, -m - top * 0.5f}, top),
        top, colors::ITEM, HudIcon::SAVE, nullptr);

    // Bottom right, around the dig button.
    const Vec2 dig{-36.0f - s.digSize * 0.5f, 96.0f + s.digSize * 0.5f};
    panel.btnShovel = &RoundButton(r, "Dig", Around(ui::Anchor::BOTTOM_RIGHT, dig, s.digSize),
                                   s.digSize, colors::DIG, HudIcon::SHOVEL, "hud_dig");
    // Takes exactly the dig button's place and is created after it, so it would cover that button.
    // It starts inactive, which leaves digging as the first action on offer.
    panel.btnInteract =
        &RoundButton(r, "Interact", Around(ui::Anchor::BOTTOM_RIGHT, dig, s.digSize), s.digSize,
                     colors::INTERACT, HudIcon::HAND, "hud_interact");
    panel.btnInteract->gameObject().SetActive(false);
    // Its lower edge stays above the band a banner ad takes along the bottom (90 canvas
    // units), like the dig button's: a banner must never cover a control.
    const float jumpY = std::max(dig.y - 74.0f, BANNER_BAND + 12.0f + s.jumpSize * 0.5f);
    panel.btnJump = &RoundButton(
        r, "Jump", Around(ui::Anchor::BOTTOM_RIGHT, {dig.x - 220.0f, jumpY}, s.jumpSize),
        s.jumpSize, colors::JUMP, HudIcon::JUMP, "hud_jump");
    // 156 left and 156 up is about 221 from the dig button's centre, close to the jump button's
    // 220 to the left and the jetpack's 215 above, so the three form an arc around it.
    panel.btnAutoDig = &RoundButton(
        r, "AutoDig", Around(ui::Anchor::BOTTOM_RIGHT, dig + Vec2(-156.0f, 156.0f), s.toggleSize),
        s.toggleSize, colors::AUTO_DIG, HudIcon::AUTO, "hud_auto_dig");
    ToggleLooks(*panel.btnAutoDig, s.toggleSize, panel.onAuto, panel.offAuto);
    panel.btnJetpack = &RoundButton(
        r, "Jetpack", Around(ui::Anchor::BOTTOM_RIGHT, dig + Vec2(0.0f, 215.0f), s.toggleSize),
        s.toggleSize, colors::JETPACK, HudIcon::FLAME, "hud_jetpack");
    ToggleLooks(*panel.btnJetpack, s.toggleSize, panel.onJetpack, panel.offJetpack);
    // Dynamite is centred 160 above the auto-dig button and the lamp 165 above the jetpack. These
    // distances are fixed while the sizes come from the settings, so half the toggle size plus
    // half the item size must stay below 160 to avoid an overlap.
    panel.btnDynamite = &ItemButton(r, "Dynamite", dig + Vec2(-156.0f, 316.0f), s.itemSize,
                                    HudIcon::DYNAMITE, colors::DYNAMITE, panel.txtQuantityDynamite);
    panel.btnLamp = &ItemButton(r, "Lamp", dig + Vec2(0.0f, 380.0f), s.itemSize, HudIcon::LAMP,
                                colors::LAMP, panel.txtQuantityLamp);

    // When the setting is off, btnShovel2 is not assigned here, so code using it must allow for
    // that.
    if (s.secondDigButton) {
        const float size = s.jumpSize * 0.85f;
        // It sits above the joystick's area, which ends at 640. A jump size of 140 gives a button
        // of 119 whose lower edge is at 660.5; from a jump size of about 188 the two would meet.
        panel.btnShovel2 = &RoundButton(
            r, "Dig2", Around(ui::Anchor::BOTTOM_LEFT, {m + size * 0.5f + 8.0f, 720.0f}, size),
            size, colors::DIG, HudIcon::SHOVEL, "hud_dig");
    }

    // Made last under the same root, after all the controls.
    NotifySlots notices = CreateNotifySlots(r, s.notices);
    return {root, panel, joystick, std::move(notices)};
}

} // namespace game
