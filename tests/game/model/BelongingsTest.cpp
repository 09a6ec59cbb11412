// The player's belongings without a scene: the rules of each change, what the view is told,
// and the tutorial's pick-up step.
#include "game/model/Belongings.h"

#include "engine/store/Prefs.h"
#include "game/model/IBagCapacity.h"
#include "game/model/IBelongingsView.h"
#include "game/model/ITutorSteps.h"
#include "game/model/PrefData.h"
#include "game/model/RunStats.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::Belongings;
using game::PrefData;

namespace {

// Writes down what it is told, in order.
struct RecordingView : game::IBelongingsView {
    std::vector<std::string> told;
    void ShowMoney(int money) override { told.push_back("money " + std::to_string(money)); }
    void ShowMoneyGained(int add) override { told.push_back("gained " + std::to_string(add)); }
    void ShowMoneyRefused() override { told.push_back("refused"); }
    void ShowBag(int load, int capacity) override {
        told.push_back("bag " + std::to_string(load) + "/" + std::to_string(capacity));
    }
    void ShowLamps(int count) override { told.push_back("lamps " + std::to_string(count)); }
    void ShowDynamite(int count) override { told.push_back("dynamite " + std::to_string(count)); }
};

// A bag of fixed size stands in for the scene's bag, so the limit of 10 in the expected messages
// comes from here.
struct FixedBag : game::IBagCapacity {
    int capacity = 10;
    [[nodiscard]] int BagCapacity() const override { return capacity; }
};

// NextTutor only records the step it was given and does not advance `step`. The tutorial therefore
// stays at 6 until a test changes it, and a repeated completion would show as a second entry.
struct Tutor : game::ITutorSteps {
    int step = 6;
    std::vector<int> completed;
    void NextTutor(int stepNext) override { completed.push_back(stepNext); }
    [[nodiscard]] int CurrentStep() const override { return step; }
};

class BelongingsTest : public ::testing::Test {
protected:
    // Belongings finds its partners through these shared pointers. No tutor is set, so the tests
    // also cover play without a tutorial. RunStats is shared by the whole process and must be
    // reset, or sums from an earlier test would remain.
    BelongingsTest() {
        game::IBelongingsView::Instance = &view;
        game::IBagCapacity::Instance = &bag;
        game::RunStats::Current() = {};
    }
    // The pointers are cleared before `view` and `bag` are destroyed. The tutor is cleared as
    // well, because the test that sets it uses a local object that is gone by now.
    ~BelongingsTest() override {
        game::IBelongingsView::Instance = nullptr;
        game::IBagCapacity::Instance = nullptr;
        game::ITutorSteps::Instance = nullptr;
    }

    // Declared before `scope`, which refers to it: members are destroyed in reverse, so the scope
    // ends while the store still exists.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope scope{*store};
    RecordingView view;
    FixedBag bag;
};

TEST_F(BelongingsTest, MoneyChangesOnlyWhenItStaysPositiveAndTheViewIsToldEachStep) {
    PrefData::SetUserMoney(50);
    struct Step {
        int add;
        bool accepted;
        int money;
        std::vector<std::string> told;
    };
    // The steps build on one another, each starting from the money the last one left: 50, 75, 0,
    // then two refusals that leave 0. Landing exactly on 0 is accepted. "gained" is reported for
    // positive amounts alone, and a refusal reports no new balance. INT_MIN is included because it
    // cannot be negated within an int.
    const Step steps[] = {
        {0, true, 50, {"money 50"}},
        {25, true, 75, {"gained 25", "money 75"}},
        {-75, true, 0, {"money 0"}},
        {-1, false, 0, {"refused"}},
        {INT_MIN, false, 0, {"refused"}},
        {INT_MAX,
         true,
         INT_MAX,
         {"gained " + std::to_string(INT_MAX), "money " + std::to_string(INT_MAX)}},
        {1, true, INT_MAX, {"gained 1", "money " + std::to_string(INT_MAX)}}, // no wrap-around
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.add);
        view.told.clear();
        EXPECT_EQ(Belongings::SetupMoney(s.add), s.accepted);
        EXPECT_EQ(PrefData::UserMoney(), s.money);
        EXPECT_EQ(view.told, s.told);
    }
    // Only the accepted -75 counts as spent; the refused -1 and INT_MIN leave no trace in the
    // tally.
    EXPECT_EQ(game::RunStats::Current().moneySpent, 75);
    // 25 + INT_MAX + 1 was earned in all, which no int can hold, so the sum has to stop at
    // INT_MAX.
    EXPECT_EQ(game::RunStats::Current().moneyEarned, INT_MAX) << "the tally saturates too";
}

TEST_F(BelongingsTest, TheBagStaysWithinItsCapacityAndLampsAndDynamiteNeverGoBelowZero) {
    Belongings::SetupBag(4);
    // 4 + 9 is 13, and the bag takes what fits, up to 10. Unlike money, an amount that goes too
    // far is cut to the limit and not refused.
    Belongings::SetupBag(9);
    EXPECT_EQ(PrefData::UserAmountOre(), 10);
    Belongings::SetupBag(-30);
    EXPECT_EQ(PrefData::UserAmountOre(), 0);
    Belongings::SetupBag(3);
    Belongings::ResetBag();
    EXPECT_EQ(PrefData::UserAmountOre(), 0);

    Belongings::SetupLamp(2);
    Belongings::SetupLamp(-5);
    Belongings::SetupDynamite(-1);
    EXPECT_EQ(PrefData::UserLamp(), 0);
    EXPECT_EQ(PrefData::UserDynamite(), 0);
    // The view has not been cleared, so this is the full sequence of the test. It shows the values
    // after the limits were applied: taking 5 lamps from 2 is reported as 0, not as -3.
    EXPECT_EQ(view.told,
              (std::vector<std::string>{"bag 4/10", "bag 10/10", "bag 0/10", "bag 3/10", "bag 0/10",
                                        "lamps 2", "lamps 0", "dynamite 0"}));

    game::IBagCapacity::Instance = nullptr; // no bag in the scene: nowhere to put ores
    Belongings::SetupBag(2);
    EXPECT_EQ(PrefData::UserAmountOre(), 0);
}

TEST_F(BelongingsTest, ThreeOresInTheBagCompleteThePickUpStepOnlyWhileItRuns) {
    Tutor tutor;
    // Registering the tutor is what turns the pick-up step on for Belongings. The fixture drops
    // the pointer again.
    game::ITutorSteps::Instance = &tutor;
    Belongings::SetupBag(2);
    EXPECT_TRUE(tutor.completed.empty());
    // The step depends on the total in the bag, 2 + 1 = 3, and not on the size of a single
    // pick-up.
    Belongings::SetupBag(1);
    EXPECT_EQ(tutor.completed, std::vector<int>{6});

    tutor.step = 7;
    // The bag is emptied first so that it reaches three ores afresh; with the tutorial at step 7
    // this must not complete step 6 a second time.
    Belongings::ResetBag();
    Belongings::SetupBag(3);
    EXPECT_EQ(tutor.completed, std::vector<int>{6});
}

} // namespace
