/*
 * Builds the objects behind the rare finds in one pass and wires them together: library and
 * generator, pools, detector with its coil and HUD readout, power-up popup and shop wheel. Apart
 * from the library and the generator, a group is built only when the part of FindsWorld it hangs
 * on is present. Order matters where one group uses another: the generator and the wheel take data
 * from the library, and the readout is linked to a detector made before it. The local helpers
 * create the UI, while Build makes the links between groups.
 */
#include "game/finds/FindsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/PowerupLibrary.h"
#include "game/digging/ToolContainer.h"
#include "game/digging/ToolSpinner.h"
#include "game/economy/PopupToolShop.h"
#include "game/finds/FindsLibrary.h"
#include "game/finds/ItemPowerup.h"
#include "game/finds/PopupPowerup.h"
#include "game/finds/RadarScript.h"
#include "game/finds/RareFindsData.h"
#include "game/finds/RareGenerator.h"
#include "game/finds/RareObjectDetector.h"
#include "game/finds/ToolCardLabel.h"
#include "game/ores/OreGenerator.h"
#include "game/ores/OrePooler.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/LocalizedLabel.h"
#include "game/ui/ShellBuilder.h"

#include <array>

namespace game {

namespace {

namespace ui = engine::ui;
using engine::Vec2;

constexpr engine::Color RADAR_GREEN{0.36f, 1.0f, 0.48f, 1.0f};
constexpr engine::Color BAR_OFF{1.0f, 1.0f, 1.0f, 0.12f};

// Keeps one text style for the whole file. Best fit has a floor of 60 % of `size`, so a label of
// 28 may go down to 16.8. With `translate` the text doubles as the localisation term given to
// LocalizedLabel; without it no such component is added, which suits symbols and fields that start
// empty.
ui::Text& Label(engine::Transform& parent, const char* name, const ui::RectSettings& rect,
                const std::string& text, float size, bool translate,
                ui::HorizontalAlign align = ui::HorizontalAlign::CENTER) {
    ui::TextSettings s;
    s.text = text;
    s.fontSize = size;
    s.horizontalAlign = align;
    s.bestFit = true;
    s.minFontSize = size * 0.6f;
    ui::Text& label = ui::CreateText(parent, name, rect, s);
    if (translate) {
        label.gameObject().AddComponent<LocalizedLabel>(text);
    }
    return label;
}

// The HUD's detector readout under the save and settings buttons: a dark pill with the coil's ring,
// the word RADAR and four bars that rise with the aim.
engine::GameObject& BuildReadout(engine::Transform& hud, std::vector<engine::GameObject*>& bars) {
    constexpr float M = 24.0f; // the HUD's margin
    // The vertical offset is -24 - 112 = -136: the margin plus the space kept for the buttons
    // above.
    engine::GameObject& pill = ui::CreateElement(
        hud, "RareDetector",
        ui::RectSettings::At(ui::Anchor::TOP_RIGHT, {-M, -M - 112.0f}, {300.0f, 64.0f}));
    engine::Transform& t = pill.transform();
    ui::CreateImage(t, "Back", ui::RectSettings::Stretch(),
                    {.color = ui::palette::PANEL,
                     .raycastTarget = false,
                     .shape = ui::ImageShape::ROUNDED_RECT,
                     .cornerRadius = 32.0f});
    // A fully transparent fill with a 6 wide outline leaves a ring instead of a disc.
    ui::CreateImage(t, "Coil",
                    ui::RectSettings::At(ui::Anchor::LEFT, {12.0f, 0.0f}, {44.0f, 44.0f}),
                    {.color = {0.0f, 0.0f, 0.0f, 0.0f},
                     .raycastTarget = false,
                     .shape = ui::ImageShape::CIRCLE,
                     .outlineWidth = 6.0f,
                     .outlineColor = RADAR_GREEN});
    Label(t, "Label", ui::RectSettings::At(ui::Anchor::LEFT, {62.0f, 0.0f}, {120.0f, 44.0f}),
          "rare_radar", 28.0f, true);
    // With four levels the heights are 16, 24, 32 and 40 and the x offsets 196, 218, 240 and 262.
    // A step of 22 with bars 14 wide leaves gaps of 8. Raising MAX_LEVEL adds bars to the right,
    // so the width of the pill, 300, has to be checked with it.
    for (int i = 0; i < RareObjectDetector::MAX_LEVEL; ++i) {
        const float h = 16.0f + 8.0f * static_cast<float>(i);
        const float x = 196.0f + 22.0f * static_cast<float>(i);
        // The dim slot has the same rectangle as the green bar and stays on, so a level that is
        // not lit still shows its place.
        ui::CreateImage(t, "Slot", ui::RectSettings::At(ui::Anchor::LEFT, {x, 0.0f}, {14.0f, h}),
                        {.color = BAR_OFF, .raycastTarget = false});
        ui::Image& bar = ui::CreateImage(
            t, "Level", ui::RectSettings::At(ui::Anchor::LEFT, {x, 0.0f}, {14.0f, h}),
            {.color = RADAR_GREEN, .raycastTarget = false});
        bar.gameObject().SetActive(false);
        // Bars are collected from the shortest to the tallest, and the detector later receives the
        // list in this order, so index 0 is the lowest level.
        bars.push_back(&bar.gameObject());
    }
    // The readout starts hidden; Build hands it to the detector as its main image.
    pill.SetActive(false);
    return pill;
}

// Creates the popup with blank name, before and after texts and stores pointers to them in
// PopupPowerup, so they can be filled without a search through the hierarchy. The frame, the
// labels and the buttons all hang under one root, which is returned switched off.
PopupPowerup& BuildPowerupPopup(engine::Transform& hud) {
    PopupFrame frame = CreatePopupFrame(
        hud, "PopupPowerup",
        {.body = ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {620.0f, 820.0f}),
         .title = "powerup_title"});
    // The frame's title pointer can be null, so the localised label is added only when there is a
    // text to carry it.
    if (frame.title != nullptr) {
        frame.title->gameObject().AddComponent<LocalizedLabel>("powerup_title");
    }
    auto& popup = frame.root.AddComponent<PopupPowerup>(frame.Parts());
    engine::Transform& body = frame.body.transform();
    popup.m_displayImage = &ui::CreateImage(
        body, "Display", ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -110.0f}, {150.0f, 150.0f}),
        {.raycastTarget = false, .shape = ui::ImageShape::ROUNDED_RECT, .cornerRadius = 28.0f});
    // Parented to the display image and not to the body, so it moves and hides together with that
    // image.
    ui::CreateImage(popup.m_displayImage->transform(), "Blade",
                    ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 8.0f}, {56.0f, 80.0f}),
                    {.color = {1.0f, 1.0f, 1.0f, 0.85f},
                     .raycastTarget = false,
                     .shape = ui::ImageShape::ROUNDED_RECT,
                     .cornerRadius = 24.0f});
    popup.m_shovelNameTxt = &Label(
        body, "Name", ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -272.0f}, {520.0f, 60.0f}), "",
        44.0f, false);
    // The order here is also the order of m_itemPowerups: 0 size, 1 speed, 2 energy, 3 range. Code
    // that fills the rows by index depends on it, so a reordering has to be made on both sides.
    static constexpr std::array<const char*, 4> STAT_TERMS{"stat_size", "stat_speed", "stat_energy",
                                                           "stat_range"};
    // Rows start at -352, -414, -476 and -538. The step of 62 against a height of 56 leaves 6
    // between them, and another term would put a row 62 further down, towards the watch line and
    // the button.
    for (std::size_t i = 0; i < STAT_TERMS.size(); ++i) {
        engine::GameObject& row = ui::CreateElement(
            body, "Row",
            ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -352.0f - 62.0f * static_cast<float>(i)},
                                 {540.0f, 56.0f}));
        engine::Transform& r = row.transform();
        ui::CreateImage(r, "Back", ui::RectSettings::Stretch(),
                        {.color = {1.0f, 1.0f, 1.0f, 0.06f},
                         .raycastTarget = false,
                         .shape = ui::ImageShape::ROUNDED_RECT,
                         .cornerRadius = 14.0f});
        Label(r, "Stat", ui::RectSettings::At(ui::Anchor::LEFT, {22.0f, 0.0f}, {210.0f, 48.0f}),
              STAT_TERMS[i], 32.0f, true, ui::HorizontalAlign::LEFT);
        // The component sits on the row itself and gets only the two value texts; the stat name
        // and the arrow never change through it.
        auto& item = row.AddComponent<ItemPowerup>();
        item.m_beforeText = &Label(
            r, "Before", ui::RectSettings::At(ui::Anchor::RIGHT, {-190.0f, 0.0f}, {90.0f, 48.0f}),
            "", 32.0f, false);
        Label(r, "Arrow", ui::RectSettings::At(ui::Anchor::RIGHT, {-136.0f, 0.0f}, {50.0f, 48.0f}),
              ">", 32.0f, false);
        item.m_afterText = &Label(
            r, "After", ui::RectSettings::At(ui::Anchor::RIGHT, {-20.0f, 0.0f}, {110.0f, 48.0f}),
            "", 32.0f, false);
        item.m_afterText->color = RADAR_GREEN;
        popup.m_itemPowerups.push_back(&item);
    }
    auto accept = ui::CreateButton<ButtonEffectLogic>(
        body, "Accept", ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 50.0f}, {380.0f, 100.0f}),
        {.label = "powerup_accept", .color = ui::palette::GREEN, .fontSize = 40.0f});
    // The button's caption was created with the term as plain text; this component ties it to the
    // localisation like the other translated labels.
    accept.label.gameObject().AddComponent<LocalizedLabel>("powerup_accept");
    popup.m_acceptBtn = &accept.button;
    ui::Image& badge =
        ui::CreateImage(accept.button.transform(), "AdBadge",
                        ui::RectSettings::At(ui::Anchor::TOP_RIGHT, {-4.0f, 4.0f}, {64.0f, 40.0f}),
                        {.color = ui::palette::ORANGE,
                         .raycastTarget = false,
                         .shape = ui::ImageShape::ROUNDED_RECT,
                         .cornerRadius = 12.0f});
    Label(badge.transform(), "Ad", ui::RectSettings::Stretch(), "ad_badge", 24.0f, true);
    // The badge and the watch line are stored apart from the button, so the popup can address the
    // advert parts without touching Accept. The badge's text is its child and follows it.
    popup.m_adsSprite = &badge.gameObject();
    popup.m_takeAds = &Label(
        body, "Watch", ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 160.0f}, {520.0f, 44.0f}),
        "powerup_watch", 28.0f, true);
    frame.root.SetActive(false);
    return popup;
}

// Returns a recipe, not an object: the card comes into being when the prefab's function runs.
// `size` is captured by value because that happens after this call has returned. The icon and the
// name box scale with the card: one of 200 x 250 gets an icon of 72 x 105 raised by 30 and a name
// box of 184 x 70, while the font size stays at 26.
engine::Prefab CardTemplate(Vec2 size) {
    return {"Card", [size](engine::GameObject& o) {
                o.AddComponent<ui::RectTransform>(
                    ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, size));
                auto& card = o.AddComponent<ToolContainer>();
                card.m_bgImage = &o.AddComponent<ui::Image>(
                    ui::ImageSettings{.raycastTarget = false,
                                      .shape = ui::ImageShape::ROUNDED_RECT,
                                      .cornerRadius = 22.0f,
                                      .topTint = {1.25f, 1.25f, 1.25f, 1.0f},
                                      .outlineWidth = 4.0f,
                                      .outlineColor = {1.0f, 1.0f, 1.0f, 0.8f}});
                engine::Transform& t = o.transform();
                card.m_image = &ui::CreateImage(
                    t, "Icon",
                    ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, size.y * 0.12f},
                                         {size.x * 0.36f, size.y * 0.42f}),
                    {.color = {1.0f, 1.0f, 1.0f, 0.9f},
                     .raycastTarget = false,
                     .shape = ui::ImageShape::ROUNDED_RECT,
                     .cornerRadius = 18.0f});
                // The name text belongs to a component of its own beside ToolContainer, which
                // holds the background and the icon.
                auto& name = o.AddComponent<ToolCardLabel>();
                name.m_text = &Label(t, "Name",
                                     ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 12.0f},
                                                          {size.x - 16.0f, size.y * 0.28f}),
                                     "", 26.0f, false);
            }};
}

} // namespace

// Inputs in `w` are optional, and the matching pointers in the result stay null when one is
// missing; the detector test further down relies on that. Callers should check a part before using
// it.
FindsParts FindsBuilder::Build(engine::Scene& scene, const RareFindsData& data,
                               const FindsWorld& w) {
    FindsParts out;
    // Stays null when there are no tools or their object has no PowerupLibrary, and is passed on
    // to the finds library in that state.
    const PowerupLibrary* powerups =
        w.tools != nullptr ? w.tools->gameObject().GetComponent<PowerupLibrary>() : nullptr;
    // The finds components join the ore generator's object when there is one; otherwise they get
    // an object of their own.
    engine::GameObject& home = w.oreGenerator != nullptr ? w.oreGenerator->gameObject()
                                                         : scene.CreateObject("RareGenerator");
    // Has to come before the generator and the wheel, which both read from it.
    out.library = &home.AddComponent<FindsLibrary>(data, powerups);

    if (w.pooler != nullptr) {
        w.pooler->m_coinBags = Pool(MakeCoinBagPrefab(w.ore), data.tuning.coinBagPool);
        w.pooler->m_shovels = Pool(MakeShovelFindPrefab(w.ore), data.tuning.shovelPool);
    }
    RareGenerator& generator = home.AddComponent<RareGenerator>();
    const RareFindsDesign& d = data.design;
    generator.m_startingHeight = d.floors.startingHeight;
    generator.m_genFloorHeight = d.floors.floorHeight;
    generator.m_genFloorAmount = d.floors.floorAmount;
    // The cast cuts the fraction towards zero: 12.7 becomes 12 and -12.7 becomes -12.
    generator.m_currentHeight = static_cast<int>(d.floors.currentHeight);
    generator.m_shovelAmount = d.shovelAmount;
    generator.m_coinAmount = d.coinAmount;
    generator.m_chestAmount = d.chestAmount;
    generator.m_seed = d.seed;
    // A pointer into the library and not a copy, so the library must live as long as the generator
    // uses it. Both sit on the same object.
    generator.m_preset = &out.library->m_map;
    // A template with an empty build function cannot make a chest, so no chest pool is created
    // from it.
    if (w.chestTemplate.build) {
        generator.m_chests = Pool(w.chestTemplate, w.chestPool);
    }
    out.generator = &generator;

    if (w.camera != nullptr) {
        out.coil = BuildCoilModel(*w.camera);
        // The radar script lives on the coil's root and the detector on a separate object created
        // with the camera; m_radar is the link from the second to the first.
        out.radar = &out.coil.root->AddComponent<RadarScript>();
        out.radar->m_radar = out.coil.radar;
        engine::GameObject& eye = scene.CreateObject("RareObjectDetector", w.camera);
        out.detector = &eye.AddComponent<RareObjectDetector>();
        out.detector->m_camera = w.camera;
        out.detector->m_radar = out.radar;
        out.detector->m_range = data.tuning.detectorRange;
        out.detector->m_coilLevels = out.coil.levels;
    }
    // The HUD does not depend on the camera. Without one the readout is still built, but it stays
    // hidden and no detector is connected to it here.
    if (w.hudRoot != nullptr) {
        out.hudReadout = &BuildReadout(*w.hudRoot, out.hudLevels);
        if (out.detector != nullptr) {
            out.detector->m_mainImage = out.hudReadout;
            // BuildReadout fills hudLevels through its reference parameter, so this assignment has
            // to come after that call.
            out.detector->m_coilLevelsV2 = out.hudLevels;
        }
        out.popupPowerup = &BuildPowerupPopup(*w.hudRoot);
        // Gives the tool manager its way to the popup; without tools the popup is reachable only
        // through the result.
        if (w.tools != nullptr) {
            w.tools->m_powerupPopup = out.popupPowerup;
        }
    }

    // The wheel needs the shop and its main panel, since everything below is parented to that
    // panel.
    if (w.toolShop != nullptr && w.toolShop->main != nullptr) {
        // The shop grows downwards to hold the wheel under its stock rows.
        engine::GameObject& body = w.toolShop->main->gameObject();
        if (auto* rect = body.GetComponent<ui::RectTransform>()) {
            rect->sizeDelta = {720.0f, 980.0f};
        }
        engine::GameObject& wheelObject = ui::CreateElement(
            body.transform(), "Wheel",
            ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -440.0f}, {700.0f, 360.0f}));
        // Created before the settings because they carry its address; its text is left empty here.
        ui::Text& price =
            Label(body.transform(), "SpinPrice",
                  ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 162.0f}, {400.0f, 56.0f}), "",
                  40.0f, false);
        price.color = {1.0f, 0.86f, 0.3f, 1.0f};
        ToolSpinnerSettings s;
        s.spinPrice = w.wheel.price;
        s.spinForce = w.wheel.spinForce;
        s.spinDrag = w.wheel.drag;
        s.radius = w.wheel.radius;
        s.startingY = w.wheel.startingY;
        // The ratios come from the library, while price, motion and card size come from the
        // caller's wheel settings.
        s.shovelRatio = out.library->m_wheel;
        s.cardTemplate = CardTemplate(w.wheel.cardSize);
        s.priceText = &price;
        // The settings are moved into the component, so `s` must not be read after this line.
        out.wheel = &wheelObject.AddComponent<ToolSpinner>(std::move(s));
        auto spin = ui::CreateButton<ButtonEffectLogic>(
            body.transform(), "Spin",
            ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 56.0f}, {360.0f, 100.0f}),
            {.label = "shop_spin", .color = ui::palette::ORANGE, .fontSize = 44.0f});
        spin.label.gameObject().AddComponent<LocalizedLabel>("shop_spin");
        out.spinButton = &spin.button;
        // No click handler is attached here. The shop receives both the wheel and the button,
        // which lets it connect a press to a spin.
        w.toolShop->m_spinner = out.wheel;
        w.toolShop->m_spinLogic = out.spinButton;
    }
    return out;
}

} // namespace game
