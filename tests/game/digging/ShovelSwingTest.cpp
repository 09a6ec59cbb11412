// The shovel and drill as the builder makes them, on the real animator and terrain: the
// swing's hit moment digs with dirt and sound, a tap during auto-dig queues two fast swings,
// an empty battery ends the chain, and the drill's dust follows its digs.
#include "DigFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/digging/CameraKick.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/DiggingTuning.h"
#include "game/digging/DrillScript.h"
#include "game/digging/ShovelContainerScript.h"
#include "game/digging/ShovelScript.h"
#include "game/digging/ToolAnimations.h"
#include "game/digging/ToolBuilder.h"
#include "game/player/EnergyScript.h"
#include "game/ui/BasePopup.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace diggingtest {
namespace {

using engine::Vec3;

// Degrees in -180..180.
float Signed(float degrees) {
    return std::remainder(degrees, 360.0f);
}

class BatteryPopup : public game::BasePopup {
public:
    void Show() override { ++shown; }
    int shown = 0;
};

class ShovelSwingTest : public DigFixture {
protected:
    ShovelSwingTest() {
        auto loaded = game::LoadDiggingTuning("data/tuning/digging.json");
        EXPECT_TRUE(loaded.tuning) << loaded.error;
        if (loaded.tuning) {
            tuning = *loaded.tuning;
        }
        camera = &Eye("Camera", {0.0f, 2.0f, 0.0f});
        game::DigToolWiring wiring;
        wiring.terrain = terrain.get();
        wiring.devKey = false;
        tools = game::BuildDigTools(*scene, camera->transform(), tuning, wiring);
        Steps(2);
    }

    // A battery holding `charge`, used by the tools.
    game::EnergyScript& Battery(float charge) {
        engine::GameObject& o = scene->CreateObject("Battery");
        auto& energy = o.AddComponent<game::EnergyScript>();
        energy.m_currentValue = charge;
        info().m_energyScript = &energy;
        return energy;
    }
    game::DigToolInfo& info() { return *tools.info; }

    // A HUD with three notice slots and the battery popup.
    void Hud() {
        engine::GameObject& root = scene->CreateObject("UI");
        std::vector<engine::GameObject*> slots;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& slot = scene->CreateObject("Notice", &root.transform());
            labels.push_back(&slot.AddComponent<engine::ui::Text>());
            slot.SetActive(false);
            slots.push_back(&slot);
        }
        engine::GameObject& popupObject = scene->CreateObject("PopupBattery", &root.transform());
        popup = &popupObject.AddComponent<BatteryPopup>();
        engine::GameObject& panelObject = scene->CreateObject("PanelGP", &root.transform());
        panel = &panelObject.AddComponent<game::PanelGP>();
        panel->m_popupBatteryFill = popup;
        game::UIManager& ui = root.AddComponent<game::UIManager>();
        ui.panelGameplay = panel;
        ui.notifies = slots;
        ui.txtNotifies = labels;
        Steps(1);
    }
    // Whether a notice slot shows `text`.
    [[nodiscard]] bool Shows(const std::string& text) const {
        for (const engine::ui::Text* l : labels) {
            if (l->gameObject().activeSelf() && l->text == text) {
                return true;
            }
        }
        return false;
    }

    // Steps until `done` holds or `seconds` pass; false on timeout.
    template <typename F> bool RunUntil(F done, double seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end) {
            Steps(1);
            if (done()) {
                return true;
            }
        }
        return false;
    }

    game::DiggingTuning tuning;
    engine::GameObject* camera = nullptr;
    game::DigTools tools;
    std::vector<engine::ui::Text*> labels;
    BatteryPopup* popup = nullptr;
    game::PanelGP* panel = nullptr;
};

TEST_F(ShovelSwingTest, ASwingWindsUpThenDigsWithDirtAtItsHitMomentAndEndsReady) {
    game::ShovelScript& shovel = *tools.shovel;
    engine::Transform& swing = tools.shovelSwing->transform();
    const float restPitch = game::ShovelRestPose().euler.x;
    ASSERT_TRUE(shovel.m_canDig);
    ASSERT_FALSE(tools.shovelDirt->activeSelf());

    const double start = engine::Time::timeAsDouble();
    shovel.PerformDigMobile();
    EXPECT_FALSE(shovel.m_canDig);
    float lowestBeforeHit = restPitch;
    double hitAt = -1.0;
    float pitchAtHit = 0.0f;
    double dirtOffAt = -1.0;
    double readyAt = -1.0;
    while (engine::Time::timeAsDouble() - start < 1.2) {
        Steps(1);
        const double t = engine::Time::timeAsDouble() - start;
        const float pitch = Signed(swing.localEulerAngles().x);
        if (hitAt < 0.0 && game::RunStats::Current().digs == 1) {
            hitAt = t;
            pitchAtHit = pitch;
            EXPECT_TRUE(tools.shovelDirt->activeSelf()) << "dirt shows with the dig";
        }
        if (hitAt < 0.0) {
            lowestBeforeHit = std::min(lowestBeforeHit, pitch);
        }
        if (hitAt >= 0.0 && dirtOffAt < 0.0 && !tools.shovelDirt->activeSelf()) {
            dirtOffAt = t;
        }
        if (readyAt < 0.0 && shovel.m_canDig) {
            readyAt = t;
        }
    }
    // The clip starts in the frame after the tap; events land within a frame of their time.
    ASSERT_GE(hitAt, 0.0) << "the swing never dug";
    EXPECT_NEAR(hitAt, tuning.swing.hit + 0.02, 0.03);
    EXPECT_LT(lowestBeforeHit, restPitch - 30.0f) << "no wind-up: the blade never lifted";
    EXPECT_GT(pitchAtHit, lowestBeforeHit + 30.0f)
        << "the blade is not brought down from the wind-up";
    EXPECT_NEAR(dirtOffAt, tuning.swing.soilOff + 0.02, 0.03);
    EXPECT_NEAR(readyAt, tuning.swing.end + 0.02, 0.03);
    EXPECT_NEAR(Signed(swing.localEulerAngles().x), restPitch, 1.0f); // back at rest
    EXPECT_EQ(game::RunStats::Current().digs, 1);
    ASSERT_TRUE(terrain->ProcessUntilIdle());    // the edit runs on a worker
    EXPECT_GT(Field({0.0f, -1.0f, 0.0f}), 0.0f); // the scoop went in
    EXPECT_TRUE(tools.shovelDust->isPlaying());  // dust where the blade hit
}

// The view kicks down on the frame the blade bites and eases back to the player's aim; a
// look made during the kick is kept. A swing through air kicks nothing.
TEST_F(ShovelSwingTest, AHitThatBitesKicksTheViewAndItReturnsToTheAim) {
    engine::Transform& view = camera->transform();
    view.SetLocalEulerAngles({60.0f, 0.0f, 0.0f});
    ASSERT_NE(tools.cameraKick, nullptr);
    tools.shovel->PerformDigMobile();
    float atHit = 0.0f;
    float peak = 0.0f;
    bool looked = false;
    for (int frame = 0; frame < 90; ++frame) {
        Steps(1);
        const float pitch = view.localEulerAngles().x;
        if (game::RunStats::Current().digs == 1 && atHit == 0.0f) {
            atHit = pitch;
        }
        peak = std::max(peak, pitch);
        if (atHit != 0.0f && !looked) {
            // The player looks up 5 degrees while the view is still kicked.
            view.SetLocalEulerAngles({pitch - 5.0f, 0.0f, 0.0f});
            looked = true;
        }
    }
    ASSERT_NE(atHit, 0.0f) << "the swing never dug";
    EXPECT_NEAR(atHit, 60.0f + tuning.swing.kickDegrees, 0.05f) << "no kick on the hit frame";
    EXPECT_NEAR(peak, atHit, 1e-3f);
    EXPECT_FALSE(tools.cameraKick->isKicking());
    EXPECT_NEAR(view.localEulerAngles().x, 55.0f, 0.01f) << "the kick did not give back the aim";

    // Looking up at the sky, the blade bites nothing: no kick.
    view.SetLocalEulerAngles({-60.0f, 0.0f, 0.0f});
    tools.shovel->PerformDigMobile();
    float lowest = 0.0f;
    float highest = -90.0f;
    for (int frame = 0; frame < 90; ++frame) {
        Steps(1);
        const float pitch = Signed(view.localEulerAngles().x);
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
    }
    EXPECT_NEAR(lowest, -60.0f, 1e-3f);
    EXPECT_NEAR(highest, -60.0f, 1e-3f);
}

TEST_F(ShovelSwingTest, RepeatedSwingsDeepenTheHole) {
    // The eye a metre above the ground; each swing reaches 3.5 m from it.
    camera->transform().SetPosition({0.0f, 1.0f, 0.0f});
    std::vector<float> depth;
    for (int swing = 0; swing < 3; ++swing) {
        tools.shovel->PerformDigMobile();
        ASSERT_TRUE(RunUntil([&] { return tools.shovel->m_canDig; }, 2.0));
        ASSERT_TRUE(terrain->ProcessUntilIdle());
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast({0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f,
                                             engine::LayerMask::Of(GROUND), hit));
        depth.push_back(hit.point.y);
    }
    // About a metre a swing: a scoop, not a pit.
    EXPECT_LT(depth[0], -0.6f);
    EXPECT_GT(depth[0], -1.6f);
    EXPECT_LT(depth[1], depth[0] - 0.6f);
    EXPECT_LT(depth[2], depth[1] - 0.6f);
}

TEST_F(ShovelSwingTest, ATapDuringAutoDigPlaysTheNextTwoSwingsFastAndASecondTapResetsTheCount) {
    struct Case {
        const char* name;
        bool tapAgainAfterFirstEnd;
        std::vector<float> speeds; // chosen at the swing ends, in order
    };
    const Case cases[] = {
        {"one tap", false, {1.5f, 1.5f, 1.0f, 1.0f}},
        {"tap again", true, {1.5f, 1.5f, 1.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::ShovelScript& shovel = *tools.shovel;
        engine::Animator& animator = *tools.shovelAnimator;
        std::vector<float> chosen;
        // Listens after the container (which subscribed on its first frame).
        const engine::EventToken token = animator.OnEvent(
            game::ShovelContainerScript::END_EVENT, [&](const engine::AnimationEvent&) {
                chosen.push_back(animator.speed());
                if (c.tapAgainAfterFirstEnd && chosen.size() == 1) {
                    shovel.PerformDigMobile();
                }
            });
        shovel.SwitchAutoDigState(); // on: the first swing starts at once
        ASSERT_TRUE(shovel.m_isAutoDigging);
        shovel.PerformDigMobile(); // the tap
        EXPECT_EQ(shovel.m_combinedDiggingBuffer, 2);
        ASSERT_TRUE(RunUntil([&] { return chosen.size() >= c.speeds.size(); }, 6.0));
        EXPECT_EQ(chosen, c.speeds);
        shovel.SwitchAutoDigState(); // off: the swing in progress finishes, nothing follows
        ASSERT_TRUE(RunUntil([&] { return shovel.m_canDig; }, 2.0));
        animator.Unsubscribe(token);
        Steps(20);
        EXPECT_FLOAT_EQ(animator.speed(), 1.0f);
    }
}

TEST_F(ShovelSwingTest,
       BatteryRunningOutMidChainShowsTheWarningTurnsAutoDigOffAndLeavesTheShovelReady) {
    Hud();
    Battery(2.5f); // two and a half swings at one unit each
    game::ShovelScript& shovel = *tools.shovel;
    shovel.m_digRange = 20.0f; // every swing reaches the bottom of the growing hole
    panel->AutoDig();          // the HUD switch on, which switches the shovel's auto-dig on
    ASSERT_TRUE(RunUntil([&] { return popup->shown > 0; }, 6.0));
    EXPECT_EQ(game::RunStats::Current().digs, 3);
    EXPECT_TRUE(Shows("Battery Empty"));
    EXPECT_FALSE(panel->autoDig());
    EXPECT_TRUE(shovel.m_canDig);
    Steps(60);
    EXPECT_EQ(game::RunStats::Current().digs, 3); // no more swings
    EXPECT_EQ(popup->shown, 1);
}

TEST_F(ShovelSwingTest, DrillSpinsWhileRunningAndItsDustFollowsItsDigs) {
    tools.manager->UpgradeTool();
    Steps(1);
    game::DrillScript& drill = *tools.drill;
    engine::Transform& bit = tools.drillBit->transform();
    tools.manager->Dig();
    ASSERT_TRUE(drill.m_isDrilling);
    EXPECT_TRUE(tools.drillDust->isPlaying());

    // The bit turns: its roll changes from frame to frame while the drill runs.
    int turned = 0;
    float last = bit.localEulerAngles().z;
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        const float now = bit.localEulerAngles().z;
        turned += std::abs(now - last) > 1.0f ? 1 : 0;
        last = now;
    }
    EXPECT_GE(turned, 15);
    EXPECT_GT(game::RunStats::Current().digs, 0);

    // Looking at the sky the digs miss: the dust stops, the drill keeps running.
    camera->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    Steps(int(drill.m_drillInterval / 0.02f) + 2);
    EXPECT_TRUE(drill.m_isDrilling);
    EXPECT_FALSE(tools.drillDust->isEmitting());

    tools.manager->Dig();
    EXPECT_FALSE(drill.m_isDrilling);
    Steps(30);
    const float rest = bit.localEulerAngles().z;
    Steps(5);
    EXPECT_NEAR(bit.localEulerAngles().z, rest, 0.01f); // stopped turning
}

TEST_F(ShovelSwingTest, DrillStopsWhenTheBatteryRunsOut) {
    Hud();
    game::EnergyScript& energy = Battery(0.3f); // one drill dig costs 0.25
    tools.drill->m_digRange = 20.0f;
    tools.manager->UpgradeTool();
    Steps(1);
    panel->AutoDig(); // the HUD switch on, which switches the drill on
    ASSERT_TRUE(RunUntil([&] { return !tools.drill->m_isDrilling; }, 3.0));
    EXPECT_EQ(game::RunStats::Current().digs, 2); // 0.3 -> 0.05 -> 0 (clamped)
    EXPECT_FLOAT_EQ(energy.m_currentValue, 0.0f);
    EXPECT_TRUE(Shows("Battery Empty"));
    EXPECT_EQ(popup->shown, 1);
    EXPECT_FALSE(panel->autoDig());
    EXPECT_FALSE(tools.drill->isRoutineRunning());
    EXPECT_FALSE(tools.drillDust->isEmitting());
}

} // namespace
} // namespace diggingtest
