/*
 * Tests the cached copy of the saved state that DataController keeps in front of the store. An
 * in-memory store is put in scope before the controller joins a scene, because the controller
 * loads its values as it is added. The tests compare cached fields with the stored keys, so a
 * setter that changed just one side would show. The last test fills the store first and then loads
 * two objects in order, so that the second reads the cache while it wakes.
 */
#include "game/model/DataController.h"

#include "CoreFixture.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/model/PrefData.h"

#include <cmath>
#include <limits>

using namespace coretest;
using game::DataController;

namespace {

// The store outlives the runtime that the base fixture makes.
class DataControllerTest : public ::testing::Test {
protected:
    // The order of these members matters: the scope needs the store, the runtime's objects read
    // through the scope, and `scene` refers into the runtime. Destruction runs the other way, so
    // the store goes last.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope scope{*store};
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scenes().LoadScene({"game", {}});
};

// Reads the cache while waking, after DataController, as the tutorial manager does.
class EarlyReader : public engine::Behaviour {
public:
    // -1 remains if Awake never ran and is also what it records when no controller exists, so a
    // real amount rules out both.
    int moneySeen = -1;
    bool tutorialSeen = true;
    void Awake() override {
        moneySeen = DataController::Instance ? DataController::Instance->money : -1;
        tutorialSeen = DataController::DoneTutorial();
    }
};

} // namespace

TEST_F(DataControllerTest, FreshInstallLoadsTheDefaults) {
    auto& dc = scene.CreateObject("data").AddComponent<DataController>();
    // No step is run first: the instance and the loaded values must be there as soon as
    // AddComponent returns.
    EXPECT_EQ(DataController::Instance, &dc);
    EXPECT_EQ(dc.money, 10);
    EXPECT_FLOAT_EQ(dc.health, 100.0f);
    EXPECT_FLOAT_EQ(dc.energy, 100.0f);
    EXPECT_EQ(dc.lvBag, 0);
    EXPECT_EQ(dc.lamp, 0);
    EXPECT_EQ(dc.dynamite, 0);
    EXPECT_EQ(dc.LanguageIndex(), -1);
    EXPECT_FALSE(DataController::DoneTutorial());
}

TEST_F(DataControllerTest, SetterUpdatesCacheAndStoreBeforeReturning) {
    auto& dc = scene.CreateObject("data").AddComponent<DataController>();
    dc.SetUserMoney(25);
    EXPECT_EQ(dc.money, 25);
    // The fallback of -1 differs from the expected value, so a key that was never written cannot
    // pass.
    EXPECT_EQ(store->GetInt("user_money", -1), 25);
    dc.SetUserEnergy(42.5f);
    EXPECT_FLOAT_EQ(store->GetFloat("user_energy", -1.0f), 42.5f);
    DataController::SetDoneTutorial(true);
    EXPECT_EQ(store->GetInt("done_tutor", -1), 1);
    // The cache holds what the store took, never a count below zero or a NaN.
    dc.SetUserMoney(-5);
    EXPECT_EQ(dc.money, 0);
    EXPECT_EQ(store->GetInt("user_money", -1), 0);
    // Values that are not finite are ignored, not clamped: health keeps its default of 100 and
    // energy the 42.5 set above.
    dc.SetUserHealth(std::nanf(""));
    dc.SetUserEnergy(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(dc.health, 100.0f);
    EXPECT_FLOAT_EQ(dc.energy, 42.5f);
}

TEST(DataControllerOrder, ObjectsCreatedAfterItSeeTheLoadedValuesWhileWaking) {
    auto store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope scope{*store};
    // The values are stored before the scene loads, and they differ from the defaults of 10 and
    // false, so the reader can only get them from a cache that was loaded.
    store->SetInt("user_money", 77);
    store->SetInt("done_tutor", 1);
    engine::Runtime runtime;
    EarlyReader* reader = nullptr;
    runtime.scenes().LoadScene({"game", {[&](engine::Scene& s) {
                                    // The controller must be created first. In the other order the
                                    // reader would wake with no instance and record -1.
                                    s.CreateObject("data").AddComponent<DataController>();
                                    reader = &s.CreateObject("tutor").AddComponent<EarlyReader>();
                                }}});
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->moneySeen, 77);
    EXPECT_TRUE(reader->tutorialSeen);
}
