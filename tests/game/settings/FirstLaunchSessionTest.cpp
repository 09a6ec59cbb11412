// The whole start on a save on disk, with the game scene as the scene builder makes it: a
// first launch on a German device opens the language list on row 12, confirming stores it,
// and the next run (a new session on the same save, a plain system locale) starts in German
// without the list.
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "game/model/PrefData.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSession.h"
#include "game/scenes/StartupScene.h"
#include "game/settings/ItemLanguage.h"
#include "game/settings/LanguageSetup.h"
#include "game/settings/PopupLanguage.h"
#include "game/settings/PopupSetting.h"
#include "game/state/InitGame.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/UIManager.h"
#include "support/FrameSteps.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

constexpr double STEP = 1.0 / 60.0;

// One run of the program: a session on the save folder, the start-up scene, the game scene.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& saveDir) : _session({saveDir, "data"}) {
        std::string error;
        auto loaded = game::GameSceneData::Load("data", error);
        EXPECT_TRUE(loaded) << error;
        _data = loaded.value_or(game::GameSceneData{});
        engine::PhysicsLayers::SetActive(_data.physicsLayers);
        _physics = std::make_unique<engine::PhysicsWorld>(_session.runtime());
        _services.jobs = &_session.jobs();
        _services.save = &_session.store();
        _session.runtime().scenes().LoadScene(
            game::StartupScene(game::GameScene(_data, _services, &_made), {}, &_startup));
    }
    ~GameRun() {
        _session.Quit();
        _physics.reset();
        engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
        game::InitGame::ResetRunFlags();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool UntilGameScene() {
        return testsupport::StepUntil(_session, 600, STEP, [&] {
            return _session.runtime().scenes().activeScene().name() == "Game";
        });
    }
    void Frames(int n) { testsupport::StepFrames(_session, n, STEP); }
    template <typename F> bool Until(int frames, F&& done) {
        return testsupport::StepUntil(_session, frames, STEP, std::forward<F>(done));
    }
    engine::Localization& localization() { return _session.localization(); }

private:
    game::GameSession _session;
    game::GameSceneData _data;
    std::unique_ptr<engine::PhysicsWorld> _physics;
    game::GameSceneServices _services;
    game::GameSceneObjects _made;
    game::StartupObjects _startup;
};

game::PopupLanguage* LanguageList() {
    return game::UIManager::Instance != nullptr
               ? dynamic_cast<game::PopupLanguage*>(game::UIManager::Instance->popupLanguage)
               : nullptr;
}
game::PopupSetting* Settings() {
    return game::UIManager::Instance != nullptr
               ? dynamic_cast<game::PopupSetting*>(game::UIManager::Instance->popupSetting)
               : nullptr;
}

TEST(FirstLaunchSession, AGermanDeviceConfirmsGermanAndTheNextRunStartsInGerman) {
    const testsupport::TempDir saveDir{"settings-session"};
    const std::filesystem::path& save = saveDir.Path();
    {
        game::LanguageSetup::SetDeviceLanguageOverride("German"); // orevein --language German
        GameRun first(save);
        ASSERT_TRUE(first.UntilGameScene());
        first.Frames(30);
        game::PopupLanguage* list = LanguageList();
        ASSERT_NE(list, nullptr);
        // Under the loading screen the list would take no tap: it opens once that has gone.
        EXPECT_FALSE(list->isShow);
        ASSERT_TRUE(first.Until(1200, [&] { return list->isShow; }));
        EXPECT_TRUE(game::InitGame::LoadComplete);
        first.Frames(30);
        for (int i = 0; i < game::LanguageSetup::COUNT; ++i) {
            EXPECT_EQ(list->itemLanguages[static_cast<std::size_t>(i)]->isTicked(), i == 12) << i;
        }
        EXPECT_EQ(game::PrefData::SettingLanguageIndex(), 0); // English until confirmed
        list->buttonOk->Press();
        first.Frames(30);
        EXPECT_FALSE(list->isShow);
        EXPECT_EQ(game::PrefData::SettingLanguageIndex(), 12);
        EXPECT_EQ(first.localization().CurrentLanguage(), "German");
        game::LanguageSetup::SetDeviceLanguageOverride({});
    }
    {
        game::LanguageSetup::SetDeviceLanguageOverride(
            "Korean"); // the device changed since: no matter
        GameRun second(save);
        ASSERT_TRUE(second.UntilGameScene());
        second.Frames(30);
        ASSERT_NE(LanguageList(), nullptr);
        EXPECT_FALSE(LanguageList()->isShow);
        EXPECT_EQ(second.localization().CurrentLanguage(), "German");
        ASSERT_NE(Settings(), nullptr);
        EXPECT_EQ(Settings()->txtLanguage->text, "Deutsch");
        game::LanguageSetup::SetDeviceLanguageOverride({});
    }
}

} // namespace
