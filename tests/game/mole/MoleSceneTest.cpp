// The mole and the boss room in the real game, on the real ground: tunnels dug after the start
// become walkable, moles follow them, see only what rock does not hide, and kill with their
// touch; the boss room opens with its music and reports every entry.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/services/IAnalytics.h"
#include "engine/services/Services.h"
#include "engine/terrain/Terrain.h"
#include "game/model/RunStats.h"
#include "game/mole/BossRoom.h"
#include "game/mole/BossTrigger.h"
#include "game/mole/MoleCrowd.h"
#include "game/mole/MoleScript.h"
#include "game/mole/MoleWorldBuilder.h"
#include "game/player/HealthScript.h"
#include "game/player/PopupDeath.h"
#include "game/scenes/TerrainHost.h"
#include "game/state/DataPersister.h"
#include "game/state/InitGame.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"
#include "support/AnalyticsReady.h"
#include "support/GameSceneRun.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Vec3;

float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

class RecordingAnalytics final : public engine::IAnalytics {
public:
    void LogEvent(std::string_view /*sink*/, std::string_view eventName,
                  std::span<const engine::AnalyticsParam> /*params*/) override {
        events.emplace_back(eventName);
    }
    [[nodiscard]] long Count(std::string_view name) const {
        return std::count(events.begin(), events.end(), name);
    }
    std::vector<std::string> events;
};

class MoleScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(run.error(), "");
        game::RunStats::Reset();
        ASSERT_TRUE(run.StartAndSettle()) << run.error();
        ASSERT_NE(run.made.terrain, nullptr);
        nav = run.made.terrain->navMesh().get();
        ASSERT_NE(nav, nullptr);
        ASSERT_TRUE(nav->ProcessUntilReady()) << "the mine's navigation mesh was never built";
        ground = run.made.terrain->terrain();
        ASSERT_NE(run.made.moles.crowd, nullptr);
        ASSERT_NE(run.made.moles.crowd->crowd(), nullptr);
        settings = run.data.moles.mole;
    }

    engine::Scene& Scene() { return run.runtime().scenes().activeScene(); }

    void Carve(const Vec3& at, float radius) {
        auto dig = engine::terrain::DigRequest::At(at);
        dig.m_opacity = 100.0f;
        dig.m_size = radius;
        ASSERT_TRUE(ground->Dig(std::move(dig)));
    }
    // A straight tunnel of spheres of `radius` from a to b; requested, not waited for.
    void RequestTunnel(const Vec3& a, const Vec3& b, float radius) {
        const int steps = static_cast<int>(glm::length(b - a) / (0.4f * radius)) + 1;
        for (int i = 0; i <= steps; ++i) {
            Carve(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps)), radius);
        }
    }
    // The same, meshed and with the navigation mesh caught up.
    void Tunnel(const Vec3& a, const Vec3& b, float radius) {
        RequestTunnel(a, b, radius);
        ASSERT_TRUE(ground->ProcessUntilIdle());
        run.Frames(1);
        ASSERT_TRUE(nav->ProcessUntilReady());
        run.Frames(1);
    }
    // One frame of game time that also takes a frame of real time, as the game runs: the
    // workers get as long as a player's frame gives them.
    void PacedFrame() {
        const auto due = std::chrono::steady_clock::now() +
                         std::chrono::microseconds(static_cast<long>(1e6 * run.STEP));
        run.Frames(1);
        std::this_thread::sleep_until(due);
    }
    void PlacePlayer(const Vec3& feet) {
        engine::GameObject& body = *run.made.player;
        auto* controller = body.GetComponent<engine::CharacterController>();
        controller->SetEnabled(false);
        body.transform().SetPosition(feet);
        controller->SetEnabled(true);
    }
    bool Walkable(const Vec3& at, float floorY) {
        engine::nav::NavPoint p;
        return nav->FindNearest(at, {0.5f, 1.5f, 0.5f}, 1, p) &&
               std::abs(p.m_position.y - floorY) < 0.6f;
    }
    game::MoleScript& Mole(const Vec3& at) {
        game::MoleScript& mole =
            game::CreateMole(Scene(), settings, *run.made.moles.crowd, at, 7, "TestMole");
        run.Frames(2);
        return mole;
    }

    testsupport::GameSceneRun run;
    engine::nav::NavMesh* nav = nullptr;
    engine::terrain::Terrain* ground = nullptr;
    game::MoleSettings settings;
};

// Far from every mole of the level and from the central shaft.
constexpr float TUNNEL_Y = -65.0f;
constexpr float TUNNEL_RADIUS = 1.5f;
constexpr float FLOOR_Y = TUNNEL_Y - TUNNEL_RADIUS;

TEST_F(MoleScene, ATunnelDugInPlayIsWalkableWithinASecondAndAMoleFollowsItToTheEnd) {
    const Vec3 a{3.0f, TUNNEL_Y, 8.0f};
    const Vec3 b{15.0f, TUNNEL_Y, 8.0f};
    ASSERT_FALSE(Walkable(b, FLOOR_Y)) << "solid rock already walkable";
    RequestTunnel(a, b, TUNNEL_RADIUS);
    int frames = 0;
    while (frames < 120 && !(Walkable(a, FLOOR_Y) && Walkable(b, FLOOR_Y))) {
        PacedFrame();
        ++frames;
    }
    RecordProperty("frames_until_walkable", frames);
    EXPECT_LE(frames, 60) << "the tunnel took more than a second of play to become walkable";
    ASSERT_TRUE(Walkable(a, FLOOR_Y) && Walkable(b, FLOOR_Y));
    run.Frames(30); // every tile the tunnel touched swapped in

    // No wander in the way: one walk, to the other end.
    settings.m_randomDesInterval = 1000.0f;
    game::MoleScript& mole = Mole(a + Vec3(0.5f, -TUNNEL_RADIUS, 0.0f));
    ASSERT_TRUE(mole.awake());
    const Vec3 goal = b + Vec3(-0.5f, -TUNNEL_RADIUS, 0.0f);
    ASSERT_TRUE(run.made.moles.crowd->crowd()->SetDestination(mole.m_agent, goal));
    float worstOffAxis = 0.0f;
    int steps = 0;
    while (steps < 60 * 20 && Flat(mole.transform().position(), goal) > 0.6f) {
        run.Frames(1);
        ++steps;
        const Vec3 at = mole.transform().position();
        worstOffAxis = std::max(worstOffAxis, std::abs(at.z - a.z));
        ASSERT_NEAR(at.y, FLOOR_Y, 0.7f) << "left the tunnel's floor at frame " << steps;
    }
    RecordProperty("walk_frames", steps);
    EXPECT_LE(Flat(mole.transform().position(), goal), 0.6f)
        << "never got there; stuck at x = " << mole.transform().position().x;
    EXPECT_LT(worstOffAxis, TUNNEL_RADIUS);
    // 11 m at the wander speed, with room for starting and stopping.
    EXPECT_LT(steps, static_cast<int>(60.0f * (11.0f / settings.m_defaultSpeed + 3.0f)));
}

// Nothing of the mesh is saved: the next game builds it from the saved ground, and it is whole
// by the game scene's first frame.
TEST_F(MoleScene, ATunnelSavedInAnEarlierGameIsWalkableOnTheNextGamesFirstFrame) {
    const Vec3 a{3.0f, TUNNEL_Y, 8.0f};
    const Vec3 b{15.0f, TUNNEL_Y, 8.0f};
    Tunnel(a, b, TUNNEL_RADIUS);
    ASSERT_TRUE(Walkable(b, FLOOR_Y));
    game::DataPersister::Instance->ImmediateSave();
    ASSERT_TRUE(run.made.persister->lastPersistError().empty());

    run.runtime().scenes().UnloadActiveScene();
    run.Frames(1);
    engine::Destroy(run.startup.initGame->gameObject());
    run.Frames(1);
    game::InitGame::ResetRunFlags();
    run.Start();
    ASSERT_TRUE(run.UntilGameScene());
    engine::nav::NavMesh* next = run.made.terrain->navMesh().get();
    ASSERT_NE(next, nullptr);
    nav = next;
    EXPECT_TRUE(Walkable(a, FLOOR_Y));
    EXPECT_TRUE(Walkable(b, FLOOR_Y));
    EXPECT_FALSE(Walkable({a.x, TUNNEL_Y, 20.0f}, FLOOR_Y)) << "walkable rock";
}

// The level's moles lie buried in the rock until a tunnel passes by, then walk out onto it.
TEST_F(MoleScene, ABuriedMoleWakesWhenATunnelPassesByAndStandsOnItsFloor) {
    const auto& placed = run.data.moles.moles;
    const auto it = std::find_if(placed.begin(), placed.end(), [](const game::MolePlacement& m) {
        return m.name == "MoleTunnelsUpper";
    });
    ASSERT_NE(it, placed.end());
    game::MoleScript& mole =
        *run.made.moles.moles.at(static_cast<std::size_t>(it - placed.begin()));
    run.Seconds(2.0);
    ASSERT_FALSE(mole.awake()) << "awake inside solid rock";
    EXPECT_FALSE(mole.m_detectionCollider->enabled()) << "sees out of the rock";

    // A tunnel whose floor runs 1 m below the mole and 1.5 m beside it.
    const Vec3 at = it->position;
    const float y = at.y + 0.5f;
    Tunnel({at.x - 5.0f, y, at.z + 1.5f}, {at.x + 5.0f, y, at.z + 1.5f}, TUNNEL_RADIUS);
    run.Seconds(settings.m_wakeInterval + 0.1);
    ASSERT_TRUE(mole.awake());
    EXPECT_TRUE(mole.m_detectionCollider->enabled());
    // On the tunnel's round floor: below its middle, not under it.
    auto onFloor = [&](const Vec3& p) {
        return p.y > y - TUNNEL_RADIUS - 0.3f && p.y < y - 0.5f &&
               std::abs(p.z - (at.z + 1.5f)) < TUNNEL_RADIUS;
    };
    EXPECT_TRUE(onFloor(mole.transform().position())) << mole.transform().position().y;
    const Vec3 woke = mole.transform().position();
    // Its paws paddle while it walks.
    engine::Transform* model = mole.transform().Find("Model");
    ASSERT_NE(model, nullptr);
    engine::Transform* paw = model->Find("PawFL");
    ASSERT_NE(paw, nullptr);
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 30; ++i) {
        run.Frames(1);
        const float pitch = paw->localEulerAngles().x;
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
    }
    EXPECT_GT(highest - lowest, 20.0f) << "the walk does not play";
    run.Seconds(2.0 * settings.m_randomDesInterval); // wandering along it
    EXPECT_TRUE(onFloor(mole.transform().position())) << mole.transform().position().y;
    EXPECT_GT(Flat(mole.transform().position(), woke), 0.5f) << "never moved off";
}

TEST_F(MoleScene, WanderDestinationsReachTheSquareOfTheRadius) {
    settings.m_randomRadius = 3.0f;
    settings.m_randomDesInterval = 1000.0f;
    game::MoleScript& mole = Mole({8.0f, 0.5f, 8.0f}); // on the open surface of the mine
    ASSERT_TRUE(mole.awake());
    const Vec3 from = run.made.moles.crowd->crowd()->Position(mole.m_agent);
    float farthestPoint = 0.0f;
    float farthestHit = 0.0f;
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(mole.RandomDestination()) << "draw " << i;
        farthestPoint = std::max(farthestPoint, Flat(mole.lastWanderPoint(), from));
        farthestHit = std::max(farthestHit, Flat(mole.m_hit.m_position, from));
        EXPECT_NEAR(mole.lastWanderPoint().y, from.y, 1e-4f) << "drawn off the level";
    }
    RecordProperty("farthest_destination_m", std::to_string(farthestHit));
    EXPECT_LE(farthestPoint, 9.0f + 1e-3f);
    EXPECT_GT(farthestPoint, 8.0f) << "the radius was not applied twice";
    EXPECT_LE(farthestHit, 9.0f + 0.3f);
    EXPECT_GT(farthestHit, 7.5f);
}

// A body behind rock is not chased; the same body in sight is, and the touch kills it.
TEST_F(MoleScene, RockHidesTheBodyButOneInSightIsChasedAndKilled) {
    const Vec3 a{3.0f, TUNNEL_Y, 8.0f};
    Tunnel(a, {15.0f, TUNNEL_Y, 8.0f}, TUNNEL_RADIUS);
    Tunnel({3.0f, TUNNEL_Y, 13.0f}, {15.0f, TUNNEL_Y, 13.0f}, TUNNEL_RADIUS); // 2 m of rock
    settings.m_randomDesInterval = 1000.0f;
    game::MoleScript& mole = Mole({5.0f, FLOOR_Y, 8.0f});
    ASSERT_TRUE(mole.awake());
    run.made.moles.crowd->crowd()->Stop(mole.m_agent);
    run.Frames(10);

    // In the next tunnel, within the detection volume but behind the rock between.
    const Vec3 molePos = mole.transform().position();
    const Vec3 hidden{molePos.x + 2.0f, FLOOR_Y + 0.1f, 13.0f};
    ASSERT_LT(glm::length(hidden - molePos), settings.m_detectionRadius);
    PlacePlayer(hidden);
    run.Frames(30);
    EXPECT_FALSE(mole.chasing()) << "chased a body behind rock";
    EXPECT_FALSE(mole.damageOn());
    EXPECT_EQ(game::MoleScript::ChasingCount(), 0);

    // Out of the volume, then into it in the mole's own tunnel.
    PlacePlayer(run.data.layout.respawnPoint);
    run.Frames(10);
    PlacePlayer({molePos.x + 4.0f, FLOOR_Y + 0.1f, 8.0f});
    run.Frames(3);
    ASSERT_TRUE(mole.chasing()) << "a body in plain sight was not chased";
    EXPECT_TRUE(mole.damageOn());
    EXPECT_EQ(mole.agentSpeed(), settings.m_chaseSpeed);
    EXPECT_EQ(game::MoleScript::ChasingCount(), 1);

    game::HealthScript& health = *run.made.health;
    ASSERT_GT(health.m_currentValue, 0.0f);
    int frames = 0;
    while (frames < 600 && health.m_currentValue > 0.0f) {
        run.Frames(1);
        ++frames;
    }
    ASSERT_LE(health.m_currentValue, 0.0f) << "the mole never reached the player";
    RecordProperty("frames_to_kill", frames);
    run.Frames(5);
    ASSERT_NE(run.made.uiManager->popupDeath, nullptr);
    EXPECT_TRUE(run.made.uiManager->popupDeath->isShow) << "no death popup";
    EXPECT_EQ(game::RunStats::Current().moleKills, 1);
    EXPECT_EQ(game::RunStats::Current().deaths, 1);
    // The body it chased is gone: back to wandering, harmless, but still at the chase speed
    // (and its walk with it) until the mole is switched on again.
    EXPECT_FALSE(mole.chasing());
    EXPECT_FALSE(mole.damageOn());
    EXPECT_EQ(mole.agentSpeed(), settings.m_chaseSpeed);
    EXPECT_FLOAT_EQ(mole.m_animator->GetFloat(game::MoleScript::BLEND),
                    settings.m_chaseSpeed * settings.m_multiplier);
    mole.gameObject().SetActive(false);
    run.Frames(1);
    mole.gameObject().SetActive(true);
    run.Frames(2);
    EXPECT_EQ(mole.agentSpeed(), settings.m_defaultSpeed);
    EXPECT_FLOAT_EQ(mole.m_animator->GetFloat(game::MoleScript::BLEND),
                    settings.m_defaultSpeed * settings.m_multiplier);
    EXPECT_FALSE(mole.damageOn());
}

TEST_F(MoleScene, EveryEntryIntoTheBossRoomIsLoggedAndTheBossMusicLoopsOnce) {
    engine::Services::Scope services;
    RecordingAnalytics analytics;
    engine::Services::InstallAnalytics(&analytics);
    testsupport::AnalyticsReady ready;
    game::SoundManager& sound = *run.made.sound;
    ASSERT_TRUE(sound.m_boss);
    const int freeLoops = sound.freeLoopSourceCount();
    game::BossTrigger& trigger = *run.made.moles.entrance;
    game::BossRoom& chamber = *run.made.moles.chamber;
    ASSERT_FALSE(run.made.moles.bossRoom->activeSelf()) << "open before anyone came";
    EXPECT_EQ(chamber.digsSent(), 0);

    // A pocket to stand in at the entrance.
    const Vec3 door = trigger.transform().position();
    Carve(door, 1.6f);
    ASSERT_TRUE(ground->ProcessUntilIdle());
    run.Frames(2);
    for (int entry = 1; entry <= 2; ++entry) {
        PlacePlayer(door + Vec3(0.0f, -1.2f, 0.0f));
        run.Frames(10);
        EXPECT_EQ(analytics.Count(game::BossTrigger::JOIN_EVENT), entry);
        EXPECT_TRUE(run.made.moles.bossRoom->activeSelf());
        EXPECT_NE(sound.LoopSourceOf(sound.m_boss), nullptr);
        EXPECT_EQ(sound.freeLoopSourceCount(), freeLoops - 1) << "the boss loop started twice";
        if (sound.musicSource != nullptr) {
            EXPECT_FALSE(sound.musicSource->isPlaying()) << "the calm music plays on";
        }
        PlacePlayer(run.data.layout.respawnPoint); // out again
        run.Frames(10);
    }
    EXPECT_TRUE(game::RunStats::Current().bossRoomEntered);
    // The chamber was cut once, on the first entry: its middle is open air now.
    EXPECT_GT(chamber.digsSent(), 0);
    const int digs = chamber.digsSent();
    ASSERT_TRUE(ground->ProcessUntilIdle());
    EXPECT_GT(ground->FieldValue(run.data.layout.bossRoom.center), 0.0f) << "no chamber";
    EXPECT_EQ(chamber.digsSent(), digs);
}

} // namespace
