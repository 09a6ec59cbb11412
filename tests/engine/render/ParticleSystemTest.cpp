/*
 * Drives particle systems in fixed time steps and checks how many particles are out, how they move
 * and which playing state is reported. Most tests call Simulate directly through the fixture's Run
 * helper, so no frame loop interferes; one test goes through the runtime to cover game time and
 * pausing. Counts can be predicted because the step is a binary fraction and the settings fix
 * rates, bursts and lifetimes. Play must come before emission is expected, except where the
 * settings start the system on awake.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticlePresets.h"
#include "support/FrameSteps.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using engine::ParticleSettings;
using engine::ParticleStopBehavior;
using engine::ParticleSystem;

constexpr float DT = 1.0f / 64.0f; // exact in binary

// The fixture owns a runtime with one loaded scene; the scene pointer merely refers to what the
// runtime holds. Systems made in a test stay in that scene, but advance only when simulated or
// when the runtime steps.
class Particles : public ::testing::Test {
protected:
    Particles() { scene = &runtime.scenes().LoadScene({"fx", {}}); }
    ParticleSystem& Make(const ParticleSettings& s, engine::Transform* parent = nullptr) {
        return scene->CreateObject("Effect", parent).AddComponent<ParticleSystem>(s);
    }
    static void Run(ParticleSystem& ps, float seconds) {
        // Steps of 1/64 add up without rounding error here, so one second is exactly 64 calls. The
        // small margin keeps a length that is a whole number of steps from gaining an extra one.
        for (float t = 0.0f; t < seconds - 1e-6f; t += DT) {
            ps.Simulate(DT);
        }
    }
    // Lifetimes of 100 seconds outlast the runs that use these settings, so the particle count
    // equals the number emitted. The high cap keeps it from cutting that number short.
    static ParticleSettings LongLived() {
        ParticleSettings s;
        s.startLifetime = {100.0f, 100.0f};
        s.maxParticles = 10000;
        return s;
    }
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
};

TEST_F(Particles, EmitsOverTimeAndInBurstsOncePerCycle) {
    struct Case {
        const char* what;
        bool looping;
        float rate;
        std::vector<engine::ParticleBurst> bursts;
        float seconds;
        int expected;
    };
    // The cycle lasts one second. At 40 per second, looping for 2.5 seconds gives 100. A burst of
    // 3 at 0.25 fires at 0.25, 1.25, 2.25 and 3.25 within 3.5 seconds, giving 12; a burst of 2 at
    // the start fires at 0, 1 and 2, giving 6.
    const Case cases[] = {
        {"rate over one cycle", false, 40.0f, {}, 1.0f, 40},
        {"rate stops with the cycle", false, 40.0f, {}, 3.0f, 40},
        {"rate keeps going when looping", true, 40.0f, {}, 2.5f, 100},
        {"burst at the start", false, 0.0f, {{0.0f, 12}}, 0.5f, 12},
        {"bursts at their times, once", false, 0.0f, {{0.0f, 5}, {0.5f, 7}}, 2.0f, 12},
        {"a burst not reached yet", false, 0.0f, {{0.75f, 7}}, 0.5f, 0},
        {"burst every cycle when looping", true, 0.0f, {{0.25f, 3}}, 3.5f, 12},
        {"burst at the cycle's start, looping", true, 0.0f, {{0.0f, 2}}, 2.5f, 6},
    };
    for (const Case& c : cases) {
        ParticleSettings s = LongLived();
        s.duration = 1.0f;
        s.looping = c.looping;
        s.rateOverTime = c.rate;
        s.bursts = c.bursts;
        ParticleSystem& ps = Make(s);
        ps.Play();
        Run(ps, c.seconds);
        EXPECT_EQ(ps.particleCount(), c.expected) << c.what;
    }
}

TEST_F(Particles, StopEndsEmissionAndOptionallyClears) {
    ParticleSettings s;
    s.looping = true;
    s.rateOverTime = 64.0f;
    s.startLifetime = {0.5f, 0.5f};
    ParticleSystem& ps = Make(s);
    ps.Play();
    Run(ps, 1.0f);
    const int out = ps.particleCount();
    EXPECT_NEAR(out, 32, 1); // half a second of particles alive at 64 per second
    EXPECT_TRUE(ps.isPlaying());

    // Stopping has two stages: emission ends at once, but the system counts as stopped only when
    // its last particle is gone.
    ps.Stop(ParticleStopBehavior::STOP_EMITTING);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_FALSE(ps.isStopped()); // particles are still out
    // At 64 births per second, about one particle reaches its age limit in each 1/64 second step,
    // so a single step is enough to see the count fall.
    ps.Simulate(DT);
    EXPECT_LT(ps.particleCount(), out); // they die off, none are born
    // Half a second is the full lifetime, so even the youngest particle is dead by the end.
    Run(ps, 0.5f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());

    ps.Play();
    Run(ps, 0.25f);
    EXPECT_GT(ps.particleCount(), 0);
    ps.Stop(ParticleStopBehavior::STOP_EMITTING_AND_CLEAR);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(Particles, AOneShotPlaysUntilItsLastParticleDies) {
    ParticleSettings s;
    s.duration = 0.25f;
    s.bursts = {{0.0f, 10}};
    s.startLifetime = {1.0f, 1.0f};
    ParticleSystem& ps = Make(s);
    // Adding the component does not start it; these settings need an explicit Play.
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    Run(ps, 0.5f);
    EXPECT_FALSE(ps.isEmitting()); // its cycle is over
    EXPECT_TRUE(ps.isPlaying());   // but its particles live on
    // The burst lives one second. Together the two runs take 65 steps, one more than a second, so
    // the check does not sit right on the moment of death.
    Run(ps, 0.5f + DT);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);

    // Playing again restarts the cycle: the start burst comes again.
    ps.Play();
    ps.Simulate(DT);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Play(); // while playing: restarted, the particles already out stay
    ps.Simulate(DT);
    EXPECT_EQ(ps.particleCount(), 20);
}

TEST_F(Particles, EmitsAlongTheTransformsForwardWithGravityAndACap) {
    ParticleSettings s = LongLived();
    // The burst asks for more than the cap allows: of 200 particles, 150 come out and the rest are
    // dropped.
    s.bursts = {{0.0f, 200}};
    s.maxParticles = 150;
    s.startSpeed = {2.0f, 4.0f};
    s.shapeAngle = 20.0f;
    // A zero radius puts the births at a single point, so the position check below can expect the
    // transform's own position.
    s.shapeRadius = 0.0f;
    s.gravity = 1.0f;
    ParticleSystem& ps = Make(s);
    ps.transform().SetPosition({1, 2, 3});
    ps.transform().SetLocalEulerAngles(
        {-90, 0, 0}); // forward points up, as the drill plays its dust
    ps.Play();
    // A zero-length step fires the burst due at time 0 without moving anything, so positions and
    // velocities are seen as they were at birth.
    ps.Simulate(0.0f);
    ASSERT_EQ(ps.particleCount(), 150);
    for (const auto& p : ps.particles()) {
        EXPECT_NEAR(glm::length(p.position - engine::Vec3(1, 2, 3)), 0.0f, 1e-5f);
        const float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 4.0f + 1e-4f);
        // The vertical share of the velocity is the cosine of its angle to straight up, so within
        // 20 degrees it is at least about 0.94.
        EXPECT_GE(p.velocity.y / speed, std::cos(glm::radians(20.0f)) - 1e-4f); // inside the cone
    }
    const float vy = ps.particles()[0].velocity.y;
    ps.Simulate(0.5f);
    // Gravity scale 1 over half a second takes 4.905 off the upward speed. Particle 0 is the same
    // one in both readings, as none dies in between.
    EXPECT_NEAR(ps.particles()[0].velocity.y, vy - 9.81f * 0.5f, 1e-3f);
}

TEST_F(Particles, PlayAndStopReachChildSystemsUnlessToldNot) {
    ParticleSettings s = LongLived();
    s.looping = true;
    s.rateOverTime = 64.0f;
    ParticleSystem& parent = Make(s);
    ParticleSystem& child = Make(s, &parent.transform());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    // The false keeps the call to the parent alone. The later call leaves it out and reaches the
    // child, even though the parent has already stopped emitting.
    parent.Stop(ParticleStopBehavior::STOP_EMITTING, false);
    EXPECT_FALSE(parent.isEmitting());
    EXPECT_TRUE(child.isEmitting());
    parent.Stop(ParticleStopBehavior::STOP_EMITTING_AND_CLEAR);
    EXPECT_FALSE(child.isEmitting());
}

TEST_F(Particles, SimulatesOnGameTimeThroughTheFrameLoop) {
    ParticleSettings s = LongLived();
    s.looping = true;
    s.rateOverTime = 64.0f;
    s.playOnAwake = true;
    ParticleSystem& ps = Make(s);
    // Nothing calls Play here: playOnAwake has to start the system. 32 frames of 1/64 second at 64
    // per second give 32 particles.
    testsupport::StepFrames(runtime, 32, DT);
    EXPECT_EQ(ps.particleCount(), 32);
    engine::Time::SetTimeScale(0.0f);
    runtime.Step(DT);
    EXPECT_EQ(ps.particleCount(), 32); // paused with the game
    // The time scale is static, not part of the fixture, so it must go back to 1 or later tests
    // would run with game time frozen.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(Particles, TheGamesEffectsBehaveAsTheirNamesSay) {
    struct Case {
        const char* what;
        ParticleSettings settings;
        bool loops;
        bool glows;
    };
    const Case cases[] = {
        {"dust", engine::particles::Dust(), false, false},
        {"drill dust", engine::particles::DrillDust(), true, false},
        {"explosion", engine::particles::Explosion(), false, true},
        {"explosion smoke", engine::particles::ExplosionSmoke(), false, false},
        {"gold glitter", engine::particles::GoldGlitter(), true, true},
    };
    for (const Case& c : cases) {
        ParticleSystem& ps = Make(c.settings);
        EXPECT_EQ(ps.settings.looping, c.loops) << c.what;
        EXPECT_EQ(!ps.settings.lit, c.glows) << c.what;
        ps.Play();
        Run(ps, 0.25f);
        EXPECT_GT(ps.particleCount(), 0) << c.what;
        EXPECT_LE(ps.particleCount(), ps.settings.maxParticles) << c.what;
        // After 5.25 seconds in total, a one-shot must have finished its cycle and lost its last
        // particle, since isPlaying stays true while particles live.
        Run(ps, 5.0f);
        EXPECT_EQ(ps.isPlaying(), c.loops)
            << c.what << ": a one-shot ends by itself, a loop runs until stopped";
    }
}

} // namespace
