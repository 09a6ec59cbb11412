/*
 * Lays out the cheat popup and wires its parts to the game objects given in the build settings.
 * The frame comes first, then the controls gathered into the popup's parts, then the separate
 * money row with its own script. The popup component is added last, since its constructor takes
 * the finished parts. Pointers left null in the settings are passed on as null, and the components
 * deal with them when used.
 */
#include "game/cheats/CheatBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiBuilder.h"
#include "game/cheats/MoneyDebuggerScript.h"
#include "game/cheats/PopupCheat.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/ShellBuilder.h"
#include "game/ui/UIManager.h"

#include <string>

namespace game {

namespace ui = engine::ui;

namespace {

constexpr engine::Color DEV_GREY{0.35f, 0.37f, 0.42f, 1.0f};
constexpr engine::Vec2 FIELD_SIZE{300.0f, 84.0f};
constexpr engine::Vec2 BUTTON_SIZE{250.0f, 84.0f};

// Places a button from the top of the body, so a larger negative y sits lower. Rows 110 apart with
// buttons 84 high leave gaps of 26.
ButtonEffectLogic& Button(engine::Transform& body, const std::string& label, engine::Vec2 at,
                          engine::Color color, engine::Vec2 size = BUTTON_SIZE) {
    return ui::CreateButton<ButtonEffectLogic>(
               body, label, ui::RectSettings::At(ui::Anchor::TOP, at, size),
               {.label = label, .color = color, .cornerRadius = 22.0f, .fontSize = 30.0f})
        .button;
}

ui::InputField& Field(engine::Transform& body, std::string name, std::string placeholder,
                      engine::Vec2 at) {
    ui::InputFieldStyle look;
    look.field.contentType = ui::InputContentType::STANDARD; // bad text must reach the check
    // Room for the longest 32-bit number, "-2147483648", at 11 characters.
    look.field.characterLimit = 12;
    look.placeholder = std::move(placeholder);
    look.fontSize = 32.0f;
    return ui::CreateInputField(body, std::move(name),
                                ui::RectSettings::At(ui::Anchor::TOP, at, FIELD_SIZE), look);
}

} // namespace

// The references returned point at components on the built objects, so they hold only while those
// objects live.
CheatParts BuildCheatPopup(engine::Transform& parent, const CheatBuild& build) {
    PopupFrameSettings look;
    look.body = ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {620.0f, 820.0f});
    look.title = "CHEATS"; // a developer tool: not translated
    PopupFrame frame = CreatePopupFrame(parent, "PopupCheat", look);
    engine::Transform& body = frame.body.transform();

    PopupCheatParts parts;
    parts.popup = frame.Parts();
    parts.inputCoin = &Field(body, "InputCoin", "coin", {-140.0f, -150.0f});
    parts.btnAddCoin = &Button(body, "Add coin", {150.0f, -150.0f}, ui::palette::GREEN);
    parts.m_unstuck = &Button(body, "Unstuck", {-140.0f, -260.0f}, ui::palette::BLUE);
    parts.m_superDrill = &Button(body, "Super drill", {140.0f, -260.0f}, ui::palette::ORANGE);
    parts.m_ui1 = &Button(body, "UI 1", {-140.0f, -370.0f}, DEV_GREY);
    parts.m_ui2 = &Button(body, "UI 2", {140.0f, -370.0f}, DEV_GREY);
    // As wide as the two columns above: centres 280 apart plus one button width of 250 make 530.
    parts.m_superDynamite =
        &Button(body, "Super dynamite", {0.0f, -480.0f}, ui::palette::RED, {530.0f, 84.0f});

    // Set 160 below the last row, not 110, to keep this field apart from the popup's own controls.
    ui::InputField& moneyField = Field(body, "MoneyField", "money", {-140.0f, -640.0f});
    ButtonEffectLogic& setMoney = Button(body, "Add money", {150.0f, -640.0f}, ui::palette::GREEN);
    // The script sits on the button's own object because its Start looks for the button there.
    auto& money = setMoney.gameObject().AddComponent<MoneyDebuggerScript>();
    money.m_inputField = &moneyField;
    money.m_hud = build.hud;

    // Switched off before the popup component is added, so the component joins an inactive object.
    frame.root.SetActive(false);
    auto& popup = frame.root.AddComponent<PopupCheat>(parts);
    popup.m_hud = build.hud;
    popup.m_player = build.player;
    popup.m_tools = build.tools;
    popup.m_bomb = build.bomb;
    popup.m_cv1 = build.layers.cv1;
    popup.m_cv2 = build.layers.cv2;
    popup.m_cv3 = build.layers.cv3;
    popup.m_shovel = build.layers.shovel;
    popup.m_cvNotis = build.layers.notices;
    // Without a manager nothing else is told of the popup; the caller has just the returned
    // reference.
    if (build.uiManager != nullptr) {
        build.uiManager->popupCheat = &popup;
    }
    return {popup, money};
}

} // namespace game
