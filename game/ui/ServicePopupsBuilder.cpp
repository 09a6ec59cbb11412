/*
 * Builds the two service popups from a shared frame, localised texts and buttons. Each builder
 * creates the widgets inside the frame's body, collects pointers to them in a parts struct,
 * switches the root off and then adds the popup component, which takes the parts in its
 * constructor. The words are not written here: each text gets a localiser with the term to look
 * up.
 */
#include "game/ui/ServicePopupsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/BuySellLocalizer.h"
#include "game/ui/PopupNoInternet.h"
#include "game/ui/PopupUpdate.h"
#include "game/ui/ShellBuilder.h"
#include "game/ui/UIManager.h"

#include <utility>

namespace game {

namespace ui = engine::ui;

namespace {

constexpr engine::Color MUTED_BLUE{0.30f, 0.38f, 0.52f, 1.0f};
constexpr engine::Color SIGNAL_RED{0.92f, 0.32f, 0.30f, 1.0f};

// The localiser is added to the text's own object and is given a pointer to that text, so the two
// belong to one object and no caller has to keep track of it.
void Localised(ui::Text& text, std::string term) {
    text.gameObject().AddComponent<BuySellLocalizer>(std::move(term), &text);
}

// `top` is the offset from the body's top edge, negative going down. Translations differ in
// length, so best fit may shrink the text from 36 down to 20 to keep it in the 520 by 150 box.
void Message(engine::Transform& body, std::string term, float top) {
    ui::TextSettings look;
    look.fontSize = 36.0f;
    look.bestFit = true;
    look.minFontSize = 20.0f;
    look.color = {0.90f, 0.92f, 0.96f, 1.0f};
    Localised(ui::CreateText(body, "Message",
                             ui::RectSettings::At(ui::Anchor::TOP, {0.0f, top}, {520.0f, 150.0f}),
                             look),
              std::move(term));
}

// A signal sign: three bars rising left to right, the last two dark, under a red slash.
void NoSignalSign(engine::Transform& body, float top) {
    engine::GameObject& sign = ui::CreateElement(
        body, "Sign", ui::RectSettings::At(ui::Anchor::TOP, {0.0f, top}, {180.0f, 150.0f}));
    // For i = 0, 1, 2 the heights come to 50, 90 and 130, within the sign's 150, and the x offsets
    // to -60, 0 and 60, so bars 40 wide stand 20 apart. The sign is decoration: neither the bars
    // nor the slash take touches.
    for (int i = 0; i < 3; ++i) {
        const float height = 50.0f + 40.0f * static_cast<float>(i);
        ui::CreateImage(sign.transform(), "Bar " + std::to_string(i),
                        ui::RectSettings::At(ui::Anchor::BOTTOM,
                                             {-60.0f + 60.0f * static_cast<float>(i), 0.0f},
                                             {40.0f, height}),
                        {.color = i == 0 ? engine::Color{0.95f, 0.95f, 0.95f, 1.0f}
                                         : engine::Color{0.40f, 0.42f, 0.48f, 1.0f},
                         .raycastTarget = false,
                         .shape = ui::ImageShape::ROUNDED_RECT,
                         .cornerRadius = 8.0f});
    }
    ui::Image& slash = ui::CreateImage(
        sign.transform(), "Slash", ui::RectSettings::At(ui::Anchor::CENTER, {}, {200.0f, 16.0f}),
        {.color = SIGNAL_RED,
         .raycastTarget = false,
         .shape = ui::ImageShape::ROUNDED_RECT,
         .cornerRadius = 8.0f});
    slash.transform().SetLocalEulerAngles({0.0f, 0.0f, -35.0f});
}

} // namespace

PopupNoInternet& BuildNoInternetPopup(engine::Transform& parent, UIManager* uiManager) {
    PopupFrameSettings look;
    look.body = ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {620.0f, 720.0f});
    // A space rather than an empty string: CreatePopupFrame makes no title text for an empty one,
    // and the dereference of frame.title below would then hit a null pointer. The localiser
    // supplies the real words.
    look.title = " ";
    look.closeButton = false; // only the connection closes it
    PopupFrame frame = CreatePopupFrame(parent, "PopupNoInternet", look);
    Localised(*frame.title, "no_internet_title");
    engine::Transform& body = frame.body.transform();
    // The offsets step down from the body's top: sign -130, message -300, reconnect button -480,
    // Wi-Fi button -600. Sign and message are both 150 high and start 170 apart, which leaves 20
    // between them, so making one piece taller means moving those below it.
    NoSignalSign(body, -130.0f);
    Message(body, "no_internet_message", -300.0f);

    PopupNoInternetParts parts;
    parts.popup = frame.Parts();
    auto reconnect = ui::CreateButton<ButtonEffectLogic>(
        body, "Reconnect", ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -480.0f}, {440.0f, 100.0f}),
        {.color = ui::palette::GREEN, .fontSize = 40.0f});
    Localised(reconnect.label, "no_internet_retry");
    parts.btnReconnect = &reconnect.button;

    // Where the button was: a dimmed pill saying the check is on.
    ui::Image& wait = ui::CreateImage(
        body, "Wait", ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -480.0f}, {440.0f, 100.0f}),
        {.color = {0.30f, 0.33f, 0.40f, 1.0f},
         .shape = ui::ImageShape::ROUNDED_RECT,
         .cornerRadius = 28.0f});
    ui::TextSettings waitLook;
    waitLook.fontSize = 36.0f;
    waitLook.bestFit = true;
    Localised(ui::CreateText(wait.transform(), "Label", ui::RectSettings::Stretch(16.0f), waitLook),
              "no_internet_wait");
    // Hidden at first because the reconnect button starts out shown; OfferReconnect later switches
    // the two in opposite directions. They share one rectangle, so both active at once would
    // overlap.
    wait.gameObject().SetActive(false);
    parts.btnWait = &wait.gameObject();

    auto wifi = ui::CreateButton<ButtonEffectLogic>(
        body, "Wifi", ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -600.0f}, {440.0f, 84.0f}),
        {.color = MUTED_BLUE, .fontSize = 32.0f});
    Localised(wifi.label, "no_internet_wifi");
    parts.btnWifi = &wifi.button;

    frame.root.SetActive(false);
    // The parts must be complete by now: the constructor copies the pointers out of them, and a
    // field set afterwards would not reach the popup.
    auto& popup = frame.root.AddComponent<PopupNoInternet>(parts);
    if (uiManager != nullptr) {
        uiManager->popupNoInternet = &popup;
    }
    return popup;
}

// Takes the same steps as BuildNoInternetPopup, but registers the popup with no manager: the
// caller gets it through the returned reference.
PopupUpdate& BuildUpdatePopup(engine::Transform& parent, std::string storeUrl) {
    PopupFrameSettings look;
    look.body = ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {620.0f, 560.0f});
    // Not empty, for the same reason as in the offline popup: the title text has to exist before
    // it can be localised.
    look.title = " ";
    look.closeButton = false; // an update that blocks play
    PopupFrame frame = CreatePopupFrame(parent, "PopupUpdate", look);
    Localised(*frame.title, "update_title");
    engine::Transform& body = frame.body.transform();
    Message(body, "update_message", -120.0f);

    PopupUpdateParts parts;
    parts.popup = frame.Parts();
    parts.storeUrl = std::move(storeUrl);
    auto update = ui::CreateButton<ButtonEffectLogic>(
        body, "Update", ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -340.0f}, {440.0f, 100.0f}),
        {.color = ui::palette::GREEN, .fontSize = 40.0f});
    Localised(update.label, "update_button");
    parts.btnUpdate = &update.button;
    frame.root.SetActive(false);
    return frame.root.AddComponent<PopupUpdate>(parts);
}

} // namespace game
