// Picking loose ores up into the bag: admission against the capacity, the per-type counts
// and their store, the notices and sounds, selling and the restore at start-up.
#include "OreSceneFixture.h"
#include "engine/physics/RigidBody.h"
#include "game/model/PrefData.h"

namespace ores_test {
namespace {

using game::OreType;
using game::PrefData;

// Adds an unlocked chunk of three ores to the scene. Their position in `ores` is also their
// position in the chunk's status string, so collecting ores[1] turns "000" into "010".
class BagTest : public OreSceneFixture {
protected:
    // The first step lets the scene's components start before the chunk is unlocked; the second
    // lets the newly spawned ores start.
    BagTest() {
        Steps(1);
        generator->UnlockChunkAtChunkPos({0, 0, 0});
        ores = ActiveOres(); // copper, gold, stone
        Steps(1);
    }
    // Thrown loose as the periodic save would find it.
    game::TestOre& Loose(std::size_t i) {
        // at() checks the index and throws if fewer ores were spawned, so the unchecked access
        // after it is within range.
        ores.at(i)->ForceLaunch();
        return *ores[i];
    }
    const game::ItemDataSO& Item(OreType t) const { return items.Get(t); }

    std::vector<game::TestOre*> ores;
};

// Collecting must have no effect at all here: no count, no sound, no status change, and the ore
// stays active.
TEST_F(BagTest, AnOreStillInTheGroundCannotBePickedUp) {
    ores[1]->Collect();
    EXPECT_EQ(PrefData::UserAmountOre(), 0);
    EXPECT_TRUE(ores[1]->gameObject().activeSelf());
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(Status({0, 0, 0}), "000");
}

TEST_F(BagTest, PickingUpALooseOreFillsTheBagAndMarksItCollected) {
    game::TestOre& gold = Loose(1);
    Steps(3);
    gold.Collect();
    EXPECT_EQ(PrefData::UserAmountOre(), 1);
    // The store is indexed by the numeric ore type, and gold is 4; the bag's own count must agree
    // with it.
    EXPECT_EQ(PrefData::GetUserOre(4), 1);
    EXPECT_EQ(bag->CountOf(OreType::GOLD), 1);
    EXPECT_EQ(Status({0, 0, 0}), "010");
    EXPECT_EQ(played, (std::vector<std::string>{"m_pickup"}));
    // The ore name is translated here and the notice shown as it is.
    EXPECT_EQ(Notices(), (std::vector<std::string>{"+1 " + localization.Translate("term4")}));
    EXPECT_EQ(slots.labels[0]->color, *game::TypeNotiColor(game::TypeNoti::BLUE));
    EXPECT_EQ(game::RunStats::Current().oresCollected, 1);

    // Back in the pool, still, and ready for the next spawn.
    EXPECT_FALSE(gold.gameObject().activeSelf());
    // The clone is reused, so launch and engagement flags left set would carry over to the next
    // ore spawned from it.
    EXPECT_FALSE(gold.m_launched);
    EXPECT_FALSE(gold.m_engaged);
    EXPECT_TRUE(gold.m_rb->isKinematic());
    // The returned ore goes to the end of the inactive list.
    EXPECT_EQ(pooler->m_ores.deactives.back(), &gold.gameObject());
}

TEST_F(BagTest, PickUpNoticeUsesTheCurrentLanguage) {
    localization.SetCurrentLanguage("German");
    // The fixture's items carry made-up terms; give the gold the shipped one.
    const game::ItemDataSO gold{OreType::GOLD, "ore_gold", 50};
    // The ore keeps a pointer to this local item, which stays alive until the end of the test.
    ores[1]->m_data.m_type = &gold;
    Loose(1).Collect();
    // Guards the dereference below, and also proves that the shipped German table has the term.
    ASSERT_NE(localization.Find("German", "ore_gold"), nullptr);
    EXPECT_EQ(Notices(),
              (std::vector<std::string>{"+1 " + *localization.Find("German", "ore_gold")}));
}

TEST_F(BagTest, AFullBagRefusesWithTheSoundAndTheWarningAndTheOreStaysLoose) {
    bag->m_maxAmount = 10;
    // Only the total is set, not the counts per type. Copper brings it from 9 to the capacity of
    // 10, so gold is the first ore refused.
    PrefData::SetUserAmountOre(9);
    game::TestOre& copper = Loose(0);
    game::TestOre& gold = Loose(1);

    copper.Collect();
    EXPECT_EQ(PrefData::UserAmountOre(), 10);
    gold.Collect();
    EXPECT_EQ(PrefData::UserAmountOre(), 10);
    EXPECT_EQ(PrefData::GetUserOre(4), 0);
    EXPECT_EQ(played, (std::vector<std::string>{"m_pickup", "m_inventoryFull"}));
    EXPECT_EQ(Notices().back(), localization.Translate("Inventory Full"));
    // Label 0 shows the copper pick-up, so the warning lands in the next one.
    EXPECT_EQ(slots.labels[1]->color, *game::TypeNotiColor(game::TypeNoti::WARNING));
    EXPECT_TRUE(gold.gameObject().activeSelf());
    EXPECT_TRUE(gold.m_launched);
    // Copper is collected, while the refused gold keeps its 0.
    EXPECT_EQ(Status({0, 0, 0}), "100");

    // Once there is room again it can still be picked up.
    bag->SellItems();
    PrefData::SetUserAmountOre(0);
    gold.Collect();
    EXPECT_EQ(PrefData::GetUserOre(4), 1);
}

// With 8 of 10 used the room is 2, so a request for 5 adds 2 to the count, the store and the total
// alike.
TEST_F(BagTest, AddingIsCutToTheRoomLeft) {
    bag->m_maxAmount = 10;
    PrefData::SetUserAmountOre(8);
    bag->TakeItem(Item(OreType::IRON), 5);
    EXPECT_EQ(bag->CountOf(OreType::IRON), 2);
    EXPECT_EQ(PrefData::GetUserOre(2), 2);
    EXPECT_EQ(PrefData::UserAmountOre(), 10);

    // A capacity lowered under the load (or a damaged save) counts as full.
    bag->m_maxAmount = 5;
    // Here the total of 10 is above the capacity of 5; the attempt must report false and leave the
    // count alone.
    EXPECT_FALSE(bag->AttemptTakeItem(Item(OreType::IRON), 1));
    EXPECT_EQ(bag->CountOf(OreType::IRON), 2);
}

// With 8 ores and a capacity of 5 the room is -3. Cutting the request to that number without a
// floor of zero would take ores out of the bag.
TEST_F(BagTest, ABagAlreadyPastItsCapacityTakesNothingAndLosesNothing) {
    bag->m_maxAmount = 10;
    bag->TakeItem(Item(OreType::IRON), 8);
    bag->m_maxAmount = 5; // a lowered level table
    bag->TakeItem(Item(OreType::IRON), 3);
    bag->TakeItem(Item(OreType::COPPER), 1);
    EXPECT_EQ(bag->CountOf(OreType::IRON), 8);
    EXPECT_EQ(PrefData::GetUserOre(2), 8);
    EXPECT_EQ(bag->CountOf(OreType::COPPER), 0);
    // A refused item must not leave an entry with a zero count behind either.
    EXPECT_EQ(bag->m_inventoryDict.count(&Item(OreType::COPPER)), 0u);
}

// The saved counts against the saved total and the capacity, once the bag level is applied.
TEST_F(BagTest, TheSavedBagIsMadeToAgreeWithItselfAndItsCapacity) {
    // A damaged or consistent save, and what the check should leave in the store and in the bag.
    struct Case {
        const char* m_name;
        std::vector<std::pair<int, int>> m_saved; // type, count
        int m_total;
        int m_capacity;
        std::vector<int> m_expected; // count of every type
        int m_expectedTotal;
        bool m_logged;
    };
    // The counts win over the saved total: {1: 2} with total 9 ends at total 2. Past the capacity,
    // lower types are kept first: {1: 8, 4: 8} in a bag of 10 keeps 8 of type 1 and has room for 2
    // of type 4. Negative counts become 0.
    const Case cases[] = {
        {"consistent", {{1, 3}, {6, 1}}, 4, 10, {0, 3, 0, 0, 0, 0, 1}, 4, false},
        {"a million in a bag of 15", {{0, 1000000}}, 15, 15, {15}, 15, true},
        {"a total above the counts", {{1, 2}}, 9, 10, {0, 2}, 2, true},
        {"counts above the total", {{1, 5}, {4, 5}}, 1, 10, {0, 5, 0, 0, 5}, 10, true},
        {"past the capacity", {{1, 8}, {4, 8}}, 16, 10, {0, 8, 0, 0, 2}, 10, true},
        {"negative counts", {{1, -4}, {2, 3}}, 3, 10, {0, 0, 3}, 3, true},
    };
    for (const Case& c : cases) {
        // The store is shared by the rows, so each type is cleared first; otherwise counts from
        // the row before would leak in.
        for (int t = 0; t < game::ORE_TYPE_COUNT; ++t) {
            store->SetInt("Ore" + std::to_string(t), 0);
        }
        for (const auto& [type, count] : c.m_saved) {
            store->SetInt("Ore" + std::to_string(type), count);
        }
        store->SetInt("user_amount_ore", c.m_total);
        bag->m_maxAmount = c.m_capacity;
        LogCapture log;
        bag->CheckStoredCounts();
        for (int t = 0; t < game::ORE_TYPE_COUNT; ++t) {
            // Expected lists stop at the last type of interest; the types after it must be 0.
            const int expected = t < static_cast<int>(c.m_expected.size()) ? c.m_expected[t] : 0;
            // The default of -1 makes a missing key fail instead of passing as a count of 0.
            EXPECT_EQ(store->GetInt("Ore" + std::to_string(t), -1), expected)
                << c.m_name << ", type " << t;
            EXPECT_EQ(bag->CountOf(static_cast<OreType>(t)), expected)
                << c.m_name << ", type " << t;
        }
        EXPECT_EQ(store->GetInt("user_amount_ore", -1), c.m_expectedTotal) << c.m_name;
        // The repair is logged only when something had to change; the consistent row must stay
        // silent.
        EXPECT_EQ(log.text().find("save:") != std::string::npos, c.m_logged)
            << c.m_name << ": " << log.text();
    }
}

// Selling writes zeros and keeps the keys, and restoring from those zeros must not create entries.
TEST_F(BagTest, SellingEmptiesEveryCountAndARestartedGameHasAnEmptyBag) {
    bag->TakeItem(Item(OreType::COPPER), 2);
    bag->TakeItem(Item(OreType::DIAMOND), 1);
    bag->SellItems();
    for (int t = 0; t < game::ORE_TYPE_COUNT; ++t) {
        EXPECT_TRUE(store->HasKey("Ore" + std::to_string(t))) << t;
        EXPECT_EQ(PrefData::GetUserOre(t), 0) << t;
    }
    EXPECT_TRUE(bag->m_inventoryDict.empty());

    bag->RestoreFromStore();
    EXPECT_TRUE(bag->m_inventoryDict.empty());
}

TEST_F(BagTest, ANewGameRestoresTheSavedCountsOnItsFirstFrame) {
    store->SetInt("Ore1", 3);
    store->SetInt("Ore6", 1);
    store->SetInt("Ore2", -4); // damaged: ignored
    // The old bag is destroyed and a frame is run before the new one is created, so the two never
    // compete for Instance.
    engine::Destroy(bag->gameObject());
    Steps(1);
    auto& next = scene->CreateObject("Inventory").AddComponent<game::Inventory>();
    // Saved counts are keyed by type number, and this table gives the new bag the item for each
    // type.
    for (int t = 0; t < game::ORE_TYPE_COUNT; ++t) {
        next.m_typeToSODict[static_cast<OreType>(t)] = &Item(static_cast<OreType>(t));
    }
    EXPECT_EQ(game::Inventory::Instance, &next);
    Steps(1);
    // Only copper and diamond get entries; the zero counts and the negative one do not.
    EXPECT_EQ(next.m_inventoryDict.size(), 2u);
    EXPECT_EQ(next.CountOf(OreType::COPPER), 3);
    EXPECT_EQ(next.CountOf(OreType::DIAMOND), 1);
}

TEST_F(BagTest, ASecondPoolerRemovesItselfAndPreparesNothing) {
    auto& second = scene->CreateObject("OrePooler2").AddComponent<game::OrePooler>();
    second.m_ores = game::Pool(game::MakeOrePrefab(oreSettings), 5);
    // The reference turns empty once its object is destroyed, so it can be tested where a plain
    // pointer would dangle.
    const engine::Ref<game::OrePooler> alive(&second);
    Steps(2);
    EXPECT_EQ(game::OrePooler::Instance, pooler);
    EXPECT_FALSE(alive) << "the second pooler is still there";
}

} // namespace
} // namespace ores_test
