// Purchases report themselves to analytics under the names the dashboards are keyed on.
#include "EconomyFixture.h"
#include "engine/services/IAnalytics.h"
#include "engine/services/Services.h"
#include "game/economy/BagUpgradable.h"
#include "game/economy/BombAction.h"
#include "game/economy/ItemStocking.h"
#include "game/economy/ItemUpFill.h"
#include "game/economy/ItemUpgrade.h"
#include "game/economy/UpgradableManager.h"
#include "game/model/PrefData.h"
#include "game/ores/Inventory.h"
#include "game/player/EnergyScript.h"
#include "support/AnalyticsReady.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Puts a recorder in place of the analytics service and buys three kinds of item, so the events
// can be compared as plain text. The fixture installs the recorder before the test makes its
// objects. The money is chosen so that three purchases use it up exactly and two more must be
// refused without leaving an event.
class RecordingAnalytics final : public engine::IAnalytics {
public:
    void LogEvent(std::string_view sink, std::string_view eventName,
                  std::span<const engine::AnalyticsParam> params) override {
        // The views are copied into an owned string, since their text need not outlive the call.
        // An entry reads sink:event/count, so the number at the end is how many parameters came
        // along and not their values.
        events.push_back(std::string(sink) + ":" + std::string(eventName) + "/" +
                         std::to_string(params.size()));
    }
    std::vector<std::string> events;
};

class AnalyticsTest : public economytest::EconomyFixture {
protected:
    // The members are already constructed when this body runs, so the recorder exists before its
    // address is installed.
    AnalyticsTest() { engine::Services::InstallAnalytics(&analytics); }
    engine::Services::Scope servicesScope;
    RecordingAnalytics analytics;
    testsupport::AnalyticsReady analyticsReady;
};

TEST_F(AnalyticsTest, EachPurchaseLogsItsEventAndARefusedOneLogsNothing) {
    Make("bag").AddComponent<game::Inventory>();
    auto& manager = Make("upgrades").AddComponent<game::UpgradableManager>();
    auto& bagUpgrade = Make("bagUpgrade").AddComponent<game::BagUpgradable>();
    // Two levels, priced 10 and 1000: the first can be paid from the money below and the second
    // cannot.
    bagUpgrade.m_levelInfos = {{10, 15}, {1000, 20}};
    manager.Register(game::UpgradeEnum::INVENTORY, bagUpgrade);
    auto& row = Make("row").AddComponent<game::ItemUpgrade>();
    row.m_upgradeEnum = game::UpgradeEnum::INVENTORY;
    auto& bomb = Make("view").AddComponent<game::BombAction>();
    auto& stock = Make("stock").AddComponent<game::ItemStocking>();
    stock.m_currentPrice = 20;
    stock.m_specialItem = &bomb;
    auto& battery = Make("battery").AddComponent<game::EnergyScript>();
    battery.m_currentValue = 50.0f;
    auto& refill = Make("refill").AddComponent<game::ItemUpFill>();
    refill.m_chargeScript = &battery;
    refill.m_chargeScale = 0.2f;
    // One frame passes before the prices are worked out, so the new components have started by
    // then.
    Frames(1);
    row.InitBuyable();
    refill.CalculatePrice();

    // 40 is exactly 10 + 20 + 10, so the last two purchases meet an empty purse.
    game::PrefData::SetUserMoney(40);
    row.BuyAction();    // 10: bought
    stock.BuyAction();  // 20: bought
    refill.BuyAction(); // floor(0.2 x 50) = 10: bought
    row.BuyAction();    // 1000: refused
    stock.BuyAction();  // 20: refused
    EXPECT_EQ(game::PrefData::UserMoney(), 0);
    const std::vector<std::string> expected{
        "firebase:player_upgrade_inventory/0",
        "firebase:player_buy_item_dynamite/0",
        "firebase:player_buy_item_battery/0",
    };
    // Comparing the whole list also checks the order and that the refused purchases added nothing.
    EXPECT_EQ(analytics.events, expected);
}

} // namespace
