// The shop zone: the table becomes the interaction target only while the player stands in
// its trigger and looks within 70 degrees of it.
#include "EconomyFixture.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/economy/TableSell.h"
#include "game/economy/TriggerInteract.h"
#include "game/state/GameManager.h"
#include "game/state/PlayerManager.h"
#include "game/ui/BasePopup.h"

#include <gtest/gtest.h>

namespace {

class ZoneTest : public economytest::EconomyFixture {
protected:
    ZoneTest() {
        gm = &Make("game").AddComponent<game::GameManager>();
        auto& pm = Make("playerManager").AddComponent<game::PlayerManager>();
        engine::GameObject& tableObject = Make("table", {0.0f, 1.0f, 10.0f});
        tableObject.AddComponent<engine::BoxCollider>(engine::Vec3{6.0f, 2.0f, 6.0f})
            .SetTrigger(true);
        table = &tableObject.AddComponent<game::TableSell>();
        zone = &tableObject.AddComponent<game::TriggerInteract>();

        player = &Make("player", {0.0f, 1.0f, 0.0f});
        player->tag = "Player";
        player->AddComponent<engine::SphereCollider>(0.4f);
        player->AddComponent<engine::RigidBody>(engine::RigidBodySettings{.isKinematic = true});
        cam = &Make("cam", {0.0f, 1.6f, 0.0f});
        cam->transform().SetParent(&player->transform());
        pm.cam = &cam->transform();
        Frames(2);
    }
    void Look(float yawDegrees) { cam->transform().SetEulerAngles({0.0f, yawDegrees, 0.0f}); }
    void MoveTo(const engine::Vec3& p) { player->transform().SetPosition(p); }

    game::GameManager* gm = nullptr;
    game::TableSell* table = nullptr;
    game::TriggerInteract* zone = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* cam = nullptr;
};

TEST_F(ZoneTest, FacingAwayShowsNothingAndTurningToTheTableShowsItWithinASecond) {
    Look(180.0f);
    MoveTo({0.0f, 1.0f, 9.0f}); // inside, the table 1 m ahead
    Frames(3);
    ASSERT_TRUE(zone->isInside());
    Seconds(2.0);
    EXPECT_EQ(gm->GetCurrentInteract(), nullptr);

    Look(0.0f);
    int frames = 0;
    while (gm->GetCurrentInteract() == nullptr && frames < 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(gm->GetCurrentInteract(), table);
    EXPECT_LE(frames, 51); // one check a second at 50 frames a second

    Look(100.0f); // turned away again: cleared at the next check
    Seconds(1.05);
    EXPECT_EQ(gm->GetCurrentInteract(), nullptr);

    Look(0.0f);
    Seconds(1.05);
    ASSERT_EQ(gm->GetCurrentInteract(), table);
    MoveTo({0.0f, 1.0f, -5.0f}); // leaving clears it at once
    Frames(2);
    EXPECT_FALSE(zone->isInside());
    EXPECT_EQ(gm->GetCurrentInteract(), nullptr);
}

TEST_F(ZoneTest, OnlyThePlayerEntersTheZone) {
    Look(0.0f);
    player->tag = "Untagged";
    MoveTo({0.0f, 1.0f, 9.0f});
    Seconds(1.1);
    EXPECT_FALSE(zone->isInside()); // an untagged body that is not the player's controller
    EXPECT_EQ(gm->GetCurrentInteract(), nullptr);

    // The player's character controller, untagged, as the game scene builds it.
    game::PlayerManager::Instance->controller = nullptr;
    engine::GameObject& body = Make("body", {0.0f, 0.0f, 9.0f});
    game::PlayerManager::Instance->controller = &body.AddComponent<engine::CharacterController>();
    Seconds(1.1);
    EXPECT_TRUE(zone->isInside());
    EXPECT_EQ(gm->GetCurrentInteract(), table);
}

TEST_F(ZoneTest, ABodyMovedToAnotherTableWithoutAnExitKeepsTheNewTarget) {
    // A second table to the right; the player is the manager's controller, untagged.
    engine::GameObject& otherObject = Make("other", {20.0f, 1.0f, 10.0f});
    otherObject.AddComponent<engine::BoxCollider>(engine::Vec3{6.0f, 2.0f, 6.0f}).SetTrigger(true);
    auto& other = otherObject.AddComponent<game::TableSell>();
    otherObject.AddComponent<game::TriggerInteract>();
    player->tag = "Untagged";
    engine::GameObject& body = Make("body", {0.0f, 0.0f, 9.0f});
    auto& controller = body.AddComponent<engine::CharacterController>();
    game::PlayerManager::Instance->controller = &controller;
    cam->transform().SetParent(&body.transform(), false);
    cam->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    Look(0.0f);
    Seconds(1.1);
    ASSERT_EQ(gm->GetCurrentInteract(), table);

    // Switched off, moved and switched on again, as a respawn does: no exit notice.
    controller.SetEnabled(false);
    body.transform().SetPosition({20.0f, 0.0f, 9.0f});
    controller.SetEnabled(true);
    Seconds(1.1);
    EXPECT_EQ(gm->GetCurrentInteract(), &other);
    Seconds(2.0); // the first zone's next looks leave the new target alone
    EXPECT_EQ(gm->GetCurrentInteract(), &other);
    EXPECT_FALSE(zone->isInside());
}

TEST_F(ZoneTest, InteractingOpensTheTablesPopup) {
    struct CountingPopup : game::BasePopup {
        int shows = 0;
        void Show() override { ++shows; }
    };
    auto& popup = Make("popup").AddComponent<CountingPopup>();
    table->m_popup = &popup;
    table->ClickInteract();
    EXPECT_EQ(popup.shows, 1);
}

TEST(FacingAngle, MeasuresFromTheLookToTheTarget) {
    struct Case {
        engine::Vec3 forward, target;
        float degrees;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 5}, 0.0f},    {{0, 0, 1}, {5, 0, 0}, 90.0f},
        {{0, 0, 1}, {0, 0, -3}, 180.0f}, {{0, 0, 2}, {std::tan(glm::radians(69.0f)), 0, 1}, 69.0f},
        {{0, 0, 1}, {0, 0, 0}, -1.0f}, // standing on the table: no answer
        {{0, 0, 0}, {0, 0, 1}, -1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(game::TriggerInteract::FacingAngle({0, 0, 0}, c.forward, c.target), c.degrees,
                    1e-3f);
    }
}

} // namespace
