#include <gtest/gtest.h>

#include "StateFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "game/state/DataPersister.h"
#include "game/state/GameManager.h"
#include "game/state/IDrillSwitch.h"
#include "game/state/IInteractable.h"
#include "game/state/ILanguageChooser.h"
#include "game/state/PlayerManager.h"
#include "game/ui/BasePopup.h"
#include "game/ui/UIManager.h"

using statetest::Journal;

namespace {

class CountingTarget final : public game::IInteractable {
public:
    // Counted here and kept out of the journal, so a test can compare the HUD entries on their
    // own.
    void ClickInteract() override { ++clicks; }
    int clicks = 0;
};

class JournalDrillSwitch final : public game::IDrillSwitch {
public:
    // The name given here tells two switches apart in one journal, as in "upgrades:SwitchToDrill"
    // and "popupUpgrade:SwitchToDrill".
    JournalDrillSwitch(Journal& journal, std::string who) : _journal(journal), _who(std::move(who)) {}
    void SwitchToDrill() override { _journal.push_back(_who + ":SwitchToDrill"); }

private:
    Journal& _journal;
    std::string _who;
};

class JournalChooser final : public game::ILanguageChooser {
public:
    explicit JournalChooser(Journal& journal) : _journal(journal) {}
    // Records the request without storing a language.
    void SetLanguage() override { _journal.push_back("settings:SetLanguage"); }

private:
    Journal& _journal;
};

// A popup that writes its showing into the journal.
class JournalPopup final : public game::BasePopup {
public:
    JournalPopup(Journal& journal, std::string who) : _journal(journal), _who(std::move(who)) {}
    // Does not call the base Show, so the entry is the whole effect of showing this popup.
    void Show() override { _journal.push_back(_who + ":Show"); }

private:
    Journal& _journal;
    std::string _who;
};

// Journals the enable and disable hooks, so switching the component on during set-up can leave an
// entry too; DeathTest clears the journal for that reason.
class JournalMovement final : public engine::Behaviour {
public:
    explicit JournalMovement(Journal& journal) : _journal(journal) {}
    void OnEnable() override { _journal.push_back("movement:on"); }
    void OnDisable() override { _journal.push_back("movement:off"); }

private:
    Journal& _journal;
};

class GameManagerTest : public statetest::StateFixture {
protected:
    // The manager with the stand-ins wired; `wire` runs before the scene's objects wake.
    game::GameManager& MakeManager() {
        engine::GameObject& go = scene->CreateObject("GameManager");
        game::GameManager& gm = go.AddComponent<game::GameManager>();
        // Fields set on the returned manager are in time for its first-frame work, such as
        // restoring lamps. A field needed at creation must be set while the object is still
        // inactive, as the first-dig marker test does.
        return gm;
    }
    // The same slot gives the same pointer, which is how a test offers a duplicate. Nothing may
    // read through the result, because no ore lives at that address.
    static game::OreBase* FakeOre(int& slot) {
        // The manager and the ledger only pass ores around; any distinct address will do.
        return reinterpret_cast<game::OreBase*>(&slot);
    }
};

} // namespace

TEST_F(GameManagerTest, FirstDigMarkerHidesOnlyWhenTheKeyReadsOne) {
    struct Case {
        int stored; // -1: never written
        bool markerActive;
    };
    // The unwritten case has to come first: the store lasts for the whole loop, so once 0 has been
    // stored the key can no longer be absent.
    for (const Case c : {Case{-1, true}, Case{0, true}, Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0) {
            store->SetInt("XX", c.stored);
        }
        // Starting from 30 means that the 60 read below was set by the manager's creation and not
        // left by the previous round.
        engine::Time::SetTargetFrameRate(30);
        engine::GameObject& marker = scene->CreateObject("X");
        marker.tag = "X";
        engine::GameObject& go = scene->CreateObject("GameManager");
        // Kept inactive until m_x is wired, because the creation step reads it.
        go.SetActive(false);
        auto& gm = go.AddComponent<game::GameManager>();
        gm.m_x = &marker;
        go.SetActive(true); // the creation step runs here
        EXPECT_EQ(marker.activeSelf(), c.markerActive);
        EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    }
}

TEST_F(GameManagerTest, BufferedLampsAreAppendedOnceEachAcrossSaves) {
    auto& gm = MakeManager();
    engine::GameObject& persisterObject = scene->CreateObject("DataPersister");
    persisterObject.SetActive(false);
    auto& persister = persisterObject.AddComponent<game::DataPersister>();
    persister.m_saveInterval = 1.0f;
    persisterObject.SetActive(true);

    engine::GameObject& lampA = scene->CreateObject("LampA");
    // Coordinates are rounded down to two decimals, not to the nearest: 12.309 becomes 12.30,
    // -4.561 becomes -4.57 and lamp B's 3.999 becomes 3.99.
    lampA.transform().SetPosition({12.309f, -4.561f, 0.0f});
    lampA.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    engine::GameObject& lampB = scene->CreateObject("LampB");
    lampB.transform().SetPosition({-1.0f, -20.25f, 3.999f});
    gm.BufferLamp(lampA.transform());
    gm.BufferLamp(lampB.transform());

    Frames(1);                  // first frame: the persister saves at once
    // With an interval of one second, saves fall due at about 1 s and 2 s after the first, and the
    // remaining half second keeps the count clear of frame rounding.
    Seconds(2.5);               // and twice more
    EXPECT_GE(persister.saveCount(), 3);
    // Two lamps over three saves would give 6 if the buffer were not emptied by the save that
    // writes it.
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
    // The stored count of 2 is the next free index, so the new lamp is written as lampPos2 and the
    // count rises to 3.
    gm.SaveLamps();
    EXPECT_EQ(store->GetInt("lampNums", -1), 3);
    EXPECT_EQ(store->GetString("lampPos2"), "(5.00, 6.00, 7.00)");
}

TEST_F(GameManagerTest, RestoresEveryLampThatParsesAndSkipsTheCorruptOne) {
    store->SetInt("lampNums", 3);
    store->SetString("lampPos0", "(1.00, two, 3.00)"); // corrupt position
    store->SetString("lampRot0", "(0.00, 0.00, 0.00)");
    store->SetString("lampPos1", "(4.50, -6.25, 7.00)");
    store->SetString("lampRot1", "(0.00, 180.00, 0.00)");
    store->SetString("lampPos2", "(8.00, 9.00, 10.00)"); // rotation record missing
    statetest::SceneLampPool pool(*scene);
    auto& gm = MakeManager();
    // Wired after creation but before the first frame, which is when the lamps are restored.
    gm.lampPool = &pool;
    Frames(1);

    // A single lamp taken for three records shows that both position and rotation are checked
    // before the pool is asked; otherwise records 0 and 2 would leave unused lamps behind.
    ASSERT_EQ(pool.handedOut.size(), 1u);
    const engine::GameObject& lamp = *pool.handedOut[0];
    // The pool hands lamps out inactive, so it is the manager that switched this one on.
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_NEAR(lamp.transform().position().x, 4.5f, 1e-4f);
    EXPECT_NEAR(lamp.transform().position().y, -6.25f, 1e-4f);
    EXPECT_NEAR(lamp.transform().eulerAngles().y, 180.0f, 1e-3f);
    // Restored lamps already have their records: a save writes nothing new.
    gm.SaveLamps();
    // The count still includes the two skipped records, so a later lamp would get index 3 and
    // overwrite none of them.
    EXPECT_EQ(store->GetInt("lampNums", -1), 3);
}

TEST_F(GameManagerTest, PhysicsPersistCacheHoldsEachOreOnceAndSavesMarkItAgain) {
    int a = 0, b = 0, c = 0;
    auto& gm = MakeManager();
    gm.oreLedger = &ledger;
    // The cache goes from a, b to a, b, c, with the repeated a and the null ignored, and ends as
    // a, c once b is removed.
    gm.AddToPhysiscsPersistCache(FakeOre(a));
    gm.AddToPhysiscsPersistCache(FakeOre(b));
    gm.AddToPhysiscsPersistCache(FakeOre(a)); // already there
    gm.AddToPhysiscsPersistCache(FakeOre(c));
    gm.AddToPhysiscsPersistCache(nullptr);
    gm.RemoveFromPhysiscsPersistCache(FakeOre(b)); // picked up
    gm.RemoveFromPhysiscsPersistCache(FakeOre(b)); // not there any more: nothing happens

    gm.SavePhysicsPersist();
    gm.SavePhysicsPersist();
    // Two saves of two ores make four takes, in the order the ores were added. A duplicate a would
    // have made six.
    ASSERT_EQ(ledger.taken.size(), 4u);
    const game::OreBase* expected[] = {FakeOre(a), FakeOre(c), FakeOre(a), FakeOre(c)};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ledger.taken[i].ore, expected[i]) << i;
        EXPECT_TRUE(ledger.taken[i].launched) << i;
    }
    // Saving leaves the cache as it was, which is why the second save reports the same ores again.
    EXPECT_EQ(gm.physicsPersist().size(), 2u);
}

TEST_F(GameManagerTest, InteractionTargetDrivesTheButtonAndReceivesTheClick) {
    auto& gm = MakeManager();
    gm.hud = &hud;
    CountingTarget table;
    gm.Interact(); // nothing to use: nothing happens
    gm.SetObjInteract(&table);
    EXPECT_EQ(gm.GetCurrentInteract(), &table);
    gm.Interact();
    gm.Interact();
    gm.SetObjInteract(nullptr);
    gm.Interact();
    EXPECT_EQ(table.clicks, 2);
    // The HUD changes when the target is set or cleared, not on a click, so five Interact and
    // SetObjInteract calls after the first leave just two entries.
    EXPECT_EQ(journal, (Journal{"hud:interact on", "hud:interact off"}));
}

TEST_F(GameManagerTest, FirstFrameSpawnsEarlierChunksAndAsksForALanguageOnFirstLaunch) {
    struct Case {
        int language;
        Journal expected;
    };
    // A stored -1 counts as no language chosen; 4 is a valid choice, so neither the chooser nor
    // the popup is called.
    const Case cases[] = {
        {-1, {"ores:InitiateExistingChunks", "settings:SetLanguage", "language:Show"}},
        {4, {"ores:InitiateExistingChunks"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        journal.clear();
        store->SetInt("language", c.language);
        engine::GameObject& uiObject = scene->CreateObject("UIManager");
        uiObject.SetActive(false);
        auto& ui = uiObject.AddComponent<game::UIManager>();
        auto& languagePopup = scene->CreateObject("PopupLanguage").AddComponent<JournalPopup>(journal, "language");
        // The game manager is handed no pointer to this popup; it reaches it through the UI
        // manager, which must therefore be wired and awake before the frame runs.
        ui.popupLanguage = &languagePopup;
        uiObject.SetActive(true);
        JournalChooser chooser(journal);
        engine::GameObject& go = scene->CreateObject("GameManager");
        auto& gm = go.AddComponent<game::GameManager>();
        gm.oreLedger = &ledger;
        gm.popupSetting = &chooser;
        Frames(1);
        EXPECT_EQ(journal, c.expected);
        // Both objects must be gone before the next round makes its own. The frame below carries
        // out the destruction while chooser, which the manager points to, still exists.
        engine::Destroy(go);
        engine::Destroy(uiObject);
        Frames(1);
    }
}

TEST_F(GameManagerTest, UpgradeToolSwapsTheToolThenTheUpgradeScreens) {
    auto& gm = MakeManager();
    JournalDrillSwitch rows(journal, "upgrades");
    JournalDrillSwitch popup(journal, "popupUpgrade");
    gm.UpgradeTool(); // nothing wired: nothing to do, nothing breaks
    gm.digTools = &tools;
    gm.upgradableManager = &rows;
    gm.popupUpgrade = &popup;
    gm.UpgradeTool();
    // The earlier call with nothing wired left no entry, and the tool changes before the screens
    // that are switched after it.
    EXPECT_EQ(journal, (Journal{"tools:UpgradeTool", "upgrades:SwitchToDrill", "popupUpgrade:SwitchToDrill"}));
}

TEST_F(GameManagerTest, ChunkObjectsBelowTheFloorAreRemoved) {
    struct Case {
        float y;
        bool survives;
    };
    auto& gm = MakeManager();
    // The limit itself is kept: a chunk at -85 stays and one at -85.01 goes.
    for (const Case c : {Case{-85.0f, true}, Case{-85.01f, false}, Case{0.0f, true}, Case{-300.0f, false}}) {
        SCOPED_TRACE(c.y);
        engine::GameObject& chunk = scene->CreateObject("Chunk");
        chunk.transform().SetPosition({3.0f, c.y, -2.0f});
        // The reference turns false once the object is destroyed, where a plain pointer would
        // dangle.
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
        // Far from the respawn point on each axis, so the position check after respawning cannot
        // pass by chance.
        player.transform().SetPosition({10.0f, -40.0f, 5.0f});
        controller = &player.AddComponent<engine::CharacterController>();
        movement = &player.AddComponent<JournalMovement>(journal);
        engine::GameObject& respawn = scene->CreateObject("Respawn");
        respawn.transform().SetPosition({0.0f, 2.0f, -3.0f});

        engine::GameObject& pmObject = scene->CreateObject("PlayerManager");
        // Inactive until its fields are set, so that the player manager wakes with them in place.
        pmObject.SetActive(false);
        pm = &pmObject.AddComponent<game::PlayerManager>();
        pm->controller = controller;
        pm->characterMovement = movement;
        pm->digTools = &tools;
        pm->m_respawnPos = &respawn.transform();
        pmObject.SetActive(true);

        engine::GameObject& uiObject = scene->CreateObject("UIManager");
        uiObject.SetActive(false);
        auto& ui = uiObject.AddComponent<game::UIManager>();
        ui.popupDeath = &scene->CreateObject("PopupDeath").AddComponent<JournalPopup>(journal, "death");
        uiObject.SetActive(true);

        gm = &MakeManager();
        gm->hud = &hud;
        // Lets the objects start; what they journal meanwhile is then dropped, so each test sees
        // just the entries of its own calls.
        Frames(1);
        journal.clear();
    }
    engine::CharacterController* controller = nullptr;
    JournalMovement* movement = nullptr;
    game::PlayerManager* pm = nullptr;
    game::GameManager* gm = nullptr;
};

TEST_F(DeathTest, DeathStopsThePlayerShowsThePopupAndTurnsTheSwitchesOff) {
    gm->OnPlayerDeath();
    // The controller writes nothing to the journal, so its state is checked directly.
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(movement->enabled());
    EXPECT_EQ(journal, (Journal{"tools:off", "movement:off", "death:Show", "hud:jetpack off", "hud:autodig off"}));
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"firebase:level_fail:0"}));
    // Exact because StateFixture resets the run statistics before each test.
    EXPECT_EQ(game::RunStats::Current().deaths, 1);
}

TEST_F(DeathTest, RespawnPutsThePlayerBackAtTheRespawnPointWithEverythingOn) {
    gm->OnPlayerDeath();
    journal.clear();
    gm->PlayerRespawn();
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(movement->enabled());
    const engine::Vec3 p = controller->transform().position();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, -3.0f);
    // The tools come back before the movement, the same order in which death switched them off.
    EXPECT_EQ(journal, (Journal{"tools:on", "movement:on"}));
}

TEST_F(DeathTest, ASecondPlayerManagerRemovesItself) {
    engine::GameObject& second = scene->CreateObject("PlayerManager2");
    engine::Ref<engine::GameObject> ref(&second);
    second.AddComponent<game::PlayerManager>();
    Frames(1);
    // The whole object is removed, not just the extra component, and Instance still names the
    // first manager.
    EXPECT_FALSE(ref);
    EXPECT_EQ(game::PlayerManager::Instance, pm);
}
