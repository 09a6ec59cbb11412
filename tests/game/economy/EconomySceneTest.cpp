// The economy in the real game scene, as `make play` builds it: the player walks up to the
// selling table and faces it, sells a bag, buys a level at the upgrade table, throws a stick
// of dynamite into the ground and fixes a lamp to it.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/BombAction.h"
#include "game/economy/ItemUpgrade.h"
#include "game/economy/LampAction.h"
#include "game/economy/PopupSell.h"
#include "game/economy/PopupUpgrade.h"
#include "game/economy/TableSell.h"
#include "game/economy/TableUpgrade.h"
#include "game/model/DataController.h"
#include "game/model/PrefData.h"
#include "game/model/RunStats.h"
#include "game/ores/Inventory.h"
#include "game/ores/OrePooler.h"
#include "game/player/CameraShake.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSession.h"
#include "game/scenes/TerrainHost.h"
#include "game/state/GameManager.h"
#include "game/state/PlayerManager.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"
#include "support/GameSceneRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr double STEP = testsupport::GameSceneRun::STEP;

class EconomySceneTest : public ::testing::Test {
protected:
    EconomySceneTest() {
        EXPECT_EQ(run.error(), "");
        run.Start();
        EXPECT_TRUE(run.UntilGameScene());
        Seconds(0.5);
        if (made.terrain != nullptr && made.terrain->terrain() != nullptr) {
            EXPECT_TRUE(made.terrain->terrain()->ProcessUntilIdle());
        }
        Seconds(0.2);
    }
    void Seconds(double s) { run.Seconds(s); }
    // Puts the body `distance` metres in front of `target` (on the +z side) facing it, the
    // camera level, as a respawn does (controller off while moved).
    void StandBefore(const engine::Vec3& target, float distance) {
        engine::CharacterController* body = made.playerManager->controller;
        ASSERT_NE(body, nullptr);
        body->SetEnabled(false);
        body->transform().SetPosition(target + engine::Vec3{0.0f, 0.3f, distance});
        body->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        body->SetEnabled(true);
        made.camera->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
    template <typename T> T* Find(const char* name) {
        engine::GameObject* o = session.runtime().scenes().activeScene().Find(name);
        return o != nullptr ? o->GetComponent<T>() : nullptr;
    }

    testsupport::GameSceneRun run;
    game::GameSceneData& data = run.data;
    game::GameSceneObjects& made = run.made;
    game::GameSession& session = run.session();
};

TEST_F(EconomySceneTest, APlayerSellsABagBuysALevelThrowsDynamiteAndPlacesALamp) {
    ASSERT_NE(made.gameManager, nullptr);
    ASSERT_NE(made.bag, nullptr);
    auto* sellTable = Find<game::TableSell>("TableSell");
    auto* upgradeTable = Find<game::TableUpgrade>("TableUpgrade");
    ASSERT_NE(sellTable, nullptr);
    ASSERT_NE(upgradeTable, nullptr);

    // Facing the selling table from its zone makes it the interaction target.
    StandBefore(data.layout.sellTable, 2.0f);
    Seconds(1.2);
    ASSERT_EQ(made.gameManager->GetCurrentInteract(), sellTable);

    // A bag of three of the second ore kind sells for three times its value.
    const auto it = made.bag->m_typeToSODict.find(game::OreType::COPPER);
    ASSERT_NE(it, made.bag->m_typeToSODict.end());
    const game::ItemDataSO& copper = *it->second;
    ASSERT_TRUE(made.bag->AttemptTakeItem(copper, 3));
    const int before = game::PrefData::UserMoney();
    made.gameManager->Interact();
    Seconds(0.5);
    auto* popupSell = static_cast<game::PopupSell*>(made.uiManager->popupSell);
    ASSERT_TRUE(popupSell->isShow);
    popupSell->btnSell->Press();
    EXPECT_EQ(game::PrefData::UserMoney(), before + 3 * copper.m_value);
    EXPECT_EQ(game::PrefData::UserAmountOre(), 0);
    EXPECT_EQ(game::RunStats::Current().oresSold, 3);
    popupSell->Hide();
    Seconds(0.5);

    // The upgrade table: the bag's first level.
    game::DataController::Instance->SetUserMoney(500);
    made.hud->SetupMoney(0);
    StandBefore(data.layout.upgradeTable, 2.0f);
    Seconds(1.2);
    ASSERT_EQ(made.gameManager->GetCurrentInteract(), upgradeTable);
    made.gameManager->Interact();
    Seconds(0.5);
    auto* popupUpgrade = static_cast<game::PopupUpgrade*>(made.uiManager->popupUpgrade);
    ASSERT_TRUE(popupUpgrade->isShow);
    game::ItemUpgrade* bagRow = nullptr;
    for (game::BuyableItemScript* row : popupUpgrade->m_buyAbles) {
        auto* u = dynamic_cast<game::ItemUpgrade*>(row);
        if (u != nullptr && u->m_upgradeEnum == game::UpgradeEnum::INVENTORY) {
            bagRow = u;
        }
    }
    ASSERT_NE(bagRow, nullptr);
    const int capacity = made.bag->m_maxAmount;
    bagRow->btnBuy->Press();
    EXPECT_GT(made.bag->m_maxAmount, capacity);
    EXPECT_EQ(game::PrefData::BagLevel(), 1);
    popupUpgrade->Hide();
    Seconds(0.5);

    // A stick thrown down into the diggable ground blasts a hole there.
    engine::terrain::Terrain* terrain = made.terrain->terrain();
    const engine::Vec3 digSpot = data.layout.initialDigPosition + engine::Vec3{-6.0f, 0.0f, 6.0f};
    StandBefore(digSpot, 0.0f);
    made.camera->SetLocalEulerAngles({60.0f, 0.0f, 0.0f});
    Seconds(0.3);
    game::DataController::Instance->SetUserDynamite(1);
    made.hud->SetupDynamite(0);
    made.hud->m_bomb->Action();
    EXPECT_EQ(game::PrefData::UserDynamite(), 0);
    engine::GameObject* stick = static_cast<game::BombAction*>(made.hud->m_bomb)->lastThrown();
    ASSERT_NE(stick, nullptr);
    Seconds(1.0);
    const engine::Vec3 landed = stick->transform().position();
    const float before_field = terrain->FieldValue(landed + engine::Vec3{0.0f, -1.5f, 0.0f});
    // The blast jolts the camera of the player standing close by.
    auto* shake = made.camera->gameObject().GetComponent<game::CameraShake>();
    ASSERT_NE(shake, nullptr);
    bool shook = false;
    for (int i = 0; i < 150 && !shook; ++i) {
        Seconds(STEP);
        shook = shake->isShaking();
    }
    EXPECT_TRUE(shook);
    Seconds(0.5);
    ASSERT_TRUE(terrain->ProcessUntilIdle());
    Seconds(0.2);
    EXPECT_FALSE(stick->activeSelf()); // back in its pool
    EXPECT_LT(before_field, 0.0f);
    EXPECT_GT(terrain->FieldValue(landed + engine::Vec3{0.0f, -1.5f, 0.0f}), 0.0f) << "the hole";

    // A lamp aimed at the ground within reach is fixed there and kept for the save.
    game::DataController::Instance->SetUserLamp(1);
    made.hud->SetupLamp(0);
    StandBefore(data.layout.sellTable + engine::Vec3{0.0f, 0.0f, 6.0f}, 0.0f);
    made.camera->SetLocalEulerAngles({70.0f, 0.0f, 0.0f});
    Seconds(0.2);
    const std::size_t buffered = made.gameManager->bufferedLampCount();
    made.hud->m_lamp->Action();
    EXPECT_EQ(game::PrefData::UserLamp(), 0);
    EXPECT_EQ(game::RunStats::Current().lampsPlaced, 1);
    engine::GameObject* lamp = static_cast<game::LampAction*>(made.hud->m_lamp)->lastPlaced();
    ASSERT_NE(lamp, nullptr);
    EXPECT_NEAR(lamp->transform().position().y, 0.0f, 0.6f);    // on the ground
    EXPECT_GE(made.gameManager->bufferedLampCount(), buffered); // the save may take it at once
}

} // namespace
