#pragma once
// A headless game scene for the ore runtime: physics with the game's layer table, the UI
// shell's notice slots, a sound manager that records what it is asked to play, an in-memory
// store, the shipped translations, and the ore generator, pooler and bag over a small map of
// 2 x 2 x 2 chunks (chunk size 7 x 10 x 7). Stepped in frames of one physics step (50 Hz).
// Includes no collider or renderer header, so a test may include either kind (the physics
// and render modules each define their own engine::Bounds).
#include "OreTestData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/locale/Locale.h"
#include "engine/locale/Localization.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/model/RunStats.h"
#include "game/ores/Inventory.h"
#include "game/ores/OreChunkMath.h"
#include "game/ores/OreGenerator.h"
#include "game/ores/OrePooler.h"
#include "game/ores/OrePrefabs.h"
#include "game/ores/TestOre.h"
#include "game/ui/ShellBuilder.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"
#include "support/FrameSteps.h"
#include "support/LogCapture.h"
#include "support/TweenDriver.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ores_test {

constexpr double STEP = 0.02;

using testsupport::TweenDriver;

// Remembers the clips it is asked to play, by field name.
class RecordingSound : public game::SoundManager {
public:
    RecordingSound(const game::SoundSources& sources, const game::SoundClips& clips,
                   std::vector<std::string>& played)
        : SoundManager(sources, clips), _played(played) {}
    void PlayShot(const game::ClipPtr& clip, float volume) override {
        if (clip == m_pickup) {
            _played.push_back("m_pickup");
        } else if (clip == m_inventoryFull) {
            _played.push_back("m_inventoryFull");
        } else {
            _played.push_back("other");
        }
        SoundManager::PlayShot(clip, volume);
    }

private:
    std::vector<std::string>& _played;
};

// Collects the lines written to the default logger while it lives.
using LogCapture = testsupport::LogCapture;

inline game::ClipPtr Clip(const char* name) {
    return engine::AudioClip::Create(name, std::vector<float>(800, 0.0f), 8000).clip;
}

inline engine::ui::UiSystemSettings NoFonts() {
    engine::ui::UiSystemSettings s;
    s.loadFonts = false;
    return s;
}

class OreSceneFixture : public ::testing::Test {
protected:
    OreSceneFixture() {
        game::RunStats::Reset();
        std::string error;
        auto layers = engine::PhysicsLayers::LoadFile(
            (SourceRoot() / "data/level/physics_layers.json").string(), error);
        EXPECT_TRUE(layers.has_value()) << error;
        engine::PhysicsLayers::SetActive(layers.value_or(engine::PhysicsLayers{}));
        EXPECT_TRUE(localization.Load(SourceRoot() / "data/locale").Ok());
        BuildMap();

        runtime.AddSystem(ui);
        runtime.AddSystem(audio);
        runtime.AddSystem(driver);
        scene = &runtime.scenes().LoadScene({"ores", {}});
        ui.SetScreenSize({720.0f, 1280.0f});
        canvas = &engine::ui::CreateCanvas("Canvas", {});

        slots = game::CreateNotifySlots(canvas->transform());
        uiManager = &scene->CreateObject("UIManager").AddComponent<game::UIManager>();
        uiManager->notifies = slots.objects;
        uiManager->txtNotifies = slots.labels;

        game::SoundSources sources;
        sources.sounds.push_back(&scene->CreateObject("Shot").AddComponent<engine::AudioSource>());
        game::SoundClips clips;
        clips.m_pickup = Clip("pickup");
        clips.m_inventoryFull = Clip("full");
        sound = &scene->CreateObject("SoundManager")
                     .AddComponent<RecordingSound>(sources, clips, played);

        pooler = &scene->CreateObject("OrePooler").AddComponent<game::OrePooler>();
        pooler->m_ores = game::Pool(game::MakeOrePrefab(oreSettings), 0);
        generator = &scene->CreateObject("OreGenerator").AddComponent<game::OreGenerator>();
        generator->m_chunkSize = map.m_chunkSize;
        generator->m_mapSize = map.m_mapSize;
        generator->m_mapSO = &map;
        bag = &scene->CreateObject("Inventory").AddComponent<game::Inventory>();
        for (int t = 0; t < game::ORE_TYPE_COUNT; ++t) {
            const auto type = static_cast<game::OreType>(t);
            bag->m_typeToSODict[type] = &items.Get(type);
        }
    }
    ~OreSceneFixture() override {
        scene->DestroyAll();
        runtime.RemoveSystem(driver);
        runtime.RemoveSystem(audio);
        runtime.RemoveSystem(ui);
        engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
    }

    void Steps(int n) { testsupport::StepFrames(runtime, n, STEP); }
    void Seconds(double s) { testsupport::StepSeconds(runtime, s, STEP); }

    // 8 chunks; chunk (0, 0, 0) holds a copper, a gold and a stone, the others one stone.
    void BuildMap() {
        map.m_chunkSize = {7, 10, 7};
        map.m_mapSize = {14, 20, 14};
        engine::IVec3 size = map.m_chunkSize;
        game::OreChunkMath::ForEachChunkPosition(map.m_mapSize, size, [&](const engine::IVec3& c) {
            game::Chunk chunk;
            const engine::Vec3 inside(c.x + 3.5f, c.y - 5.0f, c.z + 3.5f);
            chunk.m_ores.push_back({&items.Get(game::OreType::STONE), inside});
            map.m_chunkDict[c] = chunk;
        });
        game::Chunk& first = map.m_chunkDict[{0, 0, 0}];
        first.m_ores = {{&items.Get(game::OreType::COPPER), {1.0f, -2.0f, 1.0f}},
                        {&items.Get(game::OreType::GOLD), {3.0f, -4.0f, 3.0f}},
                        {&items.Get(game::OreType::STONE), {5.0f, -6.0f, 5.0f}}};
    }

    // Active ore objects of the pool, in the order they were handed out.
    [[nodiscard]] std::vector<game::TestOre*> ActiveOres() const {
        std::vector<game::TestOre*> out;
        for (engine::GameObject* o : pooler->m_ores.actives) {
            if (o->activeSelf()) {
                out.push_back(o->GetComponent<game::TestOre>());
            }
        }
        return out;
    }
    [[nodiscard]] static std::string Status(const engine::IVec3& chunk) {
        return engine::Prefs::GetString(game::OreChunkMath::ChunkStatusKey(chunk), "<none>");
    }
    [[nodiscard]] static bool HasStatus(const engine::IVec3& chunk) {
        return engine::Prefs::HasKey(game::OreChunkMath::ChunkStatusKey(chunk));
    }
    // Shown notices, as "text|kind colour index".
    [[nodiscard]] std::vector<std::string> Notices() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < slots.objects.size(); ++i) {
            if (slots.objects[i]->activeSelf()) {
                out.push_back(slots.labels[i]->text);
            }
        }
        return out;
    }
    // Declared before the runtime: its objects still reach these while they end.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope prefsScope{*store};
    engine::TweenRunner tweens;
    engine::Tweens::Scope tweensScope{tweens};
    engine::Localization localization;
    engine::Locale::Scope localeScope{localization};
    engine::ui::UiSystem ui{NoFonts()};
    engine::AudioSystem audio{engine::AudioSettings{.silent = true, .voices = 4}};
    TweenDriver driver{tweens};
    game::OreItemSet items = MakeItems();
    game::OreMapDataSO map;
    game::OreObjectSettings oreSettings;
    std::vector<std::string> played;
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld world{runtime};
    engine::Scene* scene = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    game::NotifySlots slots;
    game::UIManager* uiManager = nullptr;
    RecordingSound* sound = nullptr;
    game::OrePooler* pooler = nullptr;
    game::OreGenerator* generator = nullptr;
    game::Inventory* bag = nullptr;
};

} // namespace ores_test
