// Buying levels, restoring them at start-up and the drill swap of the level copies, on a
// small upgradable kind that upgrades one plain number and stores under its own key.
#include "EconomyFixture.h"
#include "engine/core/Ref.h"
#include "engine/store/Prefs.h"
#include "game/economy/BuyableItemScript.h"
#include "game/economy/EconomyText.h"
#include "game/economy/PopupUpgrade.h"
#include "game/economy/UpgradableBase.h"
#include "game/economy/UpgradableManager.h"
#include "game/model/PrefData.h"
#include "game/model/RunStats.h"

#include <gtest/gtest.h>

namespace {

using game::UpgradeEnum;

// Exercises buying, restoring and copying upgrade levels with a small kind whose upgraded value is
// one float and whose level is one stored integer. Tests give it rows of price and stat, where
// level n uses row n - 1 and level 0 has no row, then compare the value, the stored level, the
// money and the run statistics. Upgradables must be registered with the manager before
// InitUpgrades or SwitchToDrill can reach them. The last part checks the popup side of the drill
// swap with rows that count how often they are filled.
class NumberUpgradable : public game::UpgradableBase {
public:
    NumberUpgradable(std::string key, float start) : _key(std::move(key)), value(start) {}
    // A level without a row falls back to the current value, which before any purchase is the
    // starting one.
    std::string DescriptionValue(int level) override {
        const auto stat = StatOfLevel(level);
        return game::FormatDecimal(stat.value_or(value));
    }
    // Returns the stored number unchecked, or 0 for a missing key; bringing it into the table's
    // range is left to the base class.
    int InitUpgradeLevelValue() override { return engine::Prefs::GetInt(_key, 0); }
    void SaveUpgradeLevel() override { engine::Prefs::SetInt(_key, m_currentLevel); }
    // Dereferences the stat without a check, so it may only run at a level that has a row. The
    // tests hold the base class to that by expecting no call at level 0.
    void SetRelevantUpgradeValues() override {
        value = *CurrentStat();
        ++applied;
    }
    // Two upgradables may be given the same key and then share one saved level, as the restart
    // test does for shovel and drill speed.
    std::string _key;
    float value;
    // Counts applications, which reveals a level that was set without its value being applied, or
    // a refused purchase that applied something anyway.
    int applied = 0;
};

class UpgradableTest : public economytest::EconomyFixture {
protected:
    // The key serves both as the object's name and as the place where the level is stored. The
    // start argument plays the part of the designer's value at level 0.
    NumberUpgradable& MakeUpgradable(const std::string& key, game::LevelTable rows,
                                     float start = 1.0f) {
        auto& u = Make(key).AddComponent<NumberUpgradable>(key, start);
        u.m_levelInfos = std::move(rows);
        return u;
    }
};

TEST_F(UpgradableTest, TwoPurchasesCostBothPricesAndApplyTheSecondRow) {
    game::PrefData::SetUserMoney(400);
    auto& u = MakeUpgradable("lvl", {{100, 2.0f}, {250, 3.5f}, {900, 5.0f}});
    EXPECT_EQ(u.GetCurrentUpgradePrice(), 100);
    ASSERT_TRUE(u.AttemptUpgrade());
    ASSERT_TRUE(u.AttemptUpgrade());
    // 400 - 100 - 250 = 50.
    EXPECT_EQ(game::PrefData::UserMoney(), 50);
    EXPECT_EQ(u.m_currentLevel, 2);
    EXPECT_FLOAT_EQ(u.value, 3.5f);
    EXPECT_EQ(engine::Prefs::GetInt("lvl"), 2); // stored at once
    // Two levels reached out of the three rows in the table.
    EXPECT_FLOAT_EQ(u.GetCurrentUpgradeRatio(), 2.0f / 3.0f);
    EXPECT_EQ(game::RunStats::Current().moneySpent, 350);

    // The third costs 900: refused, nothing changes.
    EXPECT_FALSE(u.AttemptUpgrade());
    EXPECT_EQ(u.m_currentLevel, 2);
    EXPECT_EQ(game::PrefData::UserMoney(), 50);
    EXPECT_EQ(engine::Prefs::GetInt("lvl"), 2);
}

TEST_F(UpgradableTest, AtTheLastRowNothingMoreIsSold) {
    game::PrefData::SetUserMoney(10000);
    auto& u = MakeUpgradable("lvl", {{1, 2.0f}, {2, 3.0f}, {3, 4.0f}});
    // Sets the level without charging for it, which is why the money below must still be the full
    // 10000.
    u.ForceUpgradeValue(3);
    // Taken after the forced level, so that only the refused purchase is measured.
    const int appliedBefore = u.applied;
    // A price of 0 here means that nothing is left to sell, not that the next level is free: the
    // attempt below is refused.
    EXPECT_EQ(u.GetCurrentUpgradePrice(), 0);
    EXPECT_FALSE(u.AttemptUpgrade());
    EXPECT_EQ(u.applied, appliedBefore);
    EXPECT_EQ(game::PrefData::UserMoney(), 10000);
    EXPECT_FLOAT_EQ(u.GetCurrentUpgradeRatio(), 1.0f);
}

TEST_F(UpgradableTest, StoredLevelsAreRestoredAndLevelZeroKeepsTheDesignerValue) {
    // Key "b" is left out on purpose, so that upgradable starts at level 0 like a new game.
    engine::Prefs::SetInt("a", 2);
    engine::Prefs::SetInt("c", 7);  // past the table: held at the last row
    engine::Prefs::SetInt("d", -1); // below: level 0
    auto& manager = Make("manager").AddComponent<game::UpgradableManager>();
    auto& a = MakeUpgradable("a", {{10, 2.0f}, {20, 3.0f}});
    auto& b = MakeUpgradable("b", {{10, 2.0f}}, 1.25f);
    auto& c = MakeUpgradable("c", {{10, 2.0f}, {20, 9.0f}});
    auto& d = MakeUpgradable("d", {{10, 2.0f}}, 1.5f);
    manager.Register(UpgradeEnum::BATTERY, a);
    manager.Register(UpgradeEnum::JETPACK, b);
    manager.Register(UpgradeEnum::INVENTORY, c);
    manager.Register(UpgradeEnum::SHOVEL_SPEED, d);
    // Comes after the registrations because it restores the levels of the registered upgradables.
    manager.InitUpgrades();

    EXPECT_EQ(c.m_currentLevel, 2);
    EXPECT_TRUE(c.isMaxLevel());
    EXPECT_FLOAT_EQ(c.GetCurrentUpgradeRatio(), 1.0f);
    EXPECT_EQ(d.m_currentLevel, 0);
    EXPECT_EQ(d.applied, 0);
    EXPECT_EQ(d.GetCurrentUpgradePrice(), 10);

    EXPECT_FLOAT_EQ(a.value, 3.0f);
    EXPECT_EQ(b.applied, 0);
    EXPECT_FLOAT_EQ(b.value, 1.25f);
    EXPECT_FLOAT_EQ(c.value, 9.0f);
    EXPECT_EQ(manager.GetUpgradeLevel(UpgradeEnum::BATTERY), 2);
    EXPECT_EQ(manager.GetUpgradeLevel(UpgradeEnum::DRILL_SPEED), 0); // no such upgradable
    EXPECT_EQ(manager.GetUpgradable(UpgradeEnum::DRILL_SPEED), nullptr);
    // Level 0 has no row, so the starting 1.25 is described; level 1 reads the first row, 2.
    EXPECT_EQ(manager.DescriptionValue(0, UpgradeEnum::JETPACK), "1.25");
    EXPECT_EQ(manager.DescriptionValue(1, UpgradeEnum::JETPACK), "2");
    EXPECT_EQ(game::RunStats::Current().upgradeLevels[static_cast<int>(UpgradeEnum::BATTERY)], 2);
}

// The swap copies level numbers, not stats: shovel radius level 4 becomes drill radius level 4,
// whose value is the drill's own fourth row, 1.2, and not the shovel's 0.8.
TEST_F(UpgradableTest, DrillSwapCopiesTheShovelLevelsToTheDrill) {
    auto& manager = Make("manager").AddComponent<game::UpgradableManager>();
    auto& shovelRadius = MakeUpgradable("sr", {{1, 0.5f}, {1, 0.6f}, {1, 0.7f}, {1, 0.8f}});
    auto& shovelSpeed = MakeUpgradable("ss", {{1, 1.1f}, {1, 1.2f}});
    auto& drillRadius =
        MakeUpgradable("dr", {{1, 0.9f}, {1, 1.0f}, {1, 1.1f}, {1, 1.2f}, {1, 1.3f}});
    auto& drillSpeed = MakeUpgradable("ds", {{1, 2.0f}, {1, 2.5f}});
    manager.Register(UpgradeEnum::SHOVEL_RADIUS, shovelRadius);
    manager.Register(UpgradeEnum::SHOVEL_SPEED, shovelSpeed);
    manager.Register(UpgradeEnum::DRILL_RADIUS, drillRadius);
    manager.Register(UpgradeEnum::DRILL_SPEED, drillSpeed);
    shovelRadius.ForceUpgradeValue(4);
    // Cleared so that the check below counts only what the swap applies.
    drillSpeed.applied = 0;

    manager.SwitchToDrill();
    EXPECT_EQ(drillRadius.m_currentLevel, 4);
    EXPECT_FLOAT_EQ(drillRadius.value, 1.2f);
    EXPECT_EQ(engine::Prefs::GetInt("dr"), 4);
    // Shovel speed was never bought: the drill's speed level is 0, stored, not applied.
    EXPECT_EQ(drillSpeed.m_currentLevel, 0);
    EXPECT_EQ(drillSpeed.applied, 0);
    // A missing key would also read as 0, so only HasKey can show that the level was written.
    EXPECT_TRUE(engine::Prefs::HasKey("ds"));
    EXPECT_EQ(game::RunStats::Current().upgradeLevels[static_cast<int>(UpgradeEnum::DRILL_RADIUS)],
              4);
}

// The shovel and the drill share one saved speed level, which levels bought with the drill
// take past the shovel's last row. Restarting on such a save restores the drill while the
// levels are still being read (the shovel's first): the drill keeps the saved level.
TEST_F(UpgradableTest, ADrillLevelPastTheShovelsTableSurvivesARestart) {
    // Level 4 lies past the shovel's two rows but within the drill's five.
    engine::Prefs::SetInt("speed", 4);
    auto& manager = Make("manager").AddComponent<game::UpgradableManager>();
    auto& shovelSpeed = MakeUpgradable("speed", {{1, 1.1f}, {1, 1.2f}});
    auto& drillSpeed =
        MakeUpgradable("speed", {{1, 0.24f}, {1, 0.23f}, {1, 0.22f}, {1, 0.21f}, {1, 0.2f}});
    manager.Register(UpgradeEnum::SHOVEL_SPEED, shovelSpeed);
    manager.Register(UpgradeEnum::DRILL_SPEED, drillSpeed);

    // The shovel plays at level 2, but that must not be written to the shared key, or the drill
    // would lose levels 3 and 4.
    shovelSpeed.InitUpgrade();
    EXPECT_EQ(shovelSpeed.m_currentLevel, 2); // held at its last row in play
    manager.SwitchToDrill();                  // before the drill's own line was read
    EXPECT_EQ(drillSpeed.m_currentLevel, 4);
    EXPECT_FLOAT_EQ(drillSpeed.value, 0.21f);
    EXPECT_EQ(engine::Prefs::GetInt("speed"), 4);

    drillSpeed.InitUpgrade();
    // Repeating the swap must not copy the shovel's held level 2 over the drill's 4.
    manager.SwitchToDrill(); // again, once everything was read
    EXPECT_EQ(drillSpeed.m_currentLevel, 4);
    EXPECT_EQ(engine::Prefs::GetInt("speed"), 4);
    EXPECT_EQ(game::RunStats::Current().upgradeLevels[static_cast<int>(UpgradeEnum::DRILL_SPEED)],
              4);
}

TEST_F(UpgradableTest, ASecondManagerRemovesItself) {
    auto& first = Make("first").AddComponent<game::UpgradableManager>();
    engine::GameObject& second = Make("second");
    second.AddComponent<game::UpgradableManager>();
    // A Ref turns false once its object is destroyed, so it can be tested after the frame where a
    // plain reference would dangle.
    const engine::Ref<engine::GameObject> secondRef(&second);
    Frames(1);
    EXPECT_EQ(game::UpgradableManager::Instance, &first);
    EXPECT_FALSE(secondRef);
}

} // namespace

namespace {

class CountingRow : public game::BuyableItemScript {
public:
    // Replaces the real filling of the row with a count, so the test needs no texts or prices.
    void InitBuyable() override { ++inits; }
    int inits = 0;
};

class PopupUpgradeTest : public economytest::EconomyFixture {};

TEST_F(PopupUpgradeTest, RowsFillOnTheFirstFrameAndTheSwapShowsTheDrillRows) {
    auto& popupObject = Make("popup");
    auto& popup = popupObject.AddComponent<game::PopupUpgrade>();
    CountingRow* rows[4];
    const char* names[4] = {"shovelRadius", "shovelSpeed", "drillRadius", "drillSpeed"};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& o = Make(names[i]);
        o.transform().SetParent(&popupObject.transform());
        rows[i] = &o.AddComponent<CountingRow>();
        popup.m_buyAbles.push_back(rows[i]);
    }
    // The drill rows start hidden but are in the popup's list, and the first frame must fill them
    // as well.
    rows[2]->gameObject().SetActive(false);
    rows[3]->gameObject().SetActive(false);
    popup.m_shovelRadius = rows[0];
    popup.m_shovelSpeed = rows[1];
    popup.m_drillRadius = rows[2];
    popup.m_drillSpeed = rows[3];
    Frames(1);
    for (CountingRow* row : rows) {
        EXPECT_EQ(row->inits, 1);
    }

    popup.SwitchToDrill();
    EXPECT_FALSE(rows[0]->gameObject().activeSelf());
    EXPECT_FALSE(rows[1]->gameObject().activeSelf());
    EXPECT_TRUE(rows[2]->gameObject().activeSelf());
    EXPECT_TRUE(rows[3]->gameObject().activeSelf());
    // One fill on the first frame and one from the swap; the shovel rows, now hidden, are not
    // filled again.
    EXPECT_EQ(rows[2]->inits, 2);
    EXPECT_EQ(rows[0]->inits, 1);
}

} // namespace
