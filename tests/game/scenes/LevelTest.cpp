// The level's walls and volumes in the real game scene: the shipped layout, the real ground,
// physics and player.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/PointLight.h"
#include "engine/terrain/Terrain.h"
#include "game/player/CharacterMovement.h"
#include "game/player/DamageDealer.h"
#include "game/player/HealthScript.h"
#include "game/player/TeleportScript.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/ReservedSpace.h"
#include "game/scenes/TerrainHost.h"
#include "game/state/GameManager.h"
#include "game/state/PlayerManager.h"
#include "game/ui/BasePopup.h"
#include "game/ui/UIManager.h"
#include "support/GameSceneRun.h"

#include <gtest/gtest.h>

namespace {

class LevelTest : public ::testing::Test {
protected:
    LevelTest() { EXPECT_EQ(run.error(), ""); }
    // The game scene running, its ground meshed (and so solid) everywhere.
    void StartGame() {
        ASSERT_TRUE(run.StartAndSettle()) << run.error();
        ASSERT_NE(made.player, nullptr);
        controller = made.player->GetComponent<engine::CharacterController>();
        ASSERT_NE(controller, nullptr);
    }
    void Frames(int n) { run.Frames(n); }
    // Puts the body somewhere as the game does (the controller off while it is moved).
    void PlaceBody(const engine::Vec3& at) {
        controller->SetEnabled(false);
        made.player->transform().SetPosition(at);
        controller->SetEnabled(true);
    }

    testsupport::GameSceneRun run;
    game::GameSceneData& data = run.data;
    game::GameSceneObjects& made = run.made;
    engine::CharacterController* controller = nullptr;
};

} // namespace

TEST_F(LevelTest, TheLevelStandsAsTheLayoutSays) {
    StartGame();
    const game::LevelParts& level = made.level;
    ASSERT_EQ(level.walls.size(), 5u);
    const int blocking = engine::LayerMask::NameToLayer("Blocking");
    for (engine::GameObject* wall : level.walls) {
        SCOPED_TRACE(wall->name);
        EXPECT_EQ(wall->layer, blocking);
        auto* box = wall->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger());
        EXPECT_TRUE(box->isInWorld());
        EXPECT_EQ(wall->GetComponentInChildren<engine::PointLight>(), nullptr);
    }
    ASSERT_NE(level.teleport, nullptr);
    EXPECT_EQ(level.teleport->m_pos, made.respawnPoint);
    ASSERT_EQ(level.deadlyVolumes.size(), data.layout.deadlyVolumes.size());
    for (std::size_t i = 0; i < level.deadlyVolumes.size(); ++i) {
        const game::DamageDealer& dealer = *level.deadlyVolumes[i];
        SCOPED_TRACE(data.layout.deadlyVolumes[i].name);
        EXPECT_EQ(dealer.gameObject().name, data.layout.deadlyVolumes[i].name);
        ASSERT_NE(dealer.m_damageCollider, nullptr);
        EXPECT_TRUE(dealer.m_damageCollider->isTrigger());
        EXPECT_TRUE(dealer.m_playerLayer.Contains(made.player->layer));
        EXPECT_FALSE(dealer.m_playerLayer.Contains(engine::LayerMask::NameToLayer("Ore")));
        // Its glow is what warns a digger coming close.
        EXPECT_NE(dealer.gameObject().GetComponentInChildren<engine::PointLight>(), nullptr);
    }
    ASSERT_EQ(level.caves.size(), data.layout.caves.size());
    ASSERT_NE(level.bossRoom, nullptr);
    ASSERT_NE(level.endChest, nullptr);
    EXPECT_EQ(level.bossRoom->gameObject().name, "BossRoom");
    EXPECT_EQ(level.endChest->gameObject().name, "EndChest");
    EXPECT_EQ(level.endChest->transform().position(), data.layout.endChest.center);
    EXPECT_EQ(level.endChest->m_size, data.layout.endChest.size);
}

// A body that slips through the ground falls into the volume under the world and comes back
// at the respawn point, where it stays on the ground, unhurt.
TEST_F(LevelTest, AFallThroughTheWorldEndsAtTheRespawnPoint) {
    StartGame();
    const engine::Vec3 respawn = data.layout.respawnPoint;
    // Under the bedrock, above the volume.
    PlaceBody({10.0f, data.layout.playAreaMin.y + 1.0f, 10.0f});
    bool wentBelow = false;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        wentBelow = wentBelow || made.player->transform().position().y < data.layout.playAreaMin.y;
    }
    EXPECT_TRUE(wentBelow) << "the body never fell";
    const engine::Vec3 p = made.player->transform().position();
    EXPECT_NEAR(p.x, respawn.x, 0.05f);
    EXPECT_NEAR(p.z, respawn.z, 0.05f);
    EXPECT_NEAR(p.y, respawn.y, 1.0f) << "not standing at the respawn point";
    EXPECT_TRUE(controller->isGrounded());
    // The fall ended at the volume: arriving does not count as landing from it.
    EXPECT_FLOAT_EQ(made.health->m_currentValue, made.health->m_maxValue);
}

// Falling into any of the pockets kills: the health runs out and the death popup opens.
TEST_F(LevelTest, EveryDeadlyPocketKillsWhoeverEntersIt) {
    StartGame();
    ASSERT_FALSE(data.layout.deadlyVolumes.empty());
    for (const game::DeadlyVolume& pocket : data.layout.deadlyVolumes) {
        SCOPED_TRACE(pocket.name);
        made.health->Recharge();
        ASSERT_GT(made.health->m_currentValue, 0.0f);
        // Just above the pocket in a dug hole: the body drops in.
        const engine::Vec3 above = pocket.center + engine::Vec3{0.0f, pocket.radius + 1.0f, 0.0f};
        engine::terrain::DigRequest dig;
        dig.m_position = above;
        dig.m_opacity = 100.0f;
        dig.m_size = 4.0f;
        ASSERT_TRUE(made.terrain->terrain()->Dig(std::move(dig)));
        ASSERT_TRUE(made.terrain->terrain()->ProcessUntilIdle());
        Frames(1);
        PlaceBody(above);
        Frames(2);
        EXPECT_GT(made.health->m_currentValue, 0.0f) << "killed before it entered";
        for (int i = 0; i < 120 && made.health->m_currentValue > 0.0f; ++i) {
            Frames(1);
        }
        EXPECT_FLOAT_EQ(made.health->m_currentValue, 0.0f);
        EXPECT_TRUE(made.uiManager->popupDeath->isShow);
        made.uiManager->popupDeath->Hide();
        game::GameManager::Instance->PlayerRespawn();
        Frames(2);
    }
}

// Walking or flying at the world's edge stops at its walls; the same walk inside the play
// area is not held back.
TEST_F(LevelTest, TheWallsAndTheCeilingStopTheBody) {
    StartGame();
    made.movement->SetEnabled(false); // the test moves the body itself
    const engine::Vec3 lo = data.layout.playAreaMin;
    const engine::Vec3 hi = data.layout.playAreaMax;
    const float radius = controller->settings().radius;
    const float height = controller->settings().height;
    struct Walk {
        const char* name;
        engine::Vec3 start;
        engine::Vec3 step; // metres per frame
        int axis;
        float limit; // the body's centre line must stay inside this on `axis`
    };
    const Walk walks[] = {
        {"west", {lo.x + 6.0f, 1.0f, 10.0f}, {-0.12f, -0.02f, 0.0f}, 0, lo.x + radius},
        {"east", {hi.x - 6.0f, 1.0f, 10.0f}, {0.12f, -0.02f, 0.0f}, 0, hi.x - radius},
        {"south", {10.0f, 1.0f, lo.z + 6.0f}, {0.0f, -0.02f, -0.12f}, 2, lo.z + radius},
        {"north", {10.0f, 1.0f, hi.z - 6.0f}, {0.0f, -0.02f, 0.12f}, 2, hi.z - radius},
        {"up", {-20.0f, hi.y - 8.0f, -20.0f}, {0.0f, 0.12f, 0.0f}, 1, hi.y - height},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        PlaceBody(walk.start);
        Frames(1);
        // 150 frames of 0.12 m: 18 m, three times the way to the wall.
        for (int i = 0; i < 150; ++i) {
            controller->Move(walk.step);
            Frames(1);
        }
        const float at = made.player->transform().position()[walk.axis];
        const float moved = at - walk.start[walk.axis];
        EXPECT_GT(std::abs(moved), 5.0f) << "the body did not reach the wall";
        if (walk.step[walk.axis] < 0.0f) {
            EXPECT_GE(at, walk.limit - 0.05f);
        } else {
            EXPECT_LE(at, walk.limit + 0.05f);
        }
    }
}
