// The rare finds in the game scene: placement from the pools by the saved flags, the coin
// bag and shovel pick-ups, the flag strings across restarts of a real save file.
#include "FindsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/IPowerupPopup.h"
#include "game/digging/ShovelIncreaseStatSO.h"
#include "game/finds/ChestCollectable.h"
#include "game/finds/ChestKindSO.h"
#include "game/finds/CoinBagCollectable.h"
#include "game/finds/ShovelCollectable.h"
#include "game/model/IInteractable.h"
#include "game/model/IInteractionHost.h"
#include "game/model/PrefData.h"

namespace findstest {
namespace {

using game::RareGenerator;

std::string Flags(const char* kind) {
    return engine::Prefs::GetString(std::string("sp") + kind, "<none>");
}

// Starts every test with three coin spots, indices 0 to 2. Only the middle one uses the big asset
// and no two share a position, so a mix-up in order or asset shows in the checks.
class RareGeneratorTest : public FindsFixture {
protected:
    RareGeneratorTest() {
        coins.m_coinList = {{{3.0f, -5.0f, 3.0f}, 0, &small},
                            {{6.0f, -8.0f, 4.0f}, 0, &big},
                            {{9.0f, -11.0f, 5.0f}, 0, &small}};
    }
    // Needs an object that carries a CoinBagCollectable, such as one from the coin pool, because
    // the result of GetComponent is dereferenced at once.
    static game::CoinBagCollectable& Bag(engine::GameObject* o) {
        return *o->GetComponent<game::CoinBagCollectable>();
    }
    game::RareMapDataSO coins;
};

// Plays two launches on one save file. Money and flags written in the first have to be found by
// the second, which places its bags from the flags it reads.
TEST_F(RareGeneratorTest, ThreeBagsAreFlaggedPlacedAndTheCollectedOneNeverReturnsAfterARestart) {
    OpenSave();
    game::PrefData::SetUserMoney(10);
    FindsScene& first = StartScene(coins);
    EXPECT_EQ(Flags("coin"), "000");
    auto bags = Placed(first.pooler->m_coinBags);
    ASSERT_EQ(bags.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& bag = Bag(bags[static_cast<std::size_t>(i)]);
        EXPECT_EQ(bag.m_data.m_index, i);
        EXPECT_EQ(bag.transform().position(),
                  coins.m_coinList[static_cast<std::size_t>(i)].m_position);
    }
    EXPECT_EQ(Bag(bags[1]).m_value, 250); // the asset configured it

    // Buried: the ray's pick-up does nothing until the bag is dug free.
    Bag(bags[1]).Collect();
    EXPECT_EQ(game::PrefData::UserMoney(), 10);
    // Frees the bag without any digging, so that the same Collect call now pays: 10 + 250 = 260.
    Bag(bags[1]).ForceLaunch();
    Steps(1);
    Bag(bags[1]).Collect();
    EXPECT_EQ(game::PrefData::UserMoney(), 260);
    // The flag's place in the string is the bag's m_index, so index 1 changes the second character
    // only.
    EXPECT_EQ(Flags("coin"), "010");
    EXPECT_FALSE(bags[1]->activeSelf()); // back in its pool
    EXPECT_EQ(game::RunStats::Current().coinsFound, 1);

    Quit();
    OpenSave(); // the same file, as the next launch opens it
    EXPECT_EQ(game::PrefData::UserMoney(), 260);
    FindsScene& second = StartScene(coins);
    EXPECT_EQ(Flags("coin"), "010");
    // The list from the first scene is replaced before it is used again, since those objects
    // belonged to the scene that has ended.
    bags = Placed(second.pooler->m_coinBags);
    ASSERT_EQ(bags.size(), 2u);
    // The bags left over keep their indices 0 and 2. Were they renumbered 0 and 1, collecting the
    // last bag would mark the wrong character.
    EXPECT_EQ(Bag(bags[0]).m_data.m_index, 0);
    EXPECT_EQ(Bag(bags[1]).m_data.m_index, 2);
}

TEST_F(RareGeneratorTest, StoredFlagsOfAnotherLengthArePaddedOrKeptAndNeverLoseACollection) {
    struct Case {
        const char* stored; // nullptr: nothing stored
        const char* after;
        std::vector<int> placed;
    };
    // The coin list always has three entries, so only the first three characters decide what is
    // placed. The stored word "empty" counts as no flags at all, not as five of them. A short
    // string is filled with zeros on the right, which keeps the flags it has at their indices.
    const std::vector<Case> cases = {
        {nullptr, "000", {0, 1, 2}},
        {"empty", "000", {0, 1, 2}},
        {"1", "100", {1, 2}},       // the list grew: new finds are in the ground
        {"01011", "01011", {0, 2}}, // the list shrank: the extra flags stay, unread
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "<none>");
        // Each case gets its own store, so no flags leak from one to the next. The scope is
        // declared after the store and therefore ends before it.
        auto fresh = engine::KeyValueStore::CreateInMemory();
        engine::Prefs::Scope scope(*fresh);
        if (c.stored != nullptr) {
            engine::Prefs::SetString("spcoin", c.stored);
        }
        // The stored string has to be in place by now, because starting the scene reads it,
        // completes it and places the bags.
        FindsScene& s = StartScene(coins);
        EXPECT_EQ(Flags("coin"), c.after);
        std::vector<int> placed;
        for (engine::GameObject* o : Placed(s.pooler->m_coinBags)) {
            placed.push_back(Bag(o).m_data.m_index);
        }
        EXPECT_EQ(placed, c.placed);
        // Ends the scene while this case's store still exists; both the store and its scope go at
        // the end of the loop body.
        EndScene();
    }
}

// The flag functions are static and work on the preferences alone, so a store in memory is enough
// and no scene is started.
TEST(RareFlagsTest, SetRareCollectedMarksOneCharacterAndMakesAMissingString) {
    auto store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope scope(*store);
    engine::Prefs::SetString("spcoin", "0000");
    RareGenerator::SetRareCollected(2, RareGenerator::COIN_KEY);
    RareGenerator::SetRareCollected(2, RareGenerator::COIN_KEY); // twice: still one "1"
    EXPECT_EQ(engine::Prefs::GetString("spcoin"), "0010");
    // Nothing writes the chest string before the first opening.
    RareGenerator::SetRareCollected(3, RareGenerator::CHEST_KEY);
    // A missing string is made just long enough for the index: three zeros, then the mark for
    // index 3.
    EXPECT_EQ(engine::Prefs::GetString("spchest"), "0001");
    EXPECT_TRUE(RareGenerator::IsRareCollected(3, RareGenerator::CHEST_KEY));
    EXPECT_FALSE(RareGenerator::IsRareCollected(0, RareGenerator::CHEST_KEY));
    // A negative index is ignored, and does not even create the key.
    RareGenerator::SetRareCollected(-1, RareGenerator::SHOVEL_KEY);
    EXPECT_FALSE(engine::Prefs::HasKey("spshovel"));
}

// Records what the tool manager passes to the offer. The asset is kept as a pointer, so a test can
// check that it is the very same object, while the bonuses are copied. The first argument of
// SetInfo is dropped.
class OfferPopup : public game::IPowerupPopup {
public:
    void Show() override { ++shown; }
    void SetAppearance(const game::ShovelIncreaseStatSO& stat, bool withAds) override {
        offered = &stat;
        ads = withAds;
    }
    void SetInfo(const game::StatDict&, const game::StatDict& increase) override {
        bonus = increase;
    }
    int shown = 0;
    const game::ShovelIncreaseStatSO* offered = nullptr;
    bool ads = false;
    game::StatDict bonus;
};

TEST_F(RareGeneratorTest, AShovelFindOffersItsPowerupWithTheAdvertAndIsGoneForGood) {
    game::ShovelIncreaseStatSO wide;
    wide.m_statIncreaseDict = {{game::StatEnum::SIZE, 0.6f}};
    wide.m_mesh = engine::ProceduralMesh::Box({0.4f, 0.01f, 0.4f});
    game::RareMapDataSO map;
    map.m_shovelList = {{{2.0f, -3.0f, 2.0f}, 0, &wide}, {{4.0f, -6.0f, 4.0f}, 0, &wide}};
    OfferPopup offer;
    FindsScene& s = StartScene(map);
    auto& tools = s.scene->CreateObject("Tools").AddComponent<game::DigToolManager>();
    // Has to be set before Collect, as the offer reaches the recorder through this pointer.
    tools.m_powerupPopup = &offer;
    Steps(1);

    auto shovels = Placed(s.pooler->m_shovels);
    ASSERT_EQ(shovels.size(), 2u);
    // Where the pick-up ray looks, with nothing to dig free first.
    engine::RaycastHit hit;
    // The ray drops from y = 0 to y = -10 at x = z = 4. It meets the second find at y = -6 and
    // passes clear of the first, which lies at x = z = 2.
    ASSERT_TRUE(engine::Physics::Raycast({4.0f, 0.0f, 4.0f}, {0.0f, -1.0f, 0.0f}, 10.0f,
                                         engine::LayerMask::Of(oreSettings.m_pickupLayer), hit));
    EXPECT_EQ(&hit.gameObject(), shovels[1]);
    // The asset put its blade on the find.
    EXPECT_EQ(shovels[0]->GetComponent<engine::MeshRenderer>()->mesh, wide.m_mesh);
    shovels[1]->GetComponent<game::ShovelCollectable>()->Collect();
    EXPECT_EQ(offer.shown, 1);
    EXPECT_EQ(offer.offered, &wide);
    EXPECT_TRUE(offer.ads);
    EXPECT_FLOAT_EQ(offer.bonus.at(game::StatEnum::SIZE), 0.6f);
    EXPECT_EQ(Flags("shovel"), "01");
    EXPECT_FALSE(shovels[1]->activeSelf());
    EXPECT_EQ(game::RunStats::Current().powerupsFound, 1);

    // The preferences were not reopened in between, so the new scene reads "01" and places only
    // index 0.
    FindsScene& again = StartScene(map);
    shovels = Placed(again.pooler->m_shovels);
    ASSERT_EQ(shovels.size(), 1u);
    EXPECT_EQ(shovels[0]->GetComponent<game::ShovelCollectable>()->m_data.m_index, 0);
}

// Registers itself as the current interaction host for as long as it lives, so it has to exist
// before a chest is collected. There should be one at a time, since a second would take over
// Instance and clear it on leaving.
class RecordingHost : public game::IInteractionHost {
public:
    RecordingHost() { Instance = this; }
    ~RecordingHost() override { Instance = nullptr; }
    void SetObjInteract(game::IInteractable* obj) override { target = obj; }
    [[nodiscard]] game::IInteractable* GetCurrentInteract() const override { return target; }
    void Interact() override {}
    game::IInteractable* target = nullptr;
};

// Does nothing when clicked; the test only compares its address with the host's target.
class OpenChest : public game::IInteractable {
public:
    void ClickInteract() override {}
};

TEST_F(RareGeneratorTest, BuriedChestsArePlacedFromTheirOwnPoolAndAnOpenedOneStaysGone) {
    game::ChestKindSO kind;
    game::RareMapDataSO map;
    map.m_chestList = {{{2.0f, -20.0f, 2.0f}, 0, &kind},
                       {{5.0f, -40.0f, 5.0f}, 0, &kind},
                       {{8.0f, -60.0f, 8.0f}, 0, &kind}};
    OpenChest lid;
    RecordingHost host;
    // Every chest built from this prefab points at the one lid, which is captured by reference and
    // so has to outlive the chests.
    const engine::Prefab chest{"Chest", [&lid](engine::GameObject& o) {
                                   o.AddComponent<game::ChestCollectable>().m_interactable = &lid;
                               }};
    // Builds the scene by hand, because the generator needs its own chest pool. The preset and the
    // pool are set before Steps(1), during which the chests are placed. Each call ends the scene
    // before it, so chests returned earlier must no longer be used.
    auto place = [&]() -> std::vector<game::ChestCollectable*> {
        EndScene();
        made = {};
        made.scene = &runtime.scenes().LoadScene({"finds", {}});
        made.pooler = &made.scene->CreateObject("OrePooler").AddComponent<game::OrePooler>();
        engine::GameObject& g = made.scene->CreateObject("OreGenerator");
        made.rare = &g.AddComponent<game::RareGenerator>();
        made.rare->m_preset = &map;
        made.rare->m_chests = game::Pool(chest, 1);
        Steps(1);
        std::vector<game::ChestCollectable*> out;
        for (engine::GameObject* o : Placed(made.rare->m_chests)) {
            out.push_back(o->GetComponent<game::ChestCollectable>());
        }
        return out;
    };
    auto chests = place();
    ASSERT_EQ(chests.size(), 3u);
    EXPECT_EQ(Flags("chest"), "000");
    EXPECT_EQ(chests[1]->m_data.m_index, 1);
    EXPECT_EQ(chests[1]->m_data.m_specialStats, &kind);
    EXPECT_EQ(chests[1]->transform().position(), map.m_chestList[1].m_position);
    // Chests stand upright, turned only about y.
    const engine::Vec3 up = chests[2]->transform().rotation() * engine::Vec3{0.0f, 1.0f, 0.0f};
    // The y part of the turned up vector is the cosine of the tilt: 1 when upright, whatever the
    // turn about y.
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    chests[1]->Collect();
    EXPECT_EQ(host.target, &lid); // the interact button now opens it
    // Collecting only hands the lid to the host, and this lid records no opening, so the test sets
    // the flag itself.
    RareGenerator::SetRareCollected(chests[1]->m_data.m_index, RareGenerator::CHEST_KEY);

    chests = place();
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_EQ(chests[0]->m_data.m_index, 0);
    EXPECT_EQ(chests[1]->m_data.m_index, 2);
}

} // namespace
} // namespace findstest
