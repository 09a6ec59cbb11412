// The economy's popups drawn the way the game draws them, over the play view and the HUD:
// the upgrade popup with its rows and the selling popup listing a bag. Checks that prices,
// buttons and words put their colours where they stand, and saves the frames.
#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/locale/Locale.h"
#include "engine/locale/Localization.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/demo/DemoScene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiGlDrawer.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/BuyableItemScript.h"
#include "game/economy/EconomyBuilder.h"
#include "game/economy/ItemSell.h"
#include "game/economy/ItemStocking.h"
#include "game/economy/ItemUpFill.h"
#include "game/economy/ItemUpgrade.h"
#include "game/economy/PopupSell.h"
#include "game/economy/PopupToolShop.h"
#include "game/economy/PopupUpgrade.h"
#include "game/economy/UpgradableManager.h"
#include "game/ores/Inventory.h"
#include "game/ores/ItemDataSO.h"
#include "game/player/EnergyScript.h"
#include "game/player/HealthScript.h"
#include "game/state/PrefData.h"
#include "game/ui/CanvasScalerFitter.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>

namespace {

using engine::Image;
using engine::Vec2;
using engine::Vec4;

// Lets the runtime advance the tweens as one of its systems, so each Step moves the popup
// animations by the same frame time as everything else. It only borrows the runner, which must
// therefore outlive it.
class TweenDriver final : public engine::EngineSystem {
public:
    explicit TweenDriver(engine::TweenRunner& tweens) : _tweens(tweens) {}
    void OnUpdate(float dt, float unscaledDt) override { _tweens.Update(dt, unscaledDt); }

private:
    engine::TweenRunner& _tweens;
};

// Builds a real window, renderer, UI and scene for each test, hidden from view. A test calls
// MakeEconomy, shows a popup through the manager, lets it settle with Run and draws it with Shoot,
// then compares label texts and pixel colours at positions taken from the live layout. The
// renderer joins the runtime only in Shoot, so the frames stepped before that update the game
// without drawing it.
class EconomyRenderTest : public ::testing::Test {
protected:
    // The window comes first because the renderer and the UI drawer need its graphics context. A
    // failed ASSERT leaves at once with the later members still null; GoogleTest then skips the
    // test body but still calls TearDown.
    void SetUp() override {
        ASSERT_TRUE(localization.Load(std::string(OREVEIN_TEST_SOURCE_DIR) + "/data/locale").Ok());
        std::string error;
        engine::WindowSettings windowSettings;
        windowSettings.hidden = true;
        window = engine::Window::Create(windowSettings, error);
        ASSERT_NE(window, nullptr) << error;
        engine::RendererSettings rendererSettings;
        rendererSettings.gles = window->isGles();
        rendererSettings.anisotropyInSoftware = true; // one frame: it may as well be sharp
        renderer = engine::Renderer::Create(rendererSettings, error);
        ASSERT_NE(renderer, nullptr) << error;
        auto drawer = engine::ui::UiGlDrawer::Create(window->isGles());
        ASSERT_NE(drawer.drawer, nullptr) << drawer.error;
        uiDrawer = std::move(drawer.drawer);
        // The lambda reads ui and list through this when a frame is drawn, not now, so it can be
        // registered before ui exists.
        renderer->AddOverlayPass(100, [this](const engine::OverlayContext& c) {
            ui->BuildDrawList(list);
            uiDrawer->Draw(list, c.width, c.height);
        });
        ui = std::make_unique<engine::ui::UiSystem>();
        ASSERT_NE(ui->fonts(), nullptr) << ui->fontError();
        ui->SetScreenSize({static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height())});
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(*ui);
        runtime->AddSystem(driver);
        scene = &runtime->scenes().LoadScene({"hud", {}});
        world = engine::demo::DemoWorld::Build(*scene, engine::demo::DemoView::SURFACE, error);
        ASSERT_NE(world, nullptr) << error;
        renderer->AddSource(world->ground());
    }
    // Runs after a partial SetUp too, hence the null checks. Systems leave the runtime before it
    // is destroyed, and the ground leaves the renderer before the world that owns it goes.
    void TearDown() override {
        if (renderer && world) {
            renderer->RemoveSource(world->ground());
        }
        if (runtime) {
            runtime->RemoveSystem(driver);
            if (ui) {
                runtime->RemoveSystem(*ui);
            }
            if (renderer) {
                runtime->RemoveSystem(*renderer);
            }
        }
        hud.reset();
        runtime.reset();
        world.reset();
        if (window) {
            // Graphics objects are deleted in whichever context is current, so this window's
            // context is made current before the drawer and the renderer go.
            window->MakeCurrent();
        }
        uiDrawer.reset();
        renderer.reset();
    }

    // The screen point (bottom-left origin) of an element's centre, as image coordinates.
    static Vec2 Centre(const engine::GameObject& object) {
        const auto* rect = object.GetComponent<engine::ui::RectTransform>();
        const Vec2 screen = rect->LocalToScreen(rect->rect().center());
        // The UI counts y upwards and the image counts it downwards. On a screen 1080 high, a
        // centre at y 200 becomes image row 880.
        return {screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
    }
    static Vec4 MeanAround(const Image& img, Vec2 p, int half) {
        const int x = static_cast<int>(p.x);
        const int y = static_cast<int>(p.y);
        // Averaging a small patch keeps one odd pixel from deciding a colour check. A point at
        // (100.7, 50.2) with half 2 is cut to (100, 50) and gives the corners (98, 48) and (102,
        // 52).
        return img.Mean(x - half, y - half, x + half, y + half);
    }
    // Pixels of a rectangle close to white (text, icons).
    static int Whites(const Image& img, Vec2 centre, int halfW, int halfH) {
        // The far edges are left out, so half sizes of 30 and 12 scan 60 by 24 pixels, 1440 in
        // all. A pixel counts only when all three channels pass 0.85, which leaves out the blended
        // edges of glyphs; callers therefore ask for a modest minimum, not an exact count.
        int n = 0;
        for (int y = static_cast<int>(centre.y) - halfH; y < static_cast<int>(centre.y) + halfH;
             ++y) {
            for (int x = static_cast<int>(centre.x) - halfW; x < static_cast<int>(centre.x) + halfW;
                 ++x) {
                const Vec4 c = img.At(x, y);
                n += c.r > 0.85f && c.g > 0.85f && c.b > 0.85f ? 1 : 0;
            }
        }
        return n;
    }

    static int Greens(const Image& img, Vec2 centre, int halfW, int halfH) {
        int n = 0;
        for (int y = static_cast<int>(centre.y) - halfH; y < static_cast<int>(centre.y) + halfH;
             ++y) {
            for (int x = static_cast<int>(centre.x) - halfW; x < static_cast<int>(centre.x) + halfW;
                 ++x) {
                const Vec4 c = img.At(x, y);
                n += c.g > 0.8f && c.r < 0.4f && c.b < 0.4f ? 1 : 0;
            }
        }
        return n;
    }

    // The HUD and the economy on a fitted canvas, over a player with some money.
    void MakeEconomy() {
        // 480 is more than any single price the tests check (20$, 12$ and 30$).
        game::PrefData::SetUserMoney(480);
        bag = &scene->CreateObject("Bag").AddComponent<game::Inventory>();
        battery = &scene->CreateObject("Battery").AddComponent<game::EnergyScript>();
        // A half percent on purpose: the refill row has to round it, and the upgrade test expects
        // 38%.
        battery->m_currentValue = 37.5f;
        health = &scene->CreateObject("Health").AddComponent<game::HealthScript>();
        health->m_maxValue = 100.0f;
        health->m_currentValue = 100.0f;
        canvas = &engine::ui::CreateCanvas("Canvas", {}, scene);
        canvas->gameObject().AddComponent<game::CanvasScalerFitter>();
        hud = std::make_unique<game::HudParts>(game::BuildHud(canvas->transform()));
        manager = &scene->CreateObject("UIManager").AddComponent<game::UIManager>();
        manager->panelGameplay = &hud->panel;
        manager->notifies = hud->notices.objects;
        manager->txtNotifies = hud->notices.labels;
        const auto data = game::LoadEconomyData(OREVEIN_TEST_SOURCE_DIR);
        ASSERT_TRUE(data.ok()) << data.error;
        game::EconomyWorld w;
        // The popups are built under the HUD's root, not directly under the canvas object.
        w.canvas = &hud->root.transform();
        w.ui = manager;
        w.hud = &hud->panel;
        w.bag = bag;
        w.battery = battery;
        w.health = health;
        economy = game::BuildEconomy(*scene, data.value, w);
        // The new objects go through one frame before the upgrades are initialised and the money
        // label is set.
        runtime->Step(1.0 / 60.0);
        economy.upgrades->InitUpgrades();
        hud->panel.SetupMoney(0);
    }
    void Run(double seconds) {
        // Steps are a fixed 1/60 s, so results don't depend on the machine's speed. 1.5 seconds
        // makes 90 steps; a leftover part of a step is dropped, so 0.99 seconds makes 59.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            runtime->Step(1.0 / 60.0);
        }
    }

    // Draws the next frame (3D and the UI) and writes it as `name` into the build folder
    // (beside bin/), or the temporary folder when run by hand, and into
    // OREVEIN_SCREENSHOT_DIR when that is set.
    Image Shoot(const std::string& name) {
        // From here on a Step also draws. Each test calls Shoot once, after its last Run.
        runtime->AddSystem(*renderer);
        const char* bin = std::getenv("OREVEIN_BIN_DIR");
        // With OREVEIN_BIN_DIR set to /b/bin, the parent is /b and the picture lands in /b/name. A
        // trailing slash would make the parent /b/bin instead.
        const std::filesystem::path out =
            (bin != nullptr ? std::filesystem::path(bin).parent_path()
                            : std::filesystem::temp_directory_path()) /
            name;
        // Starts as a failure text: if the callback never runs, the check for an empty string
        // below fails with this message.
        std::string shotError = "no frame was drawn";
        // The request must precede the Step that draws the frame. The callback writes to a local
        // by reference, so it has to fire before Shoot returns.
        renderer->RequestScreenshot(out.string(), [&](const std::string& e) { shotError = e; });
        runtime->Step(1.0 / 60.0);
        Image img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        EXPECT_EQ(shotError, "") << out;
        std::cout << "screenshot: " << out.string() << "\n";
        if (const char* copy = std::getenv("OREVEIN_SCREENSHOT_DIR")) {
            const std::filesystem::path docs = std::filesystem::path(copy) / name;
            EXPECT_EQ(engine::SavePng(img, docs.string()), "") << docs;
        }
        return img;
    }

    // Declaration order matters from here down: each Scope and the driver refer to the object
    // declared before them, and members are destroyed in reverse, so the referrer always goes
    // first.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefsScope{*store};
    engine::TweenRunner tweens;
    engine::Tweens::Scope tweensScope{tweens};
    engine::Localization localization;
    engine::Locale::Scope localeScope{localization};
    TweenDriver driver{tweens};
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::ui::UiGlDrawer> uiDrawer;
    engine::ui::DrawList list;
    std::unique_ptr<engine::ui::UiSystem> ui;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::demo::DemoWorld> world;
    // The raw pointers here and below don't own anything: the scene's objects belong to the
    // runtime's scene, and the pointers are stale once TearDown resets the runtime.
    engine::Scene* scene = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    std::unique_ptr<game::HudParts> hud;
    game::UIManager* manager = nullptr;
    game::EconomyParts economy;
    game::Inventory* bag = nullptr;
    game::EnergyScript* battery = nullptr;
    game::HealthScript* health = nullptr;
};

TEST_F(EconomyRenderTest, TheUpgradePopupShowsItsRowsWithPricesAndRefills) {
    MakeEconomy();
    manager->popupUpgrade->Show();
    // Gives the opening animation 90 frames to finish, so that positions and colours are at rest
    // when the picture is taken.
    Run(1.5);
    ASSERT_TRUE(manager->popupUpgrade->isShow);
    const Image img = Shoot("upgrade-popup.png");

    // The cast is unchecked; the next assertion confirms that row 3 is the bag's upgrade before
    // its price is read.
    auto* bagRow = static_cast<game::ItemUpgrade*>(economy.popupUpgrade->m_buyAbles.at(3));
    ASSERT_EQ(bagRow->m_upgradeEnum, game::UpgradeEnum::INVENTORY);
    EXPECT_EQ(bagRow->m_priceTxt->text, "20$");
    // The buy button is green with the price in white on it.
    const Vec2 buy = Centre(bagRow->btnBuy->gameObject());
    // Image y grows downwards, so this patch sits 12 to 16 pixels below the centre, clear of the
    // band where the white price is counted.
    const Vec4 button = MeanAround(img, buy + Vec2(0.0f, 14.0f), 2);
    EXPECT_GT(button.g, button.r + 0.2f);
    EXPECT_GT(Whites(img, buy, 30, 12), 20) << "the price";
    // The description is written out under the row's name.
    EXPECT_GT(Whites(img, Centre(bagRow->m_txtDes->gameObject()), 150, 10), 60);
    // The battery refill shows 38 % and quotes the missing 62 % at 0.2$ each.
    EXPECT_EQ(economy.batteryFill->m_chargePercentageTxt->text, "38%");
    // 62 times 0.2$ is 12.4$, shown as whole dollars.
    EXPECT_EQ(economy.batteryFill->m_priceTxt->text, "12$ Refill");
    EXPECT_GT(Whites(img, Centre(economy.batteryFill->btnBuy->gameObject()), 70, 12), 40)
        << "12$ Refill";
}

TEST_F(EconomyRenderTest, TheSellingPopupListsTheBagRowByRow) {
    MakeEconomy();
    game::ItemDataSO copper{game::OreType::COPPER, "ore_copper", 3};
    game::ItemDataSO gold{game::OreType::GOLD, "ore_gold", 50};
    bag->m_maxAmount = 20;
    // Gold goes in before copper, so the row order checked below can't come from the order of
    // pickup.
    bag->TakeItem(gold, 2);
    bag->TakeItem(copper, 6);
    manager->popupSell->Show();
    Run(1.5);
    const Image img = Shoot("sell-popup.png");
    auto* popup = economy.popupSell;
    // Six copper at 3$ and two gold at 50$ make 18 + 100 = 118.
    EXPECT_EQ(popup->sumTxt->text, "118$");
    EXPECT_GT(Whites(img, Centre(popup->sumTxt->gameObject()), 60, 14), 40) << "the total";
    EXPECT_GT(Whites(img, Centre(popup->itemSells[4]->txtTotal->gameObject()), 40, 12), 20)
        << "gold's row";
    // Rows are indexed by ore, not by place in the list: gold keeps index 4, while row 0, whose
    // ore isn't in the bag, is switched off.
    EXPECT_FALSE(popup->itemSells[0]->gameObject().activeSelf());
    // Listed rows close up in ore-type order: gold takes the second place, under copper.
    const auto* goldRect =
        popup->itemSells[4]->gameObject().GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(goldRect->anchoredPosition, popup->m_rowSlots[1]);
    // Sampled 120 pixels left of the centre, to read the button's own colour away from its label.
    const Vec4 sell =
        MeanAround(img, Centre(popup->btnSell->gameObject()) + Vec2(-120.0f, 0.0f), 3);
    EXPECT_GT(sell.g, sell.r + 0.2f) << "the green sell button";
}

TEST_F(EconomyRenderTest, TheToolShopSellsLampsAndDynamite) {
    MakeEconomy();
    // Set before the popup opens; the lamp row's amount label must then read 2.
    game::PrefData::SetUserLamp(2);
    // The tool shop opens through the manager's popupBuyShovel, while its rows are read from
    // economy.popupToolShop.
    manager->popupBuyShovel->Show();
    Run(1.5);
    const Image img = Shoot("toolshop-popup.png");
    auto* lampRow = economy.popupToolShop->m_rows.at(0);
    EXPECT_EQ(lampRow->m_priceTxt->text, "30$");
    EXPECT_EQ(static_cast<game::ItemStocking*>(lampRow)->m_AmountTxt->text, "2");
    EXPECT_GT(Whites(img, Centre(lampRow->btnBuy->gameObject()), 40, 12), 20) << "the lamp's price";
    // The patch lies 14 to 18 pixels below the centre, outside the 12-pixel band searched for the
    // white price.
    const Vec4 buy = MeanAround(img, Centre(lampRow->btnBuy->gameObject()) + Vec2(0.0f, 16.0f), 2);
    EXPECT_GT(buy.g, buy.r + 0.2f);
}

} // namespace
