/*
 * Loads the shop data and assembles a scene's economy from it: upgrades, consumable actions, shop
 * tables and popups. BuildEconomy works in a fixed order because later steps take pointers made by
 * earlier ones: the actions come before the popups whose rows sell them, and the links into the
 * HUD and the UI manager come last. The popups are built hidden, which lets their components get
 * their fields after being added. Parts that need the view or the canvas are left out when that
 * pointer is null.
 */
#include "game/economy/EconomyBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UiBuilder.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/DrillScript.h"
#include "game/digging/ShovelScript.h"
#include "game/economy/BagUpgradable.h"
#include "game/economy/BombAction.h"
#include "game/economy/BombScript.h"
#include "game/economy/DigToolUpgradable.h"
#include "game/economy/EconomyLooks.h"
#include "game/economy/EnergyUpgradable.h"
#include "game/economy/ItemSell.h"
#include "game/economy/ItemStocking.h"
#include "game/economy/ItemUpFill.h"
#include "game/economy/ItemUpgrade.h"
#include "game/economy/JetpackUpgradable.h"
#include "game/economy/LampAction.h"
#include "game/economy/PopupMoney.h"
#include "game/economy/PopupSell.h"
#include "game/economy/PopupToolShop.h"
#include "game/economy/PopupUpgrade.h"
#include "game/economy/ShovelUpgradable.h"
#include "game/economy/SpeedUpgradable.h"
#include "game/economy/TableSell.h"
#include "game/economy/TableShove.h"
#include "game/economy/TableUpgrade.h"
#include "game/economy/TriggerInteract.h"
#include "game/economy/UpgradableManager.h"
#include "game/player/CameraShake.h"
#include "game/player/EnergyScript.h"
#include "game/player/HealthScript.h"
#include "game/player/PopupBattery.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/LocalizedLabel.h"
#include "game/ui/PanelGP.h"
#include "game/ui/ShellBuilder.h"
#include "game/ui/UIManager.h"

#include <array>
#include <memory>

namespace game {

namespace ui = engine::ui;

// Reads the upgrade tables first and the tuning second, and stops at the first failure with that
// loader's error. The value is filled only after both have loaded, so a failed result never
// carries half of the data.
EconomyDataResult LoadEconomyData(const std::filesystem::path& root) {
    EconomyDataResult result;
    UpgradeTablesResult tables = LoadUpgradeTables(root / UPGRADE_TABLES_FILE);
    if (!tables.ok()) {
        result.error = tables.error;
        return result;
    }
    EconomyTuningResult tuning = LoadEconomyTuning(root / ECONOMY_TUNING_FILE);
    if (!tuning.ok()) {
        result.error = tuning.error;
        return result;
    }
    result.value.tables = std::move(tables.value);
    result.value.tuning = std::move(tuning.value);
    return result;
}

namespace {

// A negative number means the name has no layer; the fallback is used then, so no object is given
// a negative layer.
int LayerOr(const char* name, int fallback) {
    const int layer = engine::LayerMask::NameToLayer(name);
    return layer >= 0 ? layer : fallback;
}

// Names without a layer are skipped, so a misspelt name narrows the mask without any message. An
// empty list returns the default-constructed mask.
engine::LayerMask MaskOf(const std::vector<std::string>& names) {
    engine::LayerMask mask;
    for (const std::string& n : names) {
        const int layer = engine::LayerMask::NameToLayer(n);
        if (layer >= 0) {
            mask = mask | engine::LayerMask::Of(layer);
        }
    }
    return mask;
}

// ---- UI pieces --------------------------------------------------------------------------

ui::Text& Label(engine::Transform& parent, const char* name, const ui::RectSettings& rect,
                const std::string& text, float size,
                ui::HorizontalAlign align = ui::HorizontalAlign::CENTER, bool translate = false) {
    ui::TextSettings s;
    s.text = text;
    s.fontSize = size;
    s.horizontalAlign = align;
    s.wrap = true;
    s.bestFit = true;
    // Best fit may shrink the text to 60 % of the asked size, so a label of size 34 goes no lower
    // than 20.4 when a translation runs long.
    s.minFontSize = size * 0.6f;
    ui::Text& label = ui::CreateText(parent, name, rect, s);
    // With translate set, the text is a term, which LocalizedLabel receives as its key. Labels
    // that a row or popup fills with values leave it off.
    if (translate) {
        label.gameObject().AddComponent<LocalizedLabel>(text);
    }
    return label;
}

// The label starts empty because the row receives it as m_priceTxt, where its price is shown.
ui::ButtonParts<ButtonEffectLogic> BuyButton(engine::Transform& parent,
                                             const ui::RectSettings& rect,
                                             engine::Color color = ui::palette::GREEN) {
    return ui::CreateButton<ButtonEffectLogic>(parent, "Buy", rect,
                                               {.label = "", .color = color, .fontSize = 34.0f});
}

PopupFrame Frame(engine::Transform& canvas, const char* name, const char* titleTerm,
                 engine::Vec2 size) {
    PopupFrame frame = CreatePopupFrame(
        canvas, name,
        {.body = ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, size), .title = titleTerm});
    if (frame.title != nullptr) {
        frame.title->gameObject().AddComponent<LocalizedLabel>(titleTerm);
    }
    // Popups start hidden; their components wake at the first opening, with every field set.
    frame.root.SetActive(false);
    return frame;
}

// Shared by the rows, the line and the sum strip, so their edges line up; in a 640 wide frame it
// leaves 30 at each side.
constexpr float ROW_WIDTH = 580.0f;

// Takes the distance from the top of the body as a positive number and negates it, since y grows
// upwards: top 232 is placed at y -232.
engine::GameObject& RowBox(engine::Transform& body, const std::string& name, float top,
                           float height) {
    engine::GameObject& row = ui::CreateElement(
        body, name, ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -top}, {ROW_WIDTH, height}));
    ui::CreateImage(row.transform(), "Back", ui::RectSettings::Stretch(),
                    {.color = {1.0f, 1.0f, 1.0f, 0.06f},
                     .shape = ui::ImageShape::ROUNDED_RECT,
                     .cornerRadius = 18.0f});
    return row;
}

// ---- Upgrade popup ------------------------------------------------------------------------

constexpr float UPGRADE_ROW = 112.0f;

ItemUpgrade& UpgradeRow(engine::Transform& body, UpgradeEnum kind, const char* nameTerm,
                        float top) {
    engine::GameObject& row =
        RowBox(body, std::string("Row") + std::string(UpgradeName(kind)), top, UPGRADE_ROW - 8.0f);
    engine::Transform& t = row.transform();
    Label(t, "Name", ui::RectSettings::At(ui::Anchor::TOP_LEFT, {24.0f, -12.0f}, {360.0f, 42.0f}),
          nameTerm, 34.0f, ui::HorizontalAlign::LEFT, true);
    ui::Text& des =
        Label(t, "Description",
              ui::RectSettings::At(ui::Anchor::TOP_LEFT, {24.0f, -54.0f}, {360.0f, 30.0f}), "",
              22.0f, ui::HorizontalAlign::LEFT);
    ui::BarParts bar = ui::CreateBar(
        t, "Progress",
        ui::RectSettings::At(ui::Anchor::BOTTOM_LEFT, {24.0f, 10.0f}, {360.0f, 12.0f}),
        {.fillAmount = 0.0f, .fillColor = ui::palette::ORANGE});
    auto buy =
        BuyButton(t, ui::RectSettings::At(ui::Anchor::RIGHT, {-16.0f, 0.0f}, {168.0f, 76.0f}));
    // The button must be set before the row wakes, because it is wired to BuyAction then. Adding
    // the component first and setting its fields afterwards works only while the popup above it is
    // inactive.
    auto& item = row.AddComponent<ItemUpgrade>();
    item.m_upgradeEnum = kind;
    item.m_priceTxt = &buy.label;
    item.btnBuy = &buy.button;
    item.m_txtDes = &des;
    item.m_upgradeFill = &bar.fill;
    return item;
}

// Uses the same row height as an upgrade row. m_chargeScript and m_chargeScale are not set here,
// so the caller must fill them in.
ItemUpFill& RefillRow(engine::Transform& body, BuyItem what, const char* nameTerm, float top,
                      engine::Color iconColor) {
    engine::GameObject& row = RowBox(body, std::string("Refill") + std::string(BuyItemName(what)),
                                     top, UPGRADE_ROW - 8.0f);
    engine::Transform& t = row.transform();
    ui::Image& icon = ui::CreateImage(
        t, "Icon", ui::RectSettings::At(ui::Anchor::LEFT, {24.0f, 0.0f}, {64.0f, 64.0f}),
        {.color = iconColor, .shape = ui::ImageShape::CIRCLE});
    // The symbol on the coloured disc is what blinks while the value is low.
    ui::Image& symbol =
        ui::CreateImage(icon.transform(), "Symbol",
                        ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {26.0f, 26.0f}),
                        {.color = ui::palette::WHITE, .shape = ui::ImageShape::CIRCLE});
    Label(t, "Name", ui::RectSettings::At(ui::Anchor::LEFT, {108.0f, 16.0f}, {220.0f, 40.0f}),
          nameTerm, 32.0f, ui::HorizontalAlign::LEFT, true);
    ui::Text& percent = Label(
        t, "Percent", ui::RectSettings::At(ui::Anchor::LEFT, {108.0f, -22.0f}, {200.0f, 34.0f}), "",
        28.0f, ui::HorizontalAlign::LEFT);
    auto buy =
        BuyButton(t, ui::RectSettings::At(ui::Anchor::RIGHT, {-16.0f, 0.0f}, {220.0f, 76.0f}),
                  ui::palette::BLUE);
    auto& item = row.AddComponent<ItemUpFill>();
    item.buyItem = what;
    item.m_priceTxt = &buy.label;
    item.btnBuy = &buy.button;
    item.m_chargePercentageTxt = &percent;
    item.m_iconImage = &symbol;
    return item;
}

// ---- Upgrades ------------------------------------------------------------------------------

template <typename T>
T& AddUpgradable(engine::GameObject& o, UpgradableManager& manager, UpgradeEnum kind,
                 const UpgradeTables& tables) {
    // Registration happens before the upgradable's target is set; the caller does that through the
    // returned reference, whose concrete type gives access to fields such as m_digTool.
    T& u = o.AddComponent<T>();
    u.m_levelInfos = tables.Of(kind);
    manager.Register(kind, u);
    return u;
}

// One object carries all the upgradables, and SpeedUpgradable is on it twice, once for the shovel
// and once for the drill. Tell them apart by kind through the manager, since a component lookup by
// type cannot.
UpgradableManager& BuildUpgrades(engine::Scene& scene, const UpgradeTables& tables,
                                 const EconomyWorld& w) {
    engine::GameObject& o = scene.CreateObject("Upgrades");
    auto& manager = o.AddComponent<UpgradableManager>();
    DigToolBase* shovel =
        w.tools != nullptr ? static_cast<DigToolBase*>(w.tools->m_shovel) : nullptr;
    DigToolBase* drill = w.tools != nullptr ? static_cast<DigToolBase*>(w.tools->m_drill) : nullptr;
    AddUpgradable<SpeedUpgradable>(o, manager, UpgradeEnum::SHOVEL_SPEED, tables).m_digTool =
        shovel;
    AddUpgradable<EnergyUpgradable>(o, manager, UpgradeEnum::BATTERY, tables).m_energyScript =
        w.battery;
    auto& radius = AddUpgradable<ShovelUpgradable>(o, manager, UpgradeEnum::SHOVEL_RADIUS, tables);
    radius.m_drillSwapLevel = tables.drillSwapLevel;
    radius.m_toolManager = w.tools;
    AddUpgradable<JetpackUpgradable>(o, manager, UpgradeEnum::JETPACK, tables).m_movement =
        w.movement;
    AddUpgradable<BagUpgradable>(o, manager, UpgradeEnum::INVENTORY, tables).m_inventory = w.bag;
    AddUpgradable<DigToolUpgradable>(o, manager, UpgradeEnum::DRILL_RADIUS, tables).m_toolManager =
        w.tools;
    AddUpgradable<SpeedUpgradable>(o, manager, UpgradeEnum::DRILL_SPEED, tables).m_digTool = drill;
    return manager;
}

// Lays the rows out with a running offset: five upgrade slots at 120, 232, 344, 456 and 568, then
// the refills at 696 and 808 after an extra gap of 16. The last row ends at 912 of 1010; another
// one at 920 would end at 1024, past the edge.
PopupUpgrade& BuildUpgradePopup(engine::Transform& canvas, const EconomyData& data,
                                const EconomyWorld& w, EconomyParts& out) {
    PopupFrame frame = Frame(canvas, "PopupUpgrade", "shop_upgrade_title", {640.0f, 1010.0f});
    engine::Transform& body = frame.body.transform();
    float top = 120.0f;
    ItemUpgrade& shovelSpeed = UpgradeRow(body, UpgradeEnum::SHOVEL_SPEED, "upg_shovel_speed", top);
    // The drill row takes the same slot as the shovel row, so top moves on only after both. Only
    // one row of a pair may be active at a time, or they overlap.
    ItemUpgrade& drillSpeed = UpgradeRow(body, UpgradeEnum::DRILL_SPEED, "upg_drill_speed", top);
    top += UPGRADE_ROW;
    ItemUpgrade& shovelRadius = UpgradeRow(body, UpgradeEnum::SHOVEL_RADIUS, "upg_shovel", top);
    ItemUpgrade& drillRadius = UpgradeRow(body, UpgradeEnum::DRILL_RADIUS, "upg_drill", top);
    top += UPGRADE_ROW;
    ItemUpgrade& battery = UpgradeRow(body, UpgradeEnum::BATTERY, "upg_battery", top);
    top += UPGRADE_ROW;
    ItemUpgrade& bag = UpgradeRow(body, UpgradeEnum::INVENTORY, "upg_bag", top);
    top += UPGRADE_ROW;
    ItemUpgrade& jetpack = UpgradeRow(body, UpgradeEnum::JETPACK, "upg_jetpack", top);
    top += UPGRADE_ROW + 16.0f;
    ItemUpFill& health = RefillRow(body, BuyItem::health, "shop_health", top, ui::palette::RED);
    health.m_chargeScript = w.health;
    health.m_chargeScale = data.tuning.refill.healthChargeScale;
    top += UPGRADE_ROW;
    ItemUpFill& energy = RefillRow(body, BuyItem::battery, "shop_battery", top, ui::palette::GREEN);
    energy.m_chargeScript = w.battery;
    energy.m_chargeScale = data.tuning.refill.batteryChargeScale;
    // Hiding the drill rows leaves the shovel rows visible in the shared slots; the popup gets
    // pointers to both rows of each pair.
    drillSpeed.gameObject().SetActive(false);
    drillRadius.gameObject().SetActive(false);

    frame.root.SetActive(false);
    auto& popup = frame.root.AddComponent<PopupUpgrade>(frame.Parts());
    // A new row has to be listed here as well as laid out above; the hidden drill rows are
    // included.
    popup.m_buyAbles = {&shovelSpeed, &shovelRadius, &battery, &bag,   &jetpack,
                        &drillSpeed,  &drillRadius,  &health,  &energy};
    popup.m_shovelSpeed = &shovelSpeed;
    popup.m_drillSpeed = &drillSpeed;
    popup.m_shovelRadius = &shovelRadius;
    popup.m_drillRadius = &drillRadius;
    popup.m_energyFill = &energy;
    // Kept for the caller: BuildEconomy links the battery popup to this same refill row at its
    // end.
    out.batteryFill = &energy;
    out.healthFill = &health;
    return popup;
}

// ---- Selling popup -------------------------------------------------------------------------

PopupSell& BuildSellPopup(engine::Transform& canvas, const EconomyData& data) {
    PopupFrame frame = Frame(canvas, "PopupSell", "shop_sell_title", {640.0f, 1000.0f});
    engine::Transform& body = frame.body.transform();
    // The popup component is added before its widgets exist. That works because Frame has already
    // hidden the root, so the fields are set before the component wakes.
    auto& popup = frame.root.AddComponent<PopupSell>(frame.Parts());
    popup.m_displayInterval = data.tuning.shop.sellRowSeconds;
    constexpr float ROW = 84.0f;
    // Makes one hidden row for each ore type, in type order. A row has the same index in itemSells
    // and m_rowSlots, so the two lists must grow together.
    for (int t = 0; t < ORE_TYPE_COUNT; ++t) {
        engine::GameObject& row = RowBox(body, "Ore" + std::to_string(t),
                                         120.0f + static_cast<float>(t) * ROW, ROW - 8.0f);
        engine::Transform& rt = row.transform();
        auto& item = row.AddComponent<ItemSell>();
        item.txtName = &Label(
            rt, "Name", ui::RectSettings::At(ui::Anchor::LEFT, {24.0f, 0.0f}, {200.0f, 50.0f}), "",
            32.0f, ui::HorizontalAlign::LEFT);
        item.txtAmount = &Label(
            rt, "Amount", ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {90.0f, 50.0f}),
            "", 32.0f);
        item.txtPrice = &Label(
            rt, "Price", ui::RectSettings::At(ui::Anchor::CENTER, {100.0f, 0.0f}, {100.0f, 50.0f}),
            "", 28.0f);
        item.txtTotal = &Label(
            rt, "Total", ui::RectSettings::At(ui::Anchor::RIGHT, {-24.0f, 0.0f}, {130.0f, 50.0f}),
            "", 32.0f, ui::HorizontalAlign::RIGHT);
        row.SetActive(false);
        popup.itemSells.push_back(&item);
        // The slot repeats the row's own position: y is -120 for the first row, -204 for the
        // second and -288 for the third. A change to the offset or the spacing must be made here
        // and in the RowBox call together.
        popup.m_rowSlots.push_back({0.0f, -(120.0f + static_cast<float>(t) * ROW)});
    }
    // Everything under the rows is placed from here. Seven ore types would give 120 + 588 + 10 =
    // 718 and a sum strip ending at 832, above the sell button, which starts at 870; an eighth
    // type would run into it.
    const float below = 120.0f + ORE_TYPE_COUNT * ROW + 10.0f;
    popup.line =
        &ui::CreateImage(body, "Line",
                         ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -below}, {ROW_WIDTH, 4.0f}),
                         {.color = {1.0f, 1.0f, 1.0f, 0.35f}})
             .gameObject();
    engine::GameObject& sum = ui::CreateElement(
        body, "Sum",
        ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -below - 44.0f}, {ROW_WIDTH, 70.0f}));
    Label(sum.transform(), "TotalLabel",
          ui::RectSettings::At(ui::Anchor::LEFT, {24.0f, 0.0f}, {260.0f, 60.0f}), "shop_total",
          38.0f, ui::HorizontalAlign::LEFT, true);
    popup.sumTxt = &Label(sum.transform(), "TotalValue",
                          ui::RectSettings::At(ui::Anchor::RIGHT, {-24.0f, 0.0f}, {260.0f, 60.0f}),
                          "0$", 44.0f, ui::HorizontalAlign::RIGHT);
    popup.sum = &sum;
    popup.empty = &Label(body, "Empty",
                         ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 60.0f}, {520.0f, 200.0f}),
                         "shop_sell_empty", 40.0f, ui::HorizontalAlign::CENTER, true)
                       .gameObject();
    auto sell = ui::CreateButton<ButtonEffectLogic>(
        body, "Sell", ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 34.0f}, {380.0f, 96.0f}),
        {.label = "shop_sell_button", .color = ui::palette::GREEN});
    sell.label.gameObject().AddComponent<LocalizedLabel>("shop_sell_button");
    popup.btnSell = &sell.button;
    return popup;
}

// ---- Tool shop and money offer -----------------------------------------------------------------

ItemStocking& StockRow(engine::Transform& body, BuyItem what, const char* nameTerm, float top,
                       int price, ActionableItem* item, engine::Color iconColor) {
    engine::GameObject& row =
        RowBox(body, std::string("Stock") + std::string(BuyItemName(what)), top, 130.0f);
    engine::Transform& t = row.transform();
    ui::CreateImage(t, "Icon",
                    ui::RectSettings::At(ui::Anchor::LEFT, {24.0f, 0.0f}, {80.0f, 80.0f}),
                    {.color = iconColor, .shape = ui::ImageShape::CIRCLE});
    Label(t, "Name", ui::RectSettings::At(ui::Anchor::LEFT, {124.0f, 18.0f}, {240.0f, 44.0f}),
          nameTerm, 36.0f, ui::HorizontalAlign::LEFT, true);
    ui::Text& count =
        Label(t, "Count", ui::RectSettings::At(ui::Anchor::LEFT, {124.0f, -26.0f}, {240.0f, 40.0f}),
              "0", 32.0f, ui::HorizontalAlign::LEFT);
    auto buy =
        BuyButton(t, ui::RectSettings::At(ui::Anchor::RIGHT, {-16.0f, 0.0f}, {170.0f, 80.0f}));
    auto& stock = row.AddComponent<ItemStocking>();
    stock.buyItem = what;
    stock.m_currentPrice = price;
    // Points at an action only when a view was given, since the lamp and bomb actions are made as
    // its children.
    stock.m_specialItem = item;
    stock.m_AmountTxt = &count;
    stock.m_priceTxt = &buy.label;
    stock.btnBuy = &buy.button;
    return stock;
}

} // namespace

engine::Prefab MakeLampPrefab(const LampTuning& tuning) {
    // The prefab's function keeps its own copy of the tuning, so it can run after the caller's
    // object is gone, and later changes to that object do not reach new lamps.
    const LampTuning t = tuning;
    return {"Lamp", [t](engine::GameObject& o) {
                o.layer = LayerOr("Lamp", o.layer);
                AddLampLook(o, t.lightColor, t.lightIntensity, t.lightRange);
            }};
}

engine::Prefab MakeDynamitePrefab(const DynamiteTuning& tuning) {
    const DynamiteTuning t = tuning;
    return {"Dynamite", [t](engine::GameObject& o) {
                o.layer = LayerOr("Bomb", o.layer);
                AddDynamiteLook(o);
                // Collider and body make the stick a physics object: BombAction pushes the
                // RigidBody and BombScript freezes it before the blast. Both skip that step when
                // there is none.
                o.AddComponent<engine::SphereCollider>(0.07f);
                o.AddComponent<engine::RigidBody>(
                    engine::RigidBodySettings{.mass = t.mass, .angularDrag = 0.3f});
                auto& bomb = o.AddComponent<BombScript>(t);
                // The names are turned into a mask each time a stick is made, so the layers must
                // be named by then. The result replaces BombScript's default of all layers.
                bomb.m_explodeLayer = MaskOf(t.explodeLayers);
            }};
}

namespace {

// Builds a shop table from two objects: the root has the trigger zone and the shop component, the
// child the solid body and the look. They are separate because an object has one layer, and the
// zone and the body need different ones. Turning the root turns both.
template <typename Table>
Table& BuildTable(engine::Scene& scene, const char* name, const engine::Vec3& at,
                  const ShopLayout& layout, std::uint32_t topColor) {
    engine::GameObject& root = scene.CreateObject(name);
    root.layer = LayerOr("Trigger", 0);
    root.transform().SetPosition(at);
    root.transform().SetEulerAngles({0.0f, layout.tableYawDegrees, 0.0f});
    // Half the height as the centre's y makes the box stand on the floor: a zone 2 m high has its
    // centre at 1 m. The solid body below does the same with 1.0 and 0.5.
    auto& zone = root.AddComponent<engine::BoxCollider>(
        layout.zoneSize, engine::Vec3{0.0f, layout.zoneSize.y * 0.5f, 0.0f});
    zone.SetTrigger(true);

    engine::GameObject& body = scene.CreateObject("Body", &root.transform());
    body.layer = LayerOr("Blocking", 0);
    body.AddComponent<engine::BoxCollider>(engine::Vec3{1.8f, 1.0f, 0.9f},
                                           engine::Vec3{0.0f, 0.5f, 0.0f});
    AddTableLook(body, topColor);
    Table& table = root.AddComponent<Table>();
    root.AddComponent<TriggerInteract>().m_interactable = &table;
    return table;
}

} // namespace

// The pointers in w may be null: each is checked before it is used here, or passed on as it is. A
// scene without a canvas still gets its upgrades and tables.
EconomyParts BuildEconomy(engine::Scene& scene, const EconomyData& data, const EconomyWorld& w) {
    EconomyParts out;
    out.upgrades = &BuildUpgrades(scene, data.tables, w);

    // The consumable actions look where the camera looks; blasts nearby jolt the camera.
    if (w.view != nullptr) {
        // A shake component already on the camera is kept with its own settings. BombScript looks
        // for it on the camera's object, so without one a nearby blast would not shake the view.
        if (w.view->gameObject().GetComponent<CameraShake>() == nullptr) {
            w.view->gameObject().AddComponent<CameraShake>(
                CameraShakeSettings{.amplitude = 0.12f, .seconds = 0.45f});
        }
        // As a child of the view the action turns with it, so its own forward direction is the
        // look direction, which the no-argument Action and the throw offset rely on.
        engine::GameObject& bombObject = scene.CreateObject("BombAction", w.view);
        auto& bomb = bombObject.AddComponent<BombAction>();
        bomb.m_throwForce = data.tuning.dynamite.throwForce;
        bomb.m_throwDirOffset = data.tuning.dynamite.throwDirOffset;
        bomb.m_throwPosOffset = data.tuning.dynamite.throwPosOffset;
        out.bomb = &bomb;
        engine::GameObject& lampObject = scene.CreateObject("LampAction", w.view);
        auto& lamp = lampObject.AddComponent<LampAction>();
        lamp.m_placeRange = data.tuning.lamp.placeRange;
        lamp.m_placeLayer = MaskOf(data.tuning.lamp.placeLayers);
        out.lamp = &lamp;
    }

    out.tableSell =
        &BuildTable<TableSell>(scene, "TableSell", w.layout.sellTable, w.layout, 0x2f9e55);
    out.tableShove =
        &BuildTable<TableShove>(scene, "TableShove", w.layout.toolTable, w.layout, 0x2b6fd6);
    out.tableUpgrade =
        &BuildTable<TableUpgrade>(scene, "TableUpgrade", w.layout.upgradeTable, w.layout, 0xe0862a);

    // The popups come after the actions because the stock rows store out.lamp and out.bomb.
    if (w.canvas != nullptr) {
        out.popupUpgrade = &BuildUpgradePopup(*w.canvas, data, w, out);
        out.popupSell = &BuildSellPopup(*w.canvas, data);

        PopupFrame shop = Frame(*w.canvas, "PopupToolShop", "shop_tools_title", {620.0f, 470.0f});
        auto& toolShop = shop.root.AddComponent<PopupToolShop>(shop.Parts());
        // Two rows 130 high at 130 and 280 leave a gap of 20 and end at 410 in the 470 high frame,
        // so a third row needs a taller one.
        toolShop.m_rows = {&StockRow(shop.body.transform(), BuyItem::lamp, "shop_lamp", 130.0f,
                                     data.tuning.shop.lampPrice, out.lamp, ui::palette::ORANGE),
                           &StockRow(shop.body.transform(), BuyItem::dynamite, "shop_dynamite",
                                     280.0f, data.tuning.shop.dynamitePrice, out.bomb,
                                     ui::palette::RED)};
        out.popupToolShop = &toolShop;

        PopupFrame money = Frame(*w.canvas, "PopupMoney", "shop_money_title", {560.0f, 480.0f});
        auto& offer = money.root.AddComponent<PopupMoney>(money.Parts());
        offer.m_amount = data.tuning.shop.moneyOfferAmount;
        offer.m_amountText = &Label(
            money.body.transform(), "Amount",
            ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 30.0f}, {400.0f, 90.0f}), "", 72.0f);
        auto watch = ui::CreateButton<ButtonEffectLogic>(
            money.body.transform(), "Watch",
            ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 40.0f}, {380.0f, 96.0f}),
            {.label = "shop_money_watch", .color = ui::palette::ORANGE});
        watch.label.gameObject().AddComponent<LocalizedLabel>("shop_money_watch");
        offer.m_acceptBtn = &watch.button;
        out.popupMoney = &offer;
    }

    // Links into the rest of the scene.
    if (w.ui != nullptr) {
        w.ui->popupSell = out.popupSell;
        w.ui->popupUpgrade = out.popupUpgrade;
        w.ui->popupBuyShovel = out.popupToolShop;
    }
    if (w.hud != nullptr) {
        w.hud->m_bomb = out.bomb;
        w.hud->m_lamp = out.lamp;
        // A money popup the HUD already has is kept when none was built here.
        if (out.popupMoney != nullptr) {
            w.hud->m_popupMoney = out.popupMoney;
        }
    }
    // Must come after BuildUpgradePopup, which sets batteryFill; the battery popup and the upgrade
    // popup then share one refill row.
    if (w.popupBattery != nullptr) {
        w.popupBattery->m_batteryItem = out.batteryFill;
    }
    return out;
}

} // namespace game
