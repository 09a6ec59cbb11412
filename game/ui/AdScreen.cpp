/*
 * Builds a canvas with a full-screen ad panel and two ad slots, then runs the ads handed to it.
 * PresentFullScreen stores the caller's callback, resets the clock and shows the panel; Update
 * adds real time and redraws the bar, countdown and close button until the length is reached or
 * Close is accepted. Those ways out, and replacement by a newer ad, go through Finish, which hides
 * the panel and reports the result. A stored _onClosed is what marks an ad as running. The slots
 * have no timing and are only switched on and off.
 */
#include "game/ui/AdScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/locale/Locale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

#include <cmath>
#include <string>

namespace game {

namespace ui = engine::ui;
namespace adnet = engine::adnet;

namespace {

constexpr engine::Color NIGHT{0.05f, 0.06f, 0.09f, 1.0f};
constexpr engine::Color EARTH{0.30f, 0.20f, 0.12f, 1.0f};
constexpr engine::Color GOLD{0.98f, 0.78f, 0.30f, 1.0f};
constexpr engine::Color BADGE{0.98f, 0.86f, 0.35f, 1.0f};
constexpr float BANNER_HEIGHT = 90.0f; // canvas units: a phone banner's 50 points

// The term's text with {0} filled in.
std::string WithNumber(std::string_view term, int n) {
    std::string text = engine::Locale::Translate(term);
    const std::size_t at = text.find("{0}");
    // A translation without the placeholder is returned as it is; only the first "{0}" is
    // replaced.
    if (at != std::string::npos) {
        text.replace(at, 3, std::to_string(n));
    }
    return text;
}

ui::TextSettings Label(std::string text, float size, engine::Color color,
                       ui::FontWeight weight = ui::FontWeight::REGULAR) {
    ui::TextSettings t;
    t.text = std::move(text);
    t.fontSize = size;
    t.color = color;
    t.weight = weight;
    t.bestFit = true;
    return t;
}

// The house ad: the game's name over a cut through the ground with a vein of gold.
ui::Text& BuildHouseAd(engine::Transform& root) {
    ui::CreateImage(root, "Sky", ui::RectSettings::Stretch(),
                    {.color = NIGHT, .topTint = {2.2f, 2.4f, 3.2f, 1.0f}});
    ui::CreateImage(root, "Ground", ui::RectSettings::Stretch(0.0f, 0.0f, 0.0f, 560.0f),
                    {.color = EARTH, .topTint = {1.4f, 1.3f, 1.2f, 1.0f}});
    for (int i = 0; i < 5; ++i) {
        // Five nuggets 110 units apart, x from -220 to 220. The product modulo 4 gives 0, 3, 2, 1,
        // 0, so y runs -180, -360, -300, -240, -180 and they look scattered while staying the same
        // on each build.
        const float x = -220.0f + 110.0f * static_cast<float>(i);
        const float y = -180.0f - 60.0f * static_cast<float>((i * 3) % 4);
        ui::CreateImage(root, "Nugget",
                        ui::RectSettings::At(ui::Anchor::CENTER, {x, y}, {56.0f, 40.0f}),
                        {.color = GOLD,
                         .raycastTarget = false,
                         .shape = ui::ImageShape::ROUNDED_RECT,
                         .cornerRadius = 14.0f,
                         .shadowColor = {0.0f, 0.0f, 0.0f, 0.5f}});
    }
    ui::TextSettings title = Label("OREVEIN", 130.0f, GOLD, ui::FontWeight::BOLD);
    title.wrap = false;
    title.shadowColor = {0.0f, 0.0f, 0.0f, 0.7f};
    title.shadowOffset = {0.0f, -6.0f};
    ui::CreateText(root, "Title",
                   ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 220.0f}, {660.0f, 170.0f}),
                   title);
    // Left empty and returned so that Build can pair it with its term; Relabel writes the words.
    return ui::CreateText(root, "Tagline",
                          ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 100.0f}, {640.0f, 80.0f}),
                          Label("", 44.0f, ui::palette::WHITE));
}

} // namespace

// The component sits on the canvas object, which stays active while the panel and both slots below
// it start switched off. Labels are made empty and paired with terms along the way, so Relabel has
// to come after the last pair, and Wire after m_close is set.
AdScreen& AdScreen::Build(engine::Scene& scene, int sortOrder) {
    ui::Canvas& canvas = ui::CreateCanvas("AdCanvas", {.sortOrder = sortOrder}, &scene);
    engine::Transform& root = canvas.transform();
    auto& screen = canvas.gameObject().AddComponent<AdScreen>();

    engine::GameObject& full = ui::CreateElement(root, "FullScreenAd", ui::RectSettings::Stretch());
    screen._terms.emplace_back(&BuildHouseAd(full.transform()), "ad_house_tagline");
    ui::Image& badge = ui::CreateImage(
        full.transform(), "Badge",
        ui::RectSettings::At(ui::Anchor::TOP_LEFT, {40.0f, -40.0f}, {120.0f, 54.0f}),
        {.color = BADGE,
         .raycastTarget = false,
         .shape = ui::ImageShape::ROUNDED_RECT,
         .cornerRadius = 12.0f});
    screen.m_badge = &ui::CreateText(badge.transform(), "Label",
                                     ui::RectSettings::Stretch(8.0f, 4.0f, 8.0f, 4.0f),
                                     Label("", 30.0f, NIGHT, ui::FontWeight::BOLD));
    screen._terms.emplace_back(screen.m_badge, "ad_badge");
    // Not in _terms: the network's name comes with each ad and is not translated. The countdown is
    // left out too, because Refresh rewrites it.
    screen.m_network =
        &ui::CreateText(full.transform(), "Network",
                        ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 150.0f}, {600.0f, 40.0f}),
                        Label("", 26.0f, {1.0f, 1.0f, 1.0f, 0.6f}));
    screen.m_countdown = &ui::CreateText(
        full.transform(), "Countdown",
        ui::RectSettings::At(ui::Anchor::TOP_RIGHT, {-40.0f, -40.0f}, {360.0f, 54.0f}),
        Label("", 32.0f, ui::palette::WHITE, ui::FontWeight::BOLD));
    screen.m_countdown->horizontalAlign = ui::HorizontalAlign::RIGHT;
    const ui::BarParts bar = ui::CreateBar(
        full.transform(), "Progress",
        ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 100.0f}, {600.0f, 18.0f}),
        {.fillAmount = 0.0f, .fillColor = GOLD, .cornerRadius = 9.0f, .padding = 3.0f});
    // The bar variable is local, but its fill is a reference to the image itself, so the pointer
    // outlasts this function. The same holds for the close button below.
    screen.m_progress = &bar.fill;
    const auto close = ui::CreateButton(
        full.transform(), "Close",
        ui::RectSettings::At(ui::Anchor::TOP_RIGHT, {-40.0f, -110.0f}, {240.0f, 76.0f}),
        {.label = "",
         .color = {0.12f, 0.13f, 0.16f, 0.9f},
         .outlineWidth = 3.0f,
         .fontSize = 34.0f});
    screen.m_close = &close.button;
    screen._terms.emplace_back(&close.label, "ad_close");
    screen.m_fullScreen = &full;

    // The slots: a strip at the bottom and a medium rectangle at the left.
    engine::GameObject& banner =
        ui::CreateImage(root, "BannerSlot", ui::RectSettings::BottomBand(BANNER_HEIGHT),
                        {.color = {0.07f, 0.08f, 0.11f, 0.96f}})
            .gameObject();
    ui::CreateImage(banner.transform(), "Vein",
                    ui::RectSettings::At(ui::Anchor::LEFT, {24.0f, 0.0f}, {56.0f, 44.0f}),
                    {.color = GOLD,
                     .raycastTarget = false,
                     .shape = ui::ImageShape::ROUNDED_RECT,
                     .cornerRadius = 16.0f});
    ui::CreateText(banner.transform(), "Name",
                   ui::RectSettings::At(ui::Anchor::LEFT, {96.0f, 0.0f}, {210.0f, 60.0f}),
                   Label("OREVEIN", 40.0f, GOLD, ui::FontWeight::BOLD));
    // The left inset of 320 clears the name, which ends at 96 + 210 = 306; the right inset of 100
    // is the badge's 80 plus its margin of 20.
    screen._terms.emplace_back(
        &ui::CreateText(banner.transform(), "Text",
                        ui::RectSettings::Stretch(320.0f, 10.0f, 100.0f, 10.0f),
                        Label("", 30.0f, ui::palette::WHITE)),
        "ad_house_tagline");
    screen._terms.emplace_back(
        &ui::CreateText(banner.transform(), "Badge",
                        ui::RectSettings::At(ui::Anchor::RIGHT, {-20.0f, 0.0f}, {80.0f, 44.0f}),
                        Label("", 26.0f, BADGE)),
        "ad_badge");
    banner.SetActive(false);
    screen.m_banner = &banner;

    engine::GameObject& mrec =
        ui::CreateImage(root, "MrecSlot",
                        ui::RectSettings::At(ui::Anchor::LEFT, {170.0f, 0.0f}, {300.0f, 250.0f}),
                        {.color = {0.07f, 0.08f, 0.11f, 0.96f},
                         .shape = ui::ImageShape::ROUNDED_RECT,
                         .cornerRadius = 12.0f})
            .gameObject();
    ui::CreateText(mrec.transform(), "Name",
                   ui::RectSettings::At(ui::Anchor::TOP, {0.0f, -60.0f}, {270.0f, 70.0f}),
                   Label("OREVEIN", 48.0f, GOLD, ui::FontWeight::BOLD));
    screen._terms.emplace_back(
        &ui::CreateText(mrec.transform(), "Text",
                        ui::RectSettings::Stretch(16.0f, 16.0f, 16.0f, 110.0f),
                        Label("", 32.0f, ui::palette::WHITE)),
        "ad_house_tagline");
    mrec.SetActive(false);
    screen.m_mrec = &mrec;

    full.SetActive(false);
    screen.Relabel();
    screen.Wire();
    return screen;
}

// Rewrites each label from its stored term, never from its present text, so it can run any number
// of times. The label pointers are used unchecked, so the labels must live as long as this screen.
void AdScreen::Relabel() {
    // In the player's language of the moment: it may have changed since the last ad.
    for (const auto& [label, term] : _terms) {
        label->text = engine::Locale::Translate(term);
    }
}

// Does nothing without m_close. Call it once, since each call adds another subscription.
void AdScreen::Wire() {
    if (m_close != nullptr) {
        m_close->onClick.Subscribe([this] { Close(); });
    }
}

// onClosed must not be empty: Update and Close both ignore the screen without it, so the panel
// would stay up with its clock stopped.
void AdScreen::PresentFullScreen(const adnet::MediationAdInfo& ad, float lengthSeconds,
                                 float closableAfterSeconds,
                                 std::function<void(adnet::AdViewing)> onClosed) {
    // Must run before the fields below are overwritten, so that the earlier ad's callback, not the
    // new one, hears that its ad was cut short.
    if (_onClosed) {
        Finish(false); // one full-screen ad at a time: the new one replaces it
    }
    _onClosed = std::move(onClosed);
    _length = lengthSeconds;
    _closableAfter = closableAfterSeconds;
    _elapsed = 0.0f;
    _rewarded = ad.m_format == adnet::AdFormat::REWARDED;
    Relabel();
    if (m_network != nullptr) {
        m_network->text = ad.m_networkName;
    }
    if (m_fullScreen != nullptr) {
        m_fullScreen->SetActive(true);
    }
    // Draws the zero state at once; otherwise the previous ad's bar and countdown could show until
    // the next Update.
    Refresh();
}

void AdScreen::PresentSlot(adnet::AdFormat format, const adnet::MediationAdInfo& /*ad*/,
                           bool shown) {
    // Any format other than MREC lands in the banner slot.
    engine::GameObject* slot = format == adnet::AdFormat::MREC ? m_mrec : m_banner;
    if (shown) {
        Relabel();
    }
    if (slot != nullptr) {
        slot->SetActive(shown);
    }
}

void AdScreen::Update() {
    if (!_onClosed) {
        return;
    }
    _elapsed += engine::Time::unscaledDeltaTime();
    // Checked before Refresh, so a running ad is drawn here only with time still left. The return
    // matters as well: the callback inside Finish may already have presented another ad, which has
    // drawn itself.
    if (_elapsed >= _length) {
        Finish(true);
        return;
    }
    Refresh();
}

void AdScreen::Refresh() {
    if (m_progress != nullptr) {
        // A zero length would divide by zero, so the bar is simply shown full.
        m_progress->fillAmount = _length > 0.0f ? _elapsed / _length : 1.0f;
    }
    // If the closing time is later than the length, this stays false throughout and the ad ends by
    // itself in Update.
    const bool mayClose = closable();
    if (m_close != nullptr) {
        // A rewarded video keeps its countdown to the reward above the close button.
        m_close->gameObject().SetActive(mayClose);
    }
    if (m_countdown != nullptr) {
        // An ordinary ad counts down to its close button and then hides the text; a rewarded one
        // counts to its end.
        const bool counting = _rewarded || !mayClose;
        m_countdown->gameObject().SetActive(counting);
        if (counting) {
            const float until = _rewarded ? _length : _closableAfter;
            // Rounded up, so the last part of a second still reads 1. With length 30, closable
            // after 5 and 3.2 elapsed, a rewarded ad shows 27 (from 26.8) and an ordinary one 2
            // (from 1.8).
            const int seconds = static_cast<int>(std::ceil(until - _elapsed));
            m_countdown->text = WithNumber(_rewarded ? "ad_reward_in" : "ad_close_in", seconds);
        }
    }
}

void AdScreen::Close() {
    // closable() alone is not enough: it is also true before the first ad (0 >= 0) and after one
    // has ended, as _elapsed keeps its value.
    if (_onClosed && closable()) {
        // Closing a 30-second ad after 12 seconds reports false; true needs the full length to
        // have passed.
        Finish(_elapsed >= _length);
    }
}

void AdScreen::Finish(bool watchedToEnd) {
    if (m_fullScreen != nullptr) {
        m_fullScreen->SetActive(false);
    }
    // Taken out before the call because the callback may present the next ad. That ad then finds
    // _onClosed empty and its own callback is not wiped afterwards.
    auto done = std::move(_onClosed);
    // A moved-from std::function is not guaranteed to be empty, and showing() and Update rely on
    // it being so.
    _onClosed = nullptr;
    if (done) {
        done(adnet::AdViewing{watchedToEnd, false});
    }
}

} // namespace game
