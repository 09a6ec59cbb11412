/*
 * Builds the scene definition whose single step creates the start-up objects when the scene is
 * loaded. The step first wires the ad and consent screens to their services, if ads are drawn,
 * then makes the consent and advertising objects, and last the InitGame object with its canvases.
 * InitGame receives pointers to the loading bar, the ad-break screen and the notice slots,
 * together with a copy of the game scene to load next. The caller gets the made components through
 * an optional struct, filled at the end of the step.
 */
#include "game/scenes/StartupScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiBuilder.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/monetisation/CMPManager.h"
#include "game/monetisation/UMP.h"
#include "game/scenes/AdServices.h"
#include "game/state/FireBaseRemote.h"
#include "game/state/InitGame.h"
#include "game/ui/AdScreen.h"
#include "game/ui/ConsentPopup.h"
#include "game/ui/ShellBuilder.h"

namespace game {

namespace ui = engine::ui;

namespace {

constexpr engine::Color NIGHT{0.06f, 0.07f, 0.10f, 1.0f};
constexpr engine::Color DUSK{0.20f, 0.16f, 0.12f, 1.0f}; // warm earth towards the top
constexpr engine::Color GOLD{0.98f, 0.78f, 0.30f, 1.0f};

// The canvas is created in the scene and then hung under the given parent. All three callers pass
// the InitGame object's transform, so the canvases live and move with it.
ui::Canvas& ChildCanvas(engine::Scene& scene, engine::Transform& parent, std::string name,
                        int sortOrder) {
    ui::Canvas& canvas = ui::CreateCanvas(std::move(name), {.sortOrder = sortOrder}, &scene);
    canvas.transform().SetParent(&parent, false);
    return canvas;
}

// The loading screen: the game's name over a dark earth gradient, a vein of gold under it,
// and the bar near the bottom where the thumb is not.
engine::GameObject& BuildLoadingScreen(engine::Scene& scene, engine::Transform& parent,
                                       int sortOrder, ui::Image*& bar) {
    ui::Canvas& canvas = ChildCanvas(scene, parent, "LoadingCanvas", sortOrder);
    engine::Transform& root = canvas.transform();
    // The top tint is DUSK divided by NIGHT, about 3.33, 2.29 and 1.2, so that NIGHT multiplied by
    // it comes out as DUSK at the top edge. No channel of NIGHT may be zero, or the division
    // breaks.
    ui::CreateImage(
        root, "Background", ui::RectSettings::Stretch(),
        {.color = NIGHT, .topTint = {DUSK.r / NIGHT.r, DUSK.g / NIGHT.g, DUSK.b / NIGHT.b, 1.0f}});

    ui::TextSettings title;
    title.text = "OREVEIN";
    title.fontSize = 120.0f;
    title.weight = ui::FontWeight::BOLD;
    title.wrap = false;
    title.bestFit = true;
    title.color = GOLD;
    title.shadowColor = {0.0f, 0.0f, 0.0f, 0.7f};
    title.shadowOffset = {0.0f, -6.0f};
    ui::CreateText(root, "Title",
                   ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 160.0f}, {640.0f, 160.0f}),
                   title);
    ui::CreateImage(root, "Vein",
                    ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 60.0f}, {300.0f, 10.0f}),
                    {.color = GOLD,
                     .raycastTarget = false,
                     .shape = ui::ImageShape::ROUNDED_RECT,
                     .cornerRadius = 5.0f});

    // The bar starts empty; its fill image is handed out below so that InitGame can drive it.
    const ui::BarParts parts =
        ui::CreateBar(root, "LoadingBar",
                      ui::RectSettings::At(ui::Anchor::BOTTOM, {0.0f, 220.0f}, {560.0f, 40.0f}),
                      {.fillAmount = 0.0f, .fillColor = GOLD, .cornerRadius = 20.0f});
    // BarParts holds the fill by reference, so this is the address of the image itself and stays
    // good after the local parts is gone.
    bar = &parts.fill;
    return canvas.gameObject();
}

// The ad-break screen: a dimmed cover with a ring, shown for two seconds before an
// automatic interstitial so that it never lands in the middle of a tap.
engine::GameObject& BuildAdBreakScreen(engine::Scene& scene, engine::Transform& parent,
                                       int sortOrder) {
    ui::Canvas& canvas = ChildCanvas(scene, parent, "AdBreakCanvas", sortOrder);
    ui::CreateImage(canvas.transform(), "Cover", ui::RectSettings::Stretch(),
                    {.color = {0.0f, 0.0f, 0.0f, 0.8f}});
    // The fill colour has zero alpha, so only the 12-unit gold outline shows, which makes the
    // circle a ring.
    ui::CreateImage(canvas.transform(), "Ring",
                    ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {160.0f, 160.0f}),
                    {.color = {1.0f, 1.0f, 1.0f, 0.0f},
                     .raycastTarget = false,
                     .shape = ui::ImageShape::CIRCLE,
                     .outlineWidth = 12.0f,
                     .outlineColor = GOLD});
    // Built hidden; InitGame holds the returned object as adBreak.
    canvas.gameObject().SetActive(false);
    return canvas.gameObject();
}

} // namespace

engine::SceneDefinition StartupScene(engine::SceneDefinition gameScene,
                                     const StartupSceneSettings& settings, StartupObjects* made) {
    engine::SceneDefinition definition;
    definition.name = "Startup";
    // The step runs later than this function, so it keeps its own copies of the game scene and the
    // settings. The pointers inside the settings are copied as pointers: what they point at must
    // still be alive when the step runs.
    definition.steps.push_back([gameScene = std::move(gameScene), settings,
                                made](engine::Scene& scene) {
        StartupObjects objects;
        objects.remote = &scene.CreateObject("FireBaseRemote").AddComponent<FireBaseRemote>();
        // Both settings are needed; with either one missing the two screens are not built and
        // their pointers in StartupObjects stay null.
        if (settings.drawAds && settings.adServices != nullptr) {
            // Into the persistent scene: the ads are drawn over the game scene too.
            engine::Scene& persistent = engine::Runtime::Current().scenes().persistent();
            objects.adScreen = &AdScreen::Build(persistent, settings.adSortOrder);
            // One above the ad screen, 121 against 120 by default, so the consent form is never
            // covered by an ad.
            objects.consentPopup = &ConsentPopup::Build(persistent, settings.adSortOrder + 1);
            // One ad screen presents for both the mediation network and the mobile ads; consent
            // has its own popup.
            settings.adServices->network().SetPresenter(objects.adScreen);
            settings.adServices->mobileAds().SetPresenter(objects.adScreen);
            settings.adServices->consent().SetPresenter(objects.consentPopup);
        }
        // The consent flow runs on the first frame; everything advertising waits for it.
        // Both survive the game scene's load with the start-up object; they move before their
        // components are added, so that those start where they live.
        UMP::Service = settings.consentService;
        // UMP::Service is set before this object gets its component, so whatever CMPManager does
        // from its first moment finds the service already chosen.
        engine::GameObject& cmp = scene.CreateObject("CMPManager");
        engine::DontDestroyOnLoad(cmp);
        objects.consent = &cmp.AddComponent<CMPManager>();
        engine::GameObject& facade = scene.CreateObject("AdsAdapter");
        engine::DontDestroyOnLoad(facade);
        objects.ads = &facade.AddComponent<AdsAdapter>();
        // These pointers are set only after AddComponent has returned, so AdsAdapter cannot rely
        // on them in anything that runs while it is being added.
        objects.ads->m_host = settings.adsHost;
        objects.ads->m_network = settings.mediation;
        objects.ads->m_mobileAds = settings.mobileAds;

        engine::GameObject& root = scene.CreateObject("InitGame");
        auto& init = root.AddComponent<InitGame>();
        // BuildLoadingScreen fills this in through its reference parameter, so init.process can be
        // set only after that call.
        ui::Image* bar = nullptr;
        init.loadingCanvas =
            &BuildLoadingScreen(scene, root.transform(), settings.loadingSortOrder, bar);
        init.process = bar;
        // With the defaults this is 101: over the loading screen at 100 and under the notices at
        // 110. Raising loadingSortOrder to 109 or more would take the ad-break screen level with
        // the notices or over them.
        init.adBreak = &BuildAdBreakScreen(scene, root.transform(), settings.loadingSortOrder + 1);
        ui::Canvas& noticeCanvas =
            ChildCanvas(scene, root.transform(), "NoticeCanvas", settings.noticeSortOrder);
        NotifySlots slots =
            CreateNotifySlots(noticeCanvas.transform(), {.count = settings.noticeSlots});
        // The slots struct is a local used for nothing else, so its lists are moved out. Objects
        // and labels come from the same call and belong together by index.
        init.notifies = std::move(slots.objects);
        init.txtNotifies = std::move(slots.labels);
        // Copied, not moved: the captured scene is const inside this lambda, and it stays whole
        // should the step run again.
        init.gameScene = gameScene;
        init.appOpen = settings.appOpen;
        init.consent = settings.consent;
        objects.initGame = &init;
        // Done last, when every pointer is known, so the holder never sees a half-filled set. A
        // caller that does not need the objects passes null.
        if (made != nullptr) {
            *made = objects;
        }
    });
    return definition;
}

} // namespace game
