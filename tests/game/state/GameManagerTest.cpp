/*
 * Builds small scenes by hand and checks what the game manager does to the key-value store, the
 * HUD, the tools and the player. The fixture's builders wire up the manager's neighbours, and a
 * test then steps frames, because restoring and object removal show their results after a frame.
 * Where a component needs its fields at creation, its object is made inactive, filled in and then
 * activated. State that outlives one loop pass, such as stored keys, the journal and static
 * indices, is overwritten or cleared before the next pass reads it.
 */
#include "game/state/GameManager.h"

#include "StateFixture.h"
#include "engine/core/Time.h"
#include "engine/locale/Locale.h"
#include "engine/locale/Localization.h"
#include "engine/physics/CharacterController.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/DrillScript.h"
#include "game/digging/ShovelScript.h"
#include "game/economy/BuyableItemScript.h"
#include "game/economy/PopupUpgrade.h"
#include "game/model/DataController.h"
#include "game/model/IInteractable.h"
#include "game/ores/OreChunkMath.h"
#include "game/ores/OreGenerator.h"
#include "game/ores/OreMapDataSO.h"
#include "game/ores/OrePooler.h"
#include "game/ores/TestOre.h"
#include "game/player/CharacterMovement.h"
#include "game/settings/PopupSetting.h"
#include "game/state/DataPersister.h"
#include "game/state/PlayerManager.h"
#include "game/ui/BasePopup.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

using statetest::Journal;

namespace {

// Counts the clicks that reach it, so a test can tell a forwarded click from one dropped for want
// of a target.
class CountingTarget final : public game::IInteractable {
public:
    void ClickInteract() override { ++clicks; }
    int clicks = 0;
};

// An upgrade row with nothing to sell.
class PlainRow final : public game::BuyableItemScript {
public:
    // Left empty because the upgrade test looks at whether a row's object is active and needs no
    // price or level behind it.
    void InitBuyable() override {}
};

// A popup that writes its showing into the journal.
class JournalPopup final : public game::BasePopup {
public:
    // Keeps a reference to the journal, not a copy, so the journal has to outlive the popup.
    JournalPopup(Journal& journal, std::string who) : _journal(journal), _who(std::move(who)) {}
    void Show() override {
        // The entry goes in before the callback runs. A callback that also writes to the journal
        // therefore lands after it, which gives the order "language:Show", "picked".
        _journal.push_back(_who + ":Show");
        if (onShow) {
            onShow();
        }
    }
    // Optional. Show tests it first, since calling an empty std::function throws.
    std::function<void()> onShow;

private:
    Journal& _journal;
    std::string _who;
};

// Holds the builders that the tests call in the order they need. The ui, hud and tools pointers
// stay null until MakeHud or MakeTools has run, so a test must call the builder before it uses
// them.
class GameManagerTest : public statetest::StateFixture {
protected:
    // The object is already active when the component is added, so this suits tests that set no
    // manager field before its creation step. The marker test needs that and builds its own
    // inactive object.
    game::GameManager& MakeManager() {
        return scene->CreateObject("GameManager").AddComponent<game::GameManager>();
    }
    // The UI manager with a HUD whose dig and interact buttons are real objects.
    game::PanelGP& MakeHud() {
        engine::GameObject& uiObject = scene->CreateObject("UIManager");
        // Kept inactive while the panel and its buttons are attached, so that the UI manager's
        // creation step finds panelGameplay already set.
        uiObject.SetActive(false);
        ui = &uiObject.AddComponent<game::UIManager>();
        hud = &scene->CreateObject("PanelGP").AddComponent<game::PanelGP>();
        hud->btnShovel = &scene->CreateObject("Dig").AddComponent<game::ButtonEffectLogic>();
        hud->btnInteract = &scene->CreateObject("Interact").AddComponent<game::ButtonEffectLogic>();
        ui->panelGameplay = hud;
        uiObject.SetActive(true);
        return *hud;
    }
    // An ore generator over one chunk at the origin holding three stones.
    game::OreGenerator& MakeGenerator() {
        game::Chunk chunk;
        for (int i = 0; i < 3; ++i) {
            // The stones stand at x = 1, 2 and 3. A stone's place in this list is also its place
            // in the chunk's status string, so index 0 is the first character. The entries point
            // at the fixture's stone item, which stays valid after this local chunk is gone.
            chunk.m_ores.push_back({&stone, {1.0f + static_cast<float>(i), -2.0f, 1.0f}});
        }
        // Map and chunk have the same size, so the whole map is the one chunk with key {0, 0, 0}.
        map.m_chunkSize = {7, 10, 7};
        map.m_mapSize = {7, 10, 7};
        map.m_chunkDict[{0, 0, 0}] = chunk;
        auto& generator = scene->CreateObject("OreGenerator").AddComponent<game::OreGenerator>();
        generator.m_chunkSize = map.m_chunkSize;
        generator.m_mapSize = map.m_mapSize;
        // The generator gets a pointer to the fixture's map, so changes made to the map later are
        // visible through it.
        generator.m_mapSO = &map;
        return generator;
    }
    // Reads the chunk stored by MakeGenerator, which must therefore run first. The index runs from
    // 0 to 2 and is handed to the ore as well, which ties the ore to its character in the status
    // string.
    game::TestOre& MakeOre(int index) {
        auto& ore = scene->CreateObject("Ore").AddComponent<game::TestOre>();
        ore.SetData(map.m_chunkDict[{0, 0, 0}].m_ores[static_cast<std::size_t>(index)], {0, 0, 0},
                    index);
        return ore;
    }
    // The dig tool manager with the shovel in hand and the drill put away.
    game::DigToolManager& MakeTools() {
        tools = &scene->CreateObject("DigToolManager").AddComponent<game::DigToolManager>();
        tools->m_shovel = &scene->CreateObject("Shovel").AddComponent<game::ShovelScript>();
        tools->m_drill = &scene->CreateObject("Drill").AddComponent<game::DrillScript>();
        // One tool enabled and the other disabled matches m_currentTool. A swap then has to flip
        // both flags, and a test can check each.
        tools->m_drill->SetEnabled(false);
        tools->m_currentTool = tools->m_shovel;
        return *tools;
    }
    // The fallback text separates a chunk with no record from one whose record is an empty string.
    [[nodiscard]] std::string ChunkStatus() const {
        return store->GetString(game::OreChunkMath::ChunkStatusKey({0, 0, 0}), "<none>");
    }

    game::ItemDataSO stone{game::OreType::STONE, "Stone", 1};
    game::OreMapDataSO map;
    game::UIManager* ui = nullptr;
    game::PanelGP* hud = nullptr;
    game::DigToolManager* tools = nullptr;
};

} // namespace

// Any value but 1 leaves the marker showing, including 2 and a key that was never written. The
// test guards against reading the key as a plain "not zero" flag.
TEST_F(GameManagerTest, FirstDigMarkerHidesOnlyWhenTheKeyReadsOne) {
    struct Case {
        int stored; // -1: never written
        bool markerActive;
    };
    // The unwritten case has to come first: the passes share one store and nothing deletes the key
    // once a later case has set it.
    for (const Case c : {Case{-1, true}, Case{0, true}, Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0) {
            store->SetInt("XX", c.stored);
        }
        // Set away from 60 in each pass, so the 60 read below must come from this pass's manager
        // and not from the one before.
        engine::Time::SetTargetFrameRate(30);
        engine::GameObject& marker = scene->CreateObject("X");
        marker.tag = "X";
        engine::GameObject& go = scene->CreateObject("GameManager");
        go.SetActive(false);
        auto& gm = go.AddComponent<game::GameManager>();
        // The marker is assigned before activation because the creation step is what decides
        // whether to hide it.
        gm.m_x = &marker;
        go.SetActive(true); // the creation step runs here
        EXPECT_EQ(marker.activeSelf(), c.markerActive);
        EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    }
}

// Lamps wait in a buffer until a save writes them as numbered records. The save empties the
// buffer, so the repeated saves below must not write the same two lamps again.
TEST_F(GameManagerTest, BufferedLampsAreAppendedOnceEachAcrossSaves) {
    auto& gm = MakeManager();
    engine::GameObject& persisterObject = scene->CreateObject("DataPersister");
    persisterObject.SetActive(false);
    auto& persister = persisterObject.AddComponent<game::DataPersister>();
    // With a one-second interval, the first frame and the 2.5 seconds after it give saves at about
    // 0, 1 and 2 seconds, hence at least three.
    persister.m_saveInterval = 1.0f;
    persisterObject.SetActive(true);

    engine::GameObject& lampA = scene->CreateObject("LampA");
    // These coordinates show the rounding, which goes down to two decimals and not to the nearest:
    // 12.309 becomes 12.30, -4.561 becomes -4.57 and the 3.999 of the second lamp becomes 3.99.
    lampA.transform().SetPosition({12.309f, -4.561f, 0.0f});
    lampA.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    engine::GameObject& lampB = scene->CreateObject("LampB");
    lampB.transform().SetPosition({-1.0f, -20.25f, 3.999f});
    gm.BufferLamp(lampA.transform());
    gm.BufferLamp(lampB.transform());

    Frames(1);    // first frame: the persister saves at once
    Seconds(2.5); // and twice more
    EXPECT_GE(persister.saveCount(), 3);
    // Still 2 after three or more saves. Appending the buffer again would have given 4 or 6 and a
    // lampPos2 record.
    EXPECT_EQ(store->GetInt("lampNums", -1), 2);
    EXPECT_EQ(store->GetString("lampPos0"), "(12.30, -4.57, 0.00)");
    EXPECT_EQ(store->GetString("lampRot0"), "(0.00, 90.00, 0.00)");
    EXPECT_EQ(store->GetString("lampPos1"), "(-1.00, -20.25, 3.99)");
    EXPECT_FALSE(store->HasKey("lampPos2"));
    EXPECT_EQ(gm.bufferedLampCount(), 0u);

    // A lamp placed later goes after the existing records.
    engine::GameObject& lampC = scene->CreateObject("LampC");
    lampC.transform().SetPosition({5.0f, 6.0f, 7.0f});
    gm.BufferLamp(lampC.transform());
    gm.SaveLamps();
    // The stored count of 2 gives the new lamp its index, so it is written as lampPos2 and the
    // count grows to 3. Starting again at 0 would overwrite the first lamp.
    EXPECT_EQ(store->GetInt("lampNums", -1), 3);
    EXPECT_EQ(store->GetString("lampPos2"), "(5.00, 6.00, 7.00)");
}

// Record 0 has a position that does not parse and record 2 has no rotation, so neither gives a
// lamp. Record 1 lies between them, which proves that a bad record is passed over and does not end
// the loop.
TEST_F(GameManagerTest, RestoresEveryLampThatParsesAndSkipsTheCorruptOne) {
    store->SetInt("lampNums", 3);
    store->SetString("lampPos0", "(1.00, two, 3.00)"); // corrupt position
    store->SetString("lampRot0", "(0.00, 0.00, 0.00)");
    store->SetString("lampPos1", "(4.50, -6.25, 7.00)");
    store->SetString("lampRot1", "(0.00, 180.00, 0.00)");
    store->SetString("lampPos2", "(8.00, 9.00, 10.00)"); // rotation record missing
    auto& pooler = scene->CreateObject("OrePooler").AddComponent<game::OrePooler>();
    // The pool is filled in before the frame is stepped, because restoring happens on that frame
    // and takes its lamps from here.
    pooler.m_lamps = game::Pool(engine::Prefab{"Lamp", {}}, 2);
    MakeManager();
    Frames(1);

    // Stops the test if the count is wrong, since the next line reads element 0.
    ASSERT_EQ(pooler.m_lamps.actives.size(), 1u);
    const engine::GameObject& lamp = *pooler.m_lamps.actives[0];
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_NEAR(lamp.transform().position().x, 4.5f, 1e-4f);
    EXPECT_NEAR(lamp.transform().position().y, -6.25f, 1e-4f);
    EXPECT_NEAR(lamp.transform().eulerAngles().y, 180.0f, 1e-3f);
    // Restored lamps already have their records: a save writes nothing new.
    game::GameManager::Instance->SaveLamps();
    // The count stays 3 although one lamp was restored. The unreadable records keep their numbers,
    // so a lamp placed later would get index 3 and overwrite nothing.
    EXPECT_EQ(store->GetInt("lampNums", -1), 3);
}

// The cache collects ores that physics has moved, and a save writes '2' at each one's index in the
// chunk's status string. It acts as a set: adding an ore twice, adding null or removing an absent
// ore changes nothing.
TEST_F(GameManagerTest, PhysicsPersistCacheHoldsEachOreOnceAndSavesMarkItLoose) {
    MakeGenerator();
    // All three characters start at '0', so each '2' seen later must come from a save.
    store->SetString(game::OreChunkMath::ChunkStatusKey({0, 0, 0}), "000");
    auto& gm = MakeManager();
    auto& a = MakeOre(0);
    auto& b = MakeOre(1);
    auto& c = MakeOre(2);
    gm.AddToPhysiscsPersistCache(&a);
    gm.AddToPhysiscsPersistCache(&b);
    gm.AddToPhysiscsPersistCache(&a); // already there
    gm.AddToPhysiscsPersistCache(nullptr);
    gm.RemoveFromPhysiscsPersistCache(&b); // picked up before the save
    gm.RemoveFromPhysiscsPersistCache(&b); // not there any more: nothing happens
    EXPECT_EQ(gm.physicsPersist(), (std::vector<game::OreBase*>{&a}));

    gm.SavePhysicsPersist();
    // Ore a has index 0 and becomes '2'. Ore b was taken out before the save, so index 1 keeps its
    // '0'.
    EXPECT_EQ(ChunkStatus(), "200");
    // The cache survives the save: an ore knocked loose later joins the next one.
    gm.AddToPhysiscsPersistCache(&c);
    gm.SavePhysicsPersist();
    // Ore a is still cached and is written again with the same '2', while c adds its own at index
    // 2. Saving an ore twice is harmless to its record.
    EXPECT_EQ(ChunkStatus(), "202");
    EXPECT_EQ(gm.physicsPersist(), (std::vector<game::OreBase*>{&a, &c}));
}

// The dig and interact buttons share one role on the HUD: setting a target shows interact and
// hides dig, and clearing it reverses that.
TEST_F(GameManagerTest, InteractionTargetSwapsTheDigButtonAndReceivesTheClick) {
    game::PanelGP& panel = MakeHud();
    auto& gm = MakeManager();
    Frames(1);
    CountingTarget table;
    gm.Interact(); // nothing to use: nothing happens
    gm.SetObjInteract(&table);
    EXPECT_EQ(gm.GetCurrentInteract(), &table);
    EXPECT_TRUE(panel.btnInteract->gameObject().activeSelf());
    EXPECT_FALSE(panel.btnShovel->gameObject().activeSelf());
    gm.Interact();
    gm.Interact();
    // Null is the way to clear the target. The click after it goes nowhere, so the count stays at
    // 2 out of four Interact calls.
    gm.SetObjInteract(nullptr);
    gm.Interact();
    EXPECT_EQ(table.clicks, 2);
    EXPECT_FALSE(panel.btnInteract->gameObject().activeSelf());
    EXPECT_TRUE(panel.btnShovel->gameObject().activeSelf());
}

// A stored language of -1 counts as a first launch and any real index, here 4, as a later one.
// Both passes also expect the chunk with a status record to be back in the generator's list after
// one frame.
TEST_F(GameManagerTest, FirstFrameRestoresEarlierChunksAndAsksForALanguageOnFirstLaunch) {
    struct Case {
        int stored; // "language" in the store
        bool asks;  // the settings popup picks a language and the language popup shows
    };
    auto& generator = MakeGenerator();
    auto& pooler = scene->CreateObject("OrePooler").AddComponent<game::OrePooler>();
    // Objects from this pool must carry an ore component, so the prefab's build function adds a
    // TestOre to each.
    pooler.m_ores = game::Pool(
        engine::Prefab{"Ore", [](engine::GameObject& go) { go.AddComponent<game::TestOre>(); }}, 0);
    store->SetString(game::OreChunkMath::ChunkStatusKey({0, 0, 0}),
                     "010"); // unlocked in an earlier game
    engine::Localization localization;
    // Declared after the localization it installs, so it is destroyed first and the installed
    // pointer never outlives its object.
    engine::Locale::Scope locale(localization);
    int refreshes = 0;
    localization.OnRefresh().Subscribe([&refreshes] { ++refreshes; });
    // With both counters at -1, the final comparison fails if neither pass stores a count, because
    // -1 is not 0.
    int refreshesWhenAsked = -1;
    int refreshesOtherwise = -1;
    for (const Case c : {Case{-1, true}, Case{4, false}}) {
        SCOPED_TRACE(c.stored);
        journal.clear();
        refreshes = 0;
        // The generator is shared by both passes. Without this, the chunk listed by the first pass
        // would also satisfy the check in the second.
        generator.m_chunkPosList.clear();
        store->SetInt("language", c.stored);
        // A static that outlives the pass. Unless it is reset, an index left from earlier could
        // make the popup's callback report "picked" wrongly.
        game::DataController::languageIndex = -1;
        // The manager comes before the UI manager, whose first frame initialises the settings
        // popup, which stores a language: the check must see the store as it was.
        engine::GameObject& go = scene->CreateObject("GameManager");
        go.AddComponent<game::GameManager>();
        engine::GameObject& uiObject = scene->CreateObject("UIManager");
        uiObject.SetActive(false);
        auto& manager = uiObject.AddComponent<game::UIManager>();
        auto& languagePopup =
            scene->CreateObject("PopupLanguage").AddComponent<JournalPopup>(journal, "language");
        // When the language popup opens, the settings popup has already picked a language.
        languagePopup.onShow = [&] {
            journal.push_back(game::DataController::languageIndex >= 0 ? "picked" : "not picked");
        };
        manager.popupLanguage = &languagePopup;
        manager.popupSetting =
            &scene->CreateObject("PopupSetting").AddComponent<game::PopupSetting>();
        uiObject.SetActive(true);
        Frames(1);
        EXPECT_EQ(journal, c.asks ? (Journal{"language:Show", "picked"}) : Journal{});
        (c.asks ? refreshesWhenAsked : refreshesOtherwise) = refreshes;
        EXPECT_EQ(generator.m_chunkPosList, (std::vector<engine::IVec3>{{0, 0, 0}}));
        // Both managers go before the next pass builds its own, and the frame below lets the
        // removal take effect.
        engine::Destroy(go);
        engine::Destroy(uiObject);
        Frames(1);
    }
    // The first launch asks the translations to refresh once more than a later launch.
    EXPECT_EQ(refreshesWhenAsked, refreshesOtherwise + 1);
}

// The tool swap and the row swap belong to one call: the drill becomes current, the shovel is
// switched off and the radius row on offer changes with it. The early call shows that tools, UI
// and popup may all be absent.
TEST_F(GameManagerTest, UpgradeToolSwapsTheToolAndTheUpgradeRows) {
    auto& gm = MakeManager();
    gm.UpgradeTool(); // nothing in the scene yet: nothing to do, nothing breaks
    MakeTools();
    MakeHud();
    auto& popup = scene->CreateObject("PopupUpgrade").AddComponent<game::PopupUpgrade>();
    popup.m_shovelRadius = &scene->CreateObject("ShovelRadius").AddComponent<PlainRow>();
    popup.m_drillRadius = &scene->CreateObject("DrillRadius").AddComponent<PlainRow>();
    // Starts in the opposite state to the one expected after the upgrade, so the check on this row
    // cannot pass by itself.
    popup.m_drillRadius->gameObject().SetActive(false);
    ui->popupUpgrade = &popup;
    Frames(1);

    gm.UpgradeTool();
    EXPECT_EQ(tools->m_currentTool, tools->m_drill);
    EXPECT_TRUE(tools->m_drill->enabled());
    EXPECT_FALSE(tools->m_shovel->enabled());
    EXPECT_EQ(game::RunStats::Current().tool, "drill");
    EXPECT_FALSE(popup.m_shovelRadius->gameObject().activeSelf());
    EXPECT_TRUE(popup.m_drillRadius->gameObject().activeSelf());
}

// The limit is -85 and belongs to the surviving side: a chunk object at exactly -85 stays and one
// at -85.01 goes.
TEST_F(GameManagerTest, ChunkObjectsBelowTheFloorAreRemoved) {
    struct Case {
        float y;
        bool survives;
    };
    auto& gm = MakeManager();
    for (const Case c :
         {Case{-85.0f, true}, Case{-85.01f, false}, Case{0.0f, true}, Case{-300.0f, false}}) {
        SCOPED_TRACE(c.y);
        engine::GameObject& chunk = scene->CreateObject("Chunk");
        chunk.transform().SetPosition({3.0f, c.y, -2.0f});
        // A plain reference would dangle once the object is destroyed. This one turns false
        // instead, so it can be tested after the frame.
        engine::Ref<engine::GameObject> ref(&chunk);
        gm.CheckChunkHeight(chunk);
        Frames(1);
        EXPECT_EQ(static_cast<bool>(ref), c.survives);
    }
}

// Death and respawn with the player's body, movement, tools and HUD all present.
class DeathTest : public GameManagerTest {
protected:
    DeathTest() {
        engine::GameObject& player = scene->CreateObject("Player");
        // Differs from the respawn point on all three axes, so each coordinate checked after a
        // respawn proves that the player was moved.
        player.transform().SetPosition({10.0f, -40.0f, 5.0f});
        controller = &player.AddComponent<engine::CharacterController>();
        movement = &player.AddComponent<game::CharacterMovement>();
        engine::GameObject& respawn = scene->CreateObject("Respawn");
        respawn.transform().SetPosition({0.0f, 2.0f, -3.0f});

        engine::GameObject& pmObject = scene->CreateObject("PlayerManager");
        // Inactive until controller, movement, tools and respawn point are in place, so the player
        // manager's creation step runs with them set.
        pmObject.SetActive(false);
        pm = &pmObject.AddComponent<game::PlayerManager>();
        pm->controller = controller;
        pm->characterMovement = movement;
        MakeTools();
        pm->m_respawnPos = &respawn.transform();
        pmObject.SetActive(true);

        MakeHud();
        ui->popupDeath =
            &scene->CreateObject("PopupDeath").AddComponent<JournalPopup>(journal, "death");
        gm = &MakeManager();
        Frames(1);
        // Drops whatever the set-up frame wrote, so a test sees the entries caused by its own
        // calls.
        journal.clear();
    }
    engine::CharacterController* controller = nullptr;
    game::CharacterMovement* movement = nullptr;
    game::PlayerManager* pm = nullptr;
    game::GameManager* gm = nullptr;
};

TEST_F(DeathTest, DeathStopsThePlayerShowsThePopupAndTurnsTheSwitchesOff) {
    // Both switches are turned on first. Otherwise the checks that death turns them off would hold
    // without death doing anything.
    hud->Jetpack();
    hud->AutoDig();
    ASSERT_TRUE(hud->jetpackOn());
    gm->OnPlayerDeath();
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(movement->enabled());
    EXPECT_FALSE(hud->jetpackOn());
    EXPECT_FALSE(hud->autoDig());
    EXPECT_FALSE(tools->m_shovel->enabled());
    // Comparing the whole journal also shows that the popup opened once and not twice.
    EXPECT_EQ(journal, (Journal{"death:Show"}));
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"firebase:level_fail:0"}));
    EXPECT_EQ(game::RunStats::Current().deaths, 1);
}

TEST_F(DeathTest, RespawnPutsThePlayerBackAtTheRespawnPointWithEverythingOn) {
    gm->OnPlayerDeath();
    // The death popup's entry is cleared here, so the empty journal at the end means that
    // respawning opened no journal popup.
    journal.clear();
    gm->PlayerRespawn();
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(movement->enabled());
    const engine::Vec3 p = controller->transform().position();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, -3.0f);
    // The tool that death switched off comes back too, not just the body and its movement.
    EXPECT_TRUE(tools->m_shovel->enabled());
    EXPECT_TRUE(journal.empty());
}

// The first player manager keeps the shared Instance. The newcomer destroys its own object, which
// is visible after one frame.
TEST_F(DeathTest, ASecondPlayerManagerRemovesItself) {
    engine::GameObject& second = scene->CreateObject("PlayerManager2");
    engine::Ref<engine::GameObject> ref(&second);
    second.AddComponent<game::PlayerManager>();
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(game::PlayerManager::Instance, pm);
}
