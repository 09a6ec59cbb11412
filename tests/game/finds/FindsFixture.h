#pragma once
// A headless scene for the rare finds: physics with the game's layer table, the shipped
// translations, the UI manager's notice slots, a sound manager that records what it plays,
// the pooler with the coin bag and shovel pools, an ore generator with no ores (the finds'
// map size), and a store: in memory, or a save file that a test reopens to play a restart.
// Stepped in frames of one physics step (50 Hz).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/locale/Locale.h"
#include "engine/locale/Localization.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreSettings.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/finds/CoinDataSO.h"
#include "game/finds/FindsLooks.h"
#include "game/finds/RareGenerator.h"
#include "game/model/RunStats.h"
#include "game/ores/OreGenerator.h"
#include "game/ores/OrePooler.h"
#include "game/ui/ShellBuilder.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"
#include "support/FrameSteps.h"
#include "support/TempDir.h"
#include "support/TweenDriver.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace findstest {

inline std::filesystem::path SourceRoot() {
    return OREVEIN_TEST_SOURCE_DIR;
}

// Remembers which clips it was asked to play.
class RecordingSound : public game::SoundManager {
public:
    RecordingSound(const game::SoundSources& sources, const game::SoundClips& clips,
                   std::vector<std::string>& played)
        : SoundManager(sources, clips), _played(played) {}
    void PlayShot(const game::ClipPtr& clip, float volume) override {
        _played.push_back(clip == radar ? "radar" : clip == m_pickup ? "m_pickup" : "other");
        SoundManager::PlayShot(clip, volume);
    }

private:
    std::vector<std::string>& _played;
};

inline game::ClipPtr Clip(const char* name) {
    return engine::AudioClip::Create(name, std::vector<float>(800, 0.0f), 8000).clip;
}

inline engine::ui::UiSystemSettings NoFonts() {
    engine::ui::UiSystemSettings s;
    s.loadFonts = false;
    return s;
}

// One game scene's worth of objects over whichever store is installed.
struct FindsScene {
    engine::Scene* scene = nullptr;
    game::OrePooler* pooler = nullptr;
    game::OreGenerator* ores = nullptr;
    game::RareGenerator* rare = nullptr;
    game::UIManager* ui = nullptr;
    game::NotifySlots slots;
};

class FindsFixture : public ::testing::Test {
protected:
    FindsFixture() {
        game::RunStats::Reset();
        std::string error;
        auto layers = engine::PhysicsLayers::LoadFile(
            (SourceRoot() / "data/level/physics_layers.json").string(), error);
        EXPECT_TRUE(layers.has_value()) << error;
        engine::PhysicsLayers::SetActive(layers.value_or(engine::PhysicsLayers{}));
        EXPECT_TRUE(localization.Load(SourceRoot() / "data/locale").Ok());
        runtime.AddSystem(ui);
        runtime.AddSystem(audio);
        runtime.AddSystem(driver);
        ui.SetScreenSize({720.0f, 1280.0f});
        small.m_id = "small";
        small.m_value = 40;
        big.m_id = "big";
        big.m_value = 250;
    }
    ~FindsFixture() override {
        EndScene();
        runtime.RemoveSystem(driver);
        runtime.RemoveSystem(audio);
        runtime.RemoveSystem(ui);
        engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
    }

    // Opens the save file (a restart reopens the same one) and installs it.
    void OpenSave() {
        prefs.reset();
        store.reset();
        engine::StoreSettings settings;
        settings.m_path = saveDir / "save.db";
        store = engine::KeyValueStore::Open(settings);
        ASSERT_NE(store, nullptr);
        prefs = std::make_unique<engine::Prefs::Scope>(*store);
    }
    // Ends the scene and closes the save, as quitting the game does.
    void Quit() {
        EndScene();
        prefs.reset();
        store.reset();
    }

    // The game scene's finds over `map`; the generator places them on its first frame.
    FindsScene& StartScene(game::RareMapDataSO& map) {
        EndScene();
        made = {};
        made.scene = &runtime.scenes().LoadScene({"finds", {}});
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Canvas", {});
        made.slots = game::CreateNotifySlots(canvas.transform());
        made.ui = &made.scene->CreateObject("UIManager").AddComponent<game::UIManager>();
        made.ui->notifies = made.slots.objects;
        made.ui->txtNotifies = made.slots.labels;
        game::SoundSources sources;
        sources.sounds.push_back(
            &made.scene->CreateObject("Shot").AddComponent<engine::AudioSource>());
        game::SoundClips clips;
        clips.m_pickup = Clip("pickup");
        clips.radar = Clip("radar");
        made.scene->CreateObject("SoundManager")
            .AddComponent<RecordingSound>(sources, clips, played);
        made.pooler = &made.scene->CreateObject("OrePooler").AddComponent<game::OrePooler>();
        made.pooler->m_coinBags = game::Pool(game::MakeCoinBagPrefab(oreSettings), 2);
        made.pooler->m_shovels = game::Pool(game::MakeShovelFindPrefab(oreSettings), 1);
        engine::GameObject& generatorObject = made.scene->CreateObject("OreGenerator");
        made.ores = &generatorObject.AddComponent<game::OreGenerator>();
        made.rare = &generatorObject.AddComponent<game::RareGenerator>();
        made.rare->m_preset = &map;
        Steps(1);
        return made;
    }
    void EndScene() {
        if (made.scene != nullptr) {
            made.scene->DestroyAll();
            made.scene = nullptr;
        }
    }

    void Steps(int n) { testsupport::StepFrames(runtime, n, 0.02); }

    // Active objects of a pool, in the order they were handed out.
    static std::vector<engine::GameObject*> Placed(const game::Pool& pool) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : pool.actives) {
            if (o->activeSelf()) {
                out.push_back(o);
            }
        }
        return out;
    }
    [[nodiscard]] std::vector<std::string> Notices() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < made.slots.objects.size(); ++i) {
            if (made.slots.objects[i]->activeSelf()) {
                out.push_back(made.slots.labels[i]->text);
            }
        }
        return out;
    }

    testsupport::TempDir saveDir{"finds"};
    // Declared before the runtime: the scene's objects still reach these while they end.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    std::unique_ptr<engine::Prefs::Scope> prefs = std::make_unique<engine::Prefs::Scope>(*store);
    engine::TweenRunner tweens;
    engine::Tweens::Scope tweensScope{tweens};
    engine::Localization localization;
    engine::Locale::Scope localeScope{localization};
    engine::ui::UiSystem ui{NoFonts()};
    engine::AudioSystem audio{engine::AudioSettings{.silent = true, .voices = 4}};
    testsupport::TweenDriver driver{tweens};
    game::OreObjectSettings oreSettings;
    game::CoinDataSO small, big;
    std::vector<std::string> played;
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld world{runtime};
    FindsScene made;
};

} // namespace findstest
