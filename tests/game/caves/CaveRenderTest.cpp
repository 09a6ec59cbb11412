// The shallow cave drawn in the real game: the chamber hollowed at start with its chest, and
// the reward popup over it once the chest is opened. With OREVEIN_SCREENSHOT_DIR set the
// frames are kept for the documentation.
#include "app/WindowGame.h"
#include "engine/core/GameObject.h"
#include "engine/image/Image.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/terrain/Terrain.h"
#include "game/caves/CaveBuilder.h"
#include "game/caves/ChestNormal.h"
#include "game/caves/PopupReward.h"
#include "game/model/Belongings.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameManager.h"
#include "game/ui/UIManager.h"
#include "support/GameWindowRender.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class CaveRender : public testsupport::GameWindowRender {
protected:
    CaveRender() : GameWindowRender("cave") {}
    bool SceneReady(const game::GameSceneObjects& made) const override {
        return made.caves != nullptr;
    }
    void GameUp() override {
        ASSERT_TRUE(ground->ProcessUntilIdle());
        Frames(2);
    }
};

} // namespace

TEST_F(CaveRender, TheShallowCaveHoldsItsChestAndItsRewardPopupOpensOverIt) {
    const game::CaveParts& caves = *game->gameObjects().caves;
    ASSERT_FALSE(caves.chests.empty());
    game::ChestNormal& chest = *caves.chests.front();
    const engine::Vec3 at = chest.transform().position();
    // From across the chamber, the chest in the middle of the view.
    const engine::Vec3 stand = at + engine::Vec3{-4.5f, 0.1f, 0.0f};
    Pose(stand, 90.0f, 12.0f);
    Frames(30);
    // The player stands in open air inside the chamber, not buried in rock.
    EXPECT_FALSE(game::GameManager::Instance->m_terrainRuntime->SphereTouchesSolid(
        stand + engine::Vec3{0.0f, 1.0f, 0.0f}, 0.5f));
    const engine::Vec3 onScreen = engine::Camera::main()->WorldToScreenPoint(at);
    EXPECT_GT(onScreen.z, 0.0f) << "the chest is behind the view";
    const engine::Image cave = Shot("cave-chest.png");
    EXPECT_GT(onScreen.x, 0.0f);
    EXPECT_LT(onScreen.x, static_cast<float>(cave.width));

    const int money = game::Belongings::Money();
    chest.ClickInteract();
    // The lid, then the popup's opening and the reveal of its close and double buttons.
    Frames(static_cast<long>(4.0 / STEP));
    ASSERT_NE(caves.popup, nullptr);
    EXPECT_TRUE(caves.popup->isShow);
    const engine::Image reward = Shot("cave-reward.png");
    EXPECT_GT(reward.width, 0);
    caves.popup->Hide();
    EXPECT_GT(game::Belongings::Money(), money);
}
