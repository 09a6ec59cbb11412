// The shared particle effects: one effect of each kind, moved and restarted where it is
// played, stopped without its children, and a single manager per scene.
#include "game/ui/ParticleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/ParticleSetup.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

namespace {

using engine::ParticleStopBehavior;
using engine::ParticleSystem;
using engine::Vec3;
using game::ParticleManager;

constexpr double STEP = 1.0 / 60.0;

class ParticleManagerTest : public ::testing::Test {
protected:
    // The scene has to be loaded first because the manager is built into it. The one step then
    // gives the new objects their first frame, so a test body never sees them half started.
    ParticleManagerTest() {
        scene = &runtime.scenes().LoadScene({"particles", {}});
        manager = &game::CreateParticleManager(*scene);
        runtime.Step(STEP);
    }
    void Run(double seconds) { testsupport::StepSeconds(runtime, seconds, STEP); }
    // Compares component by component with a tolerance, since turning angles into a direction
    // leaves small float errors where the exact answer is 0 or 1.
    static void ExpectNear(const Vec3& a, const Vec3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
    }

    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::Scene* scene = nullptr;
    ParticleManager* manager = nullptr;
};

TEST_F(ParticleManagerTest, TheSetupMakesFourIdleEffects) {
    ASSERT_EQ(ParticleManager::Instance, manager);
    ParticleSystem* effects[] = {manager->m_dustParticle, manager->m_dustContinous,
                                 manager->m_explosionParticle, manager->m_goldParticle};
    for (ParticleSystem* effect : effects) {
        // An assert rather than an expect: it ends the test here, before the next line would
        // dereference a null effect.
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->isStopped());
    }
    EXPECT_TRUE(manager->m_dustContinous->settings.looping)
        << "the drill's grit runs until stopped";
    EXPECT_FALSE(manager->m_dustParticle->settings.looping);
    EXPECT_NE(manager->m_explosionParticle->gameObject().transform().childCount(), 0)
        << "the blast has its smoke";
}

TEST_F(ParticleManagerTest, PlayingAtANewHitPointMovesTheOneEffectAndRestartsIt) {
    ParticleSystem& dust = *manager->m_dustParticle;
    // The second argument is Euler angles in degrees: a pitch of -90 turns the forward axis to +y,
    // and the yaw of 90 further down turns it to +x.
    manager->PlayParticleAtPosition({1.0f, -2.0f, 3.0f}, {-90.0f, 0.0f, 0.0f}, &dust);
    ExpectNear(dust.transform().position(), {1.0f, -2.0f, 3.0f});
    ExpectNear(dust.transform().forward(),
               {0.0f, 1.0f, 0.0f}); // pitched up: puffs out of the ground
    EXPECT_TRUE(dust.isPlaying());
    Run(0.3);
    EXPECT_GT(dust.particleCount(), 0);
    // This lower bound gives the restart check its meaning: without a restart the time would still
    // be above 0.25 s after the second play, while a fresh cycle has run one step, about 0.017 s.
    EXPECT_GT(dust.time(), 0.25f);

    manager->PlayParticleAtPosition({5.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, &dust);
    runtime.Step(STEP);
    ExpectNear(dust.transform().position(), {5.0f, 0.0f, 0.0f});
    ExpectNear(dust.transform().forward(), {1.0f, 0.0f, 0.0f});
    EXPECT_LT(dust.time(), 0.05f) << "the cycle started again";
    // Nothing calls StopParticle here, so the effect can only reach the stopped state because it
    // does not loop.
    Run(2.0);
    EXPECT_TRUE(dust.isStopped()) << "a single puff ends by itself";

    manager->PlayParticleAtPosition({}, {}, nullptr); // ignored
}

TEST_F(ParticleManagerTest, StoppingLeavesChildrenAndClearsOnlyWhenAsked) {
    ParticleSystem& grit = *manager->m_dustContinous;
    manager->PlayParticleAtPosition({}, {}, &grit);
    Run(0.5);
    ASSERT_GT(grit.particleCount(), 0);
    manager->StopParticle(&grit, ParticleStopBehavior::STOP_EMITTING);
    EXPECT_FALSE(grit.isEmitting());
    EXPECT_GT(grit.particleCount(), 0) << "the grit already out finishes its flight";
    // The effect has already stopped emitting, yet a second stop with the clearing behaviour must
    // still remove the particles left in the air. No frame runs in between, so they cannot have
    // died of age.
    manager->StopParticle(&grit, ParticleStopBehavior::STOP_EMITTING_AND_CLEAR);
    EXPECT_EQ(grit.particleCount(), 0);

    ParticleSystem& blast = *manager->m_explosionParticle;
    auto* smoke = blast.transform().GetChild(0)->gameObject().GetComponent<ParticleSystem>();
    manager->PlayParticleAtPosition({}, {}, &blast);
    EXPECT_TRUE(smoke->isPlaying()) << "playing reaches the child effects";
    manager->StopParticle(&blast, ParticleStopBehavior::STOP_EMITTING_AND_CLEAR);
    EXPECT_FALSE(blast.isPlaying());
    EXPECT_TRUE(smoke->isPlaying()) << "stopping does not";
    manager->StopParticle(nullptr, ParticleStopBehavior::STOP_EMITTING); // ignored
}

TEST_F(ParticleManagerTest, ASecondManagerDestroysItsOwnObject) {
    engine::GameObject& second = scene->CreateObject("Second");
    second.AddComponent<ParticleManager>();
    // The handle is taken before the step because the plain reference dangles once the object is
    // destroyed; the handle turns false instead.
    const engine::Ref<engine::GameObject> handle(&second);
    runtime.Step(STEP);
    EXPECT_FALSE(handle) << "destroyed at the end of its first frame";
    EXPECT_EQ(ParticleManager::Instance, manager);

    // Destroying the registered manager must also clear Instance. After the step the fixture's
    // manager pointer dangles, so only Instance may be looked at.
    engine::Destroy(manager->gameObject());
    runtime.Step(STEP);
    EXPECT_EQ(ParticleManager::Instance, nullptr);
}

} // namespace
