// A frame of the game allocates nothing once it runs steadily: the real game scene with its
// HUD, drawn (the 3D pass and the UI) in a hidden window, under the allocation counter,
// through the things a player does every second: standing, walking with the joystick,
// looking round by dragging, swinging the shovel at the sky, and with a popup open.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/digging/DigToolBase.h"
#include "game/digging/DigToolManager.h"
#include "game/player/CharacterMovement.h"
#include "game/state/InitGame.h"
#include "game/state/PlayerManager.h"
#include "game/ui/BasePopup.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"
#include "support/AllocationCounter.h"
#include "support/GameSceneRun.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

using testsupport::AllocationCounter;
using testsupport::GameSceneRun;
using testsupport::GameSceneRunSettings;

constexpr int COUNTED_FRAMES = 120;
constexpr int JOYSTICK_FINGER = 1;
constexpr int LOOK_FINGER = 2;
constexpr int DIG_FINGER = 3;
// The GL stack below the window's context: the dispatch libraries, Mesa's drivers and the X
// libraries they present through.
const std::initializer_list<std::string> GL_DRIVER_LIBRARIES = {"libGL",   "libEGL",  "libgallium",
                                                                "_dri.so", "libLLVM", "libglapi",
                                                                "libX11",  "libxcb",  "libdrm"};

// Screen pixels from the bottom-left, as the input system has touches.
engine::Vec2 Centre(const engine::GameObject& widget) {
    const auto corners = widget.GetComponent<engine::ui::RectTransform>()->ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

class FrameAllocationTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        GameSceneRunSettings settings;
        settings.fonts = true;
        settings.draw = GetParam();
        run = std::make_unique<GameSceneRun>(settings);
        ASSERT_EQ(run->error(), "");
        ASSERT_TRUE(run->StartAndSettle()) << run->error();
        made = &run->made;
        ASSERT_NE(made->hud, nullptr);
        ASSERT_NE(made->movement, nullptr);
        ASSERT_NE(made->uiManager, nullptr);
        // The start-up ends first: the loading screen goes, the banner's turn comes.
        for (int i = 0; i < 1200 && !game::InitGame::LoadComplete; ++i) {
            run->Frames(1);
        }
        ASSERT_TRUE(game::InitGame::LoadComplete) << "the loading screen never went";
        run->Seconds(game::InitGame::BANNER_DELAY_SECONDS + 0.5);
        // A first launch opens the language list over the HUD: the player closes it.
        if (game::BasePopup* languages = made->uiManager->popupLanguage;
            languages != nullptr && languages->isShow) {
            languages->Hide();
        }
        run->Seconds(1.0);
        // The keys the start wrote are filed in the save once; later write-backs only
        // overwrite them.
        ASSERT_TRUE(run->session().store().Save());
        ASSERT_TRUE(made->hud->gameObject().activeInHierarchy());
        if (GetParam()) {
            // Mesa's software driver allocates in its draw calls, which is not the game's to
            // change; the game's own calls into it and everything else on this thread count.
            AllocationCounter::IgnoreInside(GL_DRIVER_LIBRARIES);
        }
    }
    void TearDown() override {
        AllocationCounter::IgnoreInside({});
        run.reset();
    }

    void UpdateLayout() { run->systems().ui().UpdateLayout(); }
    // Drawn runs: the last frame really went through the 3D pass and the UI drawer.
    void ExpectDrawn() {
        if (app::GameView* view = run->view()) {
            EXPECT_GT(view->renderer().stats().drawCalls, 0);
            EXPECT_GT(view->uiStats().vertices, 0);
        }
    }
    static std::string Report() {
        return AllocationCounter::Where() + "(inside the GL driver, not counted: " +
               std::to_string(AllocationCounter::Ignored()) + ")";
    }

    // `warmUp` frames, then `rewind`, then COUNTED_FRAMES counted ones, `each` before every
    // frame with the frame's index in its part; the allocations counted.
    long Count(int warmUp, const std::function<void(int)>& each,
               const std::function<void()>& rewind = {}) {
        for (int i = 0; i < warmUp; ++i) {
            each(i);
            run->Frames(1);
        }
        if (rewind) {
            rewind();
        }
        AllocationCounter::Start();
        for (int i = 0; i < COUNTED_FRAMES; ++i) {
            each(i);
            run->Frames(1);
        }
        return AllocationCounter::Stop();
    }

    std::unique_ptr<GameSceneRun> run;
    game::GameSceneObjects* made = nullptr;
};

TEST_P(FrameAllocationTest, SteadyFramesOfPlayAllocateNothing) {
    engine::HeadlessInput& input = run->input();
    // Each situation runs uncounted first, so that pools, caches and buffers reach their
    // working size: two seconds, as long as what is counted.
    const int warmUp = COUNTED_FRAMES;

    {
        SCOPED_TRACE("standing, the HUD shown");
        const long n = Count(warmUp, [](int) {});
        EXPECT_EQ(n, 0) << Report();
        ExpectDrawn();
    }
    {
        SCOPED_TRACE("walking with the joystick");
        UpdateLayout();
        engine::ui::Joystick* stick = made->movement->m_joyStick.Get();
        ASSERT_NE(stick, nullptr);
        const engine::Vec2 centre = Centre(stick->gameObject());
        // Round in a circle, once every two seconds; then back to the start to walk the same
        // way counted, across ground the warm-up has drawn already (the first sight of a
        // ground mesh uploads it).
        const engine::Vec3 start = made->player->transform().position();
        auto& body = *made->playerManager->controller;
        float farthest = 0.0f;
        input.TouchDown(JOYSTICK_FINGER, centre);
        const long n = Count(
            warmUp,
            [&](int i) {
                const float turn = static_cast<float>(i % 120) / 120.0f * 6.2831853f;
                input.TouchMove(JOYSTICK_FINGER,
                                centre + 60.0f * engine::Vec2{std::sin(turn), std::cos(turn)});
                const engine::Vec3 at = made->player->transform().position();
                farthest =
                    std::max(farthest, glm::length(engine::Vec2{at.x - start.x, at.z - start.z}));
            },
            [&] {
                input.TouchUp(JOYSTICK_FINGER);
                run->Seconds(0.5);
                body.SetEnabled(false);
                body.transform().SetPosition(start);
                body.SetEnabled(true);
                run->Seconds(0.5);
                farthest = 0.0f;
                input.TouchDown(JOYSTICK_FINGER, centre);
            });
        input.TouchUp(JOYSTICK_FINGER);
        run->Frames(2);
        EXPECT_EQ(n, 0) << Report();
        ExpectDrawn();
        EXPECT_GT(farthest, 1.0f) << "it walked";
    }
    {
        SCOPED_TRACE("looking round by dragging");
        const engine::Vec2 screen = run->systems().ui().screenSize();
        const engine::Vec2 at{screen.x * 0.75f, screen.y * 0.55f};
        const float yaw = made->player->transform().eulerAngles().y;
        input.TouchDown(LOOK_FINGER, at);
        const long n = Count(warmUp, [&](int i) {
            input.TouchMove(LOOK_FINGER,
                            at + engine::Vec2{static_cast<float>(i % 40) * 3.0f, 0.0f});
        });
        input.TouchUp(LOOK_FINGER);
        run->Frames(2);
        EXPECT_EQ(n, 0) << Report();
        ExpectDrawn();
        EXPECT_NE(made->player->transform().eulerAngles().y, yaw) << "the view turned";
    }
    {
        SCOPED_TRACE("swinging the shovel at the sky");
        made->camera->SetLocalEulerAngles({-70.0f, 0.0f, 0.0f});
        UpdateLayout();
        const engine::Vec2 dig = Centre(made->hud->btnShovel->gameObject());
        game::DigToolBase* tool = game::DigToolManager::Instance->m_currentTool;
        ASSERT_NE(tool, nullptr);
        int swings = 0;
        bool wasSwinging = false;
        const long n = Count(warmUp, [&](int i) {
            // A tap every 0.75 s, about as often as a swing ends.
            if (i % 45 == 0) {
                input.TouchDown(DIG_FINGER, dig);
            } else if (i % 45 == 2) {
                input.TouchUp(DIG_FINGER);
            }
            made->camera->SetLocalEulerAngles({-70.0f, 0.0f, 0.0f});
            const bool swinging = !tool->m_canDig;
            swings += swinging && !wasSwinging ? 1 : 0;
            wasSwinging = swinging;
        });
        run->Frames(2);
        EXPECT_EQ(n, 0) << Report();
        ExpectDrawn();
        EXPECT_GE(swings, 4) << "the taps swung the shovel";
    }
    {
        SCOPED_TRACE("the settings popup open");
        game::BasePopup* settings = made->uiManager->popupSetting;
        ASSERT_NE(settings, nullptr);
        settings->Show();
        const long n = Count(warmUp, [](int) {});
        EXPECT_EQ(n, 0) << Report();
        ExpectDrawn();
        EXPECT_TRUE(settings->isShow);
        settings->Hide();
    }
}

INSTANTIATE_TEST_SUITE_P(HeadlessAndDrawn, FrameAllocationTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("Drawn") : std::string("Headless");
                         });

} // namespace
