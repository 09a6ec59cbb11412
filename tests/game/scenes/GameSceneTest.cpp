/*
 * Starts the whole game in a test session and checks the game scene it builds: which objects are
 * wired to which, what is read from and written to the save, how death and respawn act, and what
 * the developer tools and quitting add. Each test prepares its input first, in the store or on the
 * run, because the scene is built from it during the start. It then calls Start, steps frames
 * until the game scene is active, and only after that reads the objects collected in the run.
 * Tests that follow a pointer mostly assert it first, so a missing object fails the test instead
 * of crashing it.
 */
#include "game/scenes/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/store/Prefs.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Text.h"
#include "game/cheats/PopupCheat.h"
#include "game/digging/DigToolManager.h"
#include "game/model/DataController.h"
#include "game/ores/OrePooler.h"
#include "game/player/CharacterMovement.h"
#include "game/player/HealthScript.h"
#include "game/rate/RateControl.h"
#include "game/scenes/GameSession.h"
#include "game/scenes/TerrainHost.h"
#include "game/settings/PopupSetting.h"
#include "game/state/DataInitiator.h"
#include "game/state/DataPersister.h"
#include "game/state/ForceUpdateGame.h"
#include "game/state/GameManager.h"
#include "game/state/InitGame.h"
#include "game/state/NotificationPhone.h"
#include "game/state/PlayerManager.h"
#include "game/tutorial/TutorManager.h"
#include "game/tutorial/TutorialBuilder.h"
#include "game/ui/BasePopup.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/PanelGP.h"
#include "game/ui/PopupUpdate.h"
#include "game/ui/UIManager.h"
#include "support/GameSceneRun.h"

#include <gtest/gtest.h>

namespace {

// The real start in a session with its save in memory: the start-up scene, then the game
// scene loaded under it.
class GameSceneTest : public ::testing::Test {
protected:
    // EXPECT is used because the fatal ASSERT macros return from the function, which a constructor
    // does not allow. The layout and interval are changed here, before any Start, so the wiring
    // test can find the same numbers again on the built objects.
    GameSceneTest() {
        EXPECT_EQ(run.error(), "");
        data.layout.initialDigPosition = {10.0f, 0.0f, 12.0f};
        data.layout.respawnPoint = {5.0f, 1.0f, -2.0f};
        data.state.saveIntervalSeconds = 7.0f;
    }
    void Start() { run.Start(); }
    void Frames(int n) { run.Frames(n); }
    // Steps until the game scene is the active one (at most five seconds).
    bool UntilGameScene() { return run.UntilGameScene(300); }

    // Must stay the first member: the references below bind to its parts, and members are
    // initialised in the order they are declared.
    testsupport::GameSceneRun run;
    game::GameSceneData& data = run.data;
    game::GameSceneObjects& made = run.made;
    game::StartupObjects& startup = run.startup;
    game::GameSession& session = run.session();
};

} // namespace

TEST_F(GameSceneTest, TheGameSceneStartsUnderTheLoadingScreenWithEverythingWired) {
    Start();
    ASSERT_NE(startup.initGame, nullptr);
    ASSERT_TRUE(UntilGameScene());
    Frames(1);
    engine::Scene& scene = session.runtime().scenes().activeScene();
    // The saved values are loaded before anything else wakes.
    ASSERT_FALSE(scene.objects().empty());
    // Being at the front of the scene's object list is what is checked here, so creating another
    // object ahead of this one breaks the test.
    EXPECT_EQ(scene.objects().front()->name, "DataController");
    EXPECT_EQ(game::DataController::Instance, made.dataController);
    EXPECT_TRUE(startup.initGame->loadingCanvas->activeSelf());
    EXPECT_EQ(game::InitGame::Instance, startup.initGame); // survived the load

    ASSERT_NE(made.gameManager, nullptr);
    EXPECT_EQ(game::GameManager::Instance, made.gameManager);
    ASSERT_NE(made.terrain, nullptr);
    ASSERT_NE(made.terrain->terrain(), nullptr) << made.terrain->error();
    // The game manager and the persister must hold the very terrain the host made; the pointers
    // are compared, not the contents.
    EXPECT_EQ(made.gameManager->m_terrainRuntime, made.terrain->terrain());
    EXPECT_EQ(made.persister->m_terrainRuntime, made.terrain->terrain());
    EXPECT_FLOAT_EQ(made.persister->m_saveInterval, 7.0f);
    EXPECT_EQ(made.gameManager->m_x, made.firstDigMarker);
    EXPECT_EQ(made.firstDigMarker->tag, "X");
    EXPECT_TRUE(made.firstDigMarker->activeSelf());
    EXPECT_FLOAT_EQ(made.gameManager->m_initDigPos->position().x, 10.0f);
    EXPECT_FLOAT_EQ(made.gameManager->m_initDigPos->position().z, 12.0f);
    EXPECT_EQ(game::PlayerManager::Instance, made.playerManager);
    EXPECT_FLOAT_EQ(made.playerManager->m_respawnPos->position().y, 1.0f);
    // The player, its tools and the upgrades are wired to the game state.
    ASSERT_NE(made.movement, nullptr);
    EXPECT_EQ(made.playerManager->characterMovement, made.movement);
    EXPECT_EQ(made.playerManager->cam, made.camera);
    EXPECT_NE(made.playerManager->controller, nullptr);
    EXPECT_EQ(made.initiator->m_energyScript, made.battery);
    EXPECT_EQ(made.initiator->m_healthScript, made.health);
    EXPECT_NE(made.initiator->m_upgradableManager, nullptr);
    EXPECT_EQ(made.initiator->m_upgradableManager, made.upgrades);
    EXPECT_EQ(game::DigToolManager::Instance, made.tools);
    ASSERT_NE(made.uiManager, nullptr);
    EXPECT_NE(made.uiManager->popupDeath, nullptr);
    EXPECT_NE(made.uiManager->popupSetting, nullptr);
    EXPECT_NE(made.uiManager->popupUpgrade, nullptr);
    EXPECT_NE(made.tutorial, nullptr);
    EXPECT_NE(made.uiManager->panelTutor, nullptr);
    // The services: offline the UI manager has its popup to open; the update check asks the
    // session's store stand-in with the update popup as its screen.
    EXPECT_NE(made.uiManager->popupNoInternet, nullptr);
    ASSERT_NE(made.rate, nullptr);
    EXPECT_EQ(made.tutorial->manager.m_rate, made.rate) << "the tutorial offers the rating";
    ASSERT_NE(made.forceUpdate, nullptr);
    EXPECT_EQ(made.forceUpdate->m_presenter, made.popupUpdate);
    // Compares addresses, so the update check has to use the session's own object.
    EXPECT_EQ(made.forceUpdate->appUpdateManager, &session.appUpdate());
    ASSERT_NE(made.popupUpdate, nullptr);
    EXPECT_EQ(made.popupUpdate->storeUrl,
              "https://play.google.com/store/apps/details?id=com.orevein.game");
    // The persister saved on its first frame.
    EXPECT_EQ(made.persister->saveCount(), 1);
    EXPECT_TRUE(made.persister->lastPersistError().empty()) << made.persister->lastPersistError();
}

TEST_F(GameSceneTest, AFirstDigMarkerDugInAnEarlierGameStaysHidden) {
    // Written before Start, since the marker's state is read from the store while the scene comes
    // up. With no such key the marker is active, as the wiring test shows.
    session.store().SetInt("XX", 1);
    Start();
    ASSERT_TRUE(UntilGameScene());
    EXPECT_FALSE(made.firstDigMarker->activeSelf());
}

TEST_F(GameSceneTest, TheDugGroundIsSavedAndComesBackInTheNextGame) {
    Start();
    ASSERT_TRUE(UntilGameScene());
    Frames(1);
    engine::terrain::Terrain* terrain = made.terrain->terrain();
    ASSERT_NE(terrain, nullptr);
    // The field is negative in solid ground and positive where it is open, so the same spot has to
    // change sign through the dig, the save and the reload.
    const engine::Vec3 spot{17.5f, -1.0f, 17.5f};
    ASSERT_LT(terrain->FieldValue(spot), 0.0f); // solid ground before the dig
    engine::terrain::DigRequest dig;
    dig.m_position = spot;
    dig.m_opacity = 100.0f;
    dig.m_size = 2.0f;
    ASSERT_TRUE(terrain->Dig(std::move(dig)));
    // The dig's work is run to its end before the save, so that what gets saved is the finished
    // ground.
    ASSERT_TRUE(terrain->ProcessUntilIdle());
    // Saves at once instead of waiting for the seven-second interval.
    game::DataPersister::Instance->ImmediateSave();
    ASSERT_TRUE(made.persister->lastPersistError().empty()) << made.persister->lastPersistError();

    // A second game on the same save: the start-up and game scenes again.
    session.runtime().scenes().UnloadActiveScene();
    Frames(1);
    // The start-up object outlives scene loads, so unloading the game scene does not remove it; it
    // is destroyed by hand before a second start makes a new one.
    engine::Destroy(startup.initGame->gameObject());
    Frames(1);
    // These flags are static and would otherwise carry over from the first game into the second.
    game::InitGame::ResetRunFlags();
    Start();
    ASSERT_TRUE(UntilGameScene());
    Frames(1);
    // The terrain is fetched again through the run, because the pointer taken above belongs to the
    // unloaded scene.
    ASSERT_NE(made.terrain->terrain(), nullptr);
    EXPECT_GT(made.terrain->terrain()->FieldValue(spot), 0.0f);
}

TEST_F(GameSceneTest, SavedLampsComeBackFromTheLampPoolAndTheHudShowsTheSavedValues) {
    session.store().SetInt("lampNums", 2);
    session.store().SetString("lampPos0", "(3.00, -12.50, 4.00)");
    session.store().SetString("lampRot0", "(0.00, 90.00, 0.00)");
    // An unreadable position: this lamp is dropped without stopping the load, so two saved lamps
    // give one active lamp below.
    session.store().SetString("lampPos1", "(broken");
    session.store().SetString("lampRot1", "(0.00, 0.00, 0.00)");
    session.store().SetInt("user_money", 321);
    Start();
    ASSERT_TRUE(UntilGameScene());
    Frames(1);
    ASSERT_NE(made.pooler, nullptr);
    ASSERT_EQ(game::OrePooler::Instance, made.pooler);
    ASSERT_EQ(made.pooler->m_lamps.actives.size(), 1u);
    const engine::Vec3 at = made.pooler->m_lamps.actives[0]->transform().position();
    EXPECT_NEAR(at.y, -12.5f, 1e-4f);
    EXPECT_NEAR(at.x, 3.0f, 1e-4f);
    ASSERT_NE(made.uiManager, nullptr);
    EXPECT_EQ(made.uiManager->panelGameplay, made.hud);
    ASSERT_NE(made.hud->txtMoney, nullptr);
    EXPECT_EQ(made.hud->txtMoney->text, "321");
}

TEST_F(GameSceneTest, DeathInTheBuiltSceneShowsTheDeathPopupAndRespawnPutsThePlayerBack) {
    Start();
    ASSERT_TRUE(UntilGameScene());
    Frames(2);
    ASSERT_NE(made.health, nullptr);
    // Done before the death, so that the jetpackOn check below tests what the death does to it.
    made.hud->Jetpack();
    // No frame is stepped between this call and the checks, so the death has to be handled within
    // the call itself.
    made.health->ChangeValue(-1000.0f); // runs out: the game manager's death handler
    EXPECT_TRUE(made.uiManager->popupDeath->isShow);
    EXPECT_FALSE(made.hud->jetpackOn());
    EXPECT_FALSE(made.movement->enabled());
    EXPECT_FALSE(made.playerManager->controller->enabled());

    // Moved far from the respawn point first; otherwise the position checks could pass without the
    // respawn moving anyone.
    made.player->transform().SetPosition({20.0f, -50.0f, 20.0f});
    game::GameManager::Instance->PlayerRespawn();
    EXPECT_TRUE(made.movement->enabled());
    EXPECT_TRUE(made.playerManager->controller->enabled());
    const engine::Vec3 p = made.player->transform().position();
    EXPECT_FLOAT_EQ(p.x, data.layout.respawnPoint.x);
    EXPECT_FLOAT_EQ(p.y, data.layout.respawnPoint.y);
    EXPECT_FLOAT_EQ(p.z, data.layout.respawnPoint.z);
}

namespace {

// A release build has no "DEV" button at all and no cheat popup; the developer tools (a
// development build, or --dev) bring both, and the button opens the popup.
class DeveloperToolsTest : public GameSceneTest, public ::testing::WithParamInterface<bool> {};

// Searches depth first through all levels below t, leaving out t itself, and does not test whether
// an object is active.
bool HasDescendant(const engine::Transform& t, const std::string& name) {
    for (const engine::Transform* child : t.children()) {
        if (child->gameObject().name == name || HasDescendant(*child, name)) {
            return true;
        }
    }
    return false;
}

TEST_P(DeveloperToolsTest, TheCheatButtonAndPopupExistOnlyWithTheDeveloperTools) {
    const bool tools = GetParam();
    // Has to be set before Start, as the popups are built during it.
    run.developerTools = tools;
    Start();
    ASSERT_TRUE(UntilGameScene());
    Frames(2);
    ASSERT_NE(made.uiManager, nullptr);
    auto* settings = dynamic_cast<game::PopupSetting*>(made.uiManager->popupSetting);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->btnCheat != nullptr, tools);
    // The pointer above could be null while the button's object still exists, so the tree is
    // searched by name as well.
    EXPECT_EQ(HasDescendant(settings->transform(), "Cheat"), tools) << "no hidden button either";
    EXPECT_EQ(made.uiManager->popupCheat != nullptr, tools);
    // Holds in both builds: without the tools both pointers are null.
    EXPECT_EQ(made.popupCheat, made.uiManager->popupCheat);
    if (tools) {
        settings->OpenCheat(); // the button itself is the settings tests' business
        EXPECT_TRUE(made.popupCheat->isShow);
        EXPECT_NE(made.popupCheat->m_bomb, nullptr);
        EXPECT_NE(made.popupCheat->m_cv1, nullptr);
    }
}

// Bool() runs the test with false and with true, and the lambda names the runs Release and
// Development.
INSTANTIATE_TEST_SUITE_P(ReleaseOrDevelopment, DeveloperToolsTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Development" : "Release"; });

} // namespace

namespace {

// The game scene's notification scheduler registers its channel on its first frame and
// schedules the series when the game quits.
TEST_F(GameSceneTest, TheNotificationsAreScheduledWhenTheGameQuits) {
    Start();
    ASSERT_TRUE(UntilGameScene());
    Frames(2);
    ASSERT_NE(made.notifications, nullptr);
    EXPECT_TRUE(game::NotificationPhone::initialized);
    EXPECT_EQ(session.notifications().channels().size(), 1u);
    // Empty until now, so the entries counted after Quit can only come from quitting, one for each
    // item of SCHEDULE.
    EXPECT_TRUE(session.notifications().entries().empty());
    session.Quit();
    EXPECT_EQ(session.notifications().entries().size(), game::NotificationPhone::SCHEDULE.size());
}

} // namespace
