// Selling the bag, the stock rows and the money offer.
#include "EconomyFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/BombAction.h"
#include "game/economy/ItemSell.h"
#include "game/economy/ItemStocking.h"
#include "game/economy/PopupMoney.h"
#include "game/economy/PopupSell.h"
#include "game/model/PrefData.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/ores/Inventory.h"
#include "game/ores/ItemDataSO.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {

using game::OreType;

// Drives the shop's popups and rows through their buttons and public calls, then compares the
// texts shown with the saved money and stock. For selling, the fixture links a bag, a price table
// and one row per ore type to a popup; Show() totals the bag and reveals the rows over time, and a
// sale pays the total and empties the bag. The stock row and the money offer are built inside
// their own tests, inactive until their fields are set, because they write their texts on
// activation.
class SellTest : public economytest::EconomyFixture {
protected:
    SellTest() {
        for (int t = 0; t < game::ORE_TYPE_COUNT; ++t) {
            // Every ore type gets an entry worth 0, so that each has something to point at in the
            // bag's table; the tests give a value only to the types they sell.
            items[t] = game::ItemDataSO{static_cast<OreType>(t), "ore_stone", 0};
        }
        items[1] = {OreType::COPPER, "ore_copper", 10};
        items[4] = {OreType::GOLD, "ore_gold", 25};
        bag = &Make("bag").AddComponent<game::Inventory>();
        bag->m_maxAmount = 100;
        for (auto& item : items) {
            // The bag keeps a pointer into the items array, so an entry replaced in place later is
            // seen without registering it again.
            bag->m_typeToSODict[item.m_type] = &item;
        }

        engine::GameObject& popupObject = Make("sell");
        popupObject.SetActive(false);
        sumObject = &Make("sum");
        emptyObject = &Make("empty");
        lineObject = &Make("line");
        engine::GameObject& button = Make("btnSell");
        // The popup wires its sell button when it wakes: everything is set before that.
        auto& popupRef = popupObject.AddComponent<game::PopupSell>();
        popup = &popupRef;
        popup->sum = sumObject;
        popup->empty = emptyObject;
        popup->line = lineObject;
        popup->btnSell = &button.AddComponent<engine::ui::Button>();
        popup->sumTxt = &Make("sumTxt").AddComponent<engine::ui::Text>();
        popup->m_displayInterval = 0.2f;
        for (int t = 0; t < game::ORE_TYPE_COUNT; ++t) {
            engine::GameObject& rowObject = Make("row" + std::to_string(t));
            rowObject.transform().SetParent(&popupObject.transform());
            auto& row = rowObject.AddComponent<game::ItemSell>();
            row.txtTotal = &Make("total").AddComponent<engine::ui::Text>();
            rowObject.SetActive(false);
            // Rows are pushed in ore-type order, which makes the index in itemSells equal to the
            // ore type; RowShown and the total checks rely on this.
            popup->itemSells.push_back(&row);
        }
    }
    bool RowShown(int t) const {
        // activeSelf is the row's own flag, so the answer does not depend on whether the parent
        // popup is active.
        return popup->itemSells[static_cast<std::size_t>(t)]->gameObject().activeSelf();
    }

    game::ItemDataSO items[game::ORE_TYPE_COUNT];
    game::Inventory* bag = nullptr;
    game::PopupSell* popup = nullptr;
    engine::GameObject* sumObject = nullptr;
    engine::GameObject* emptyObject = nullptr;
    engine::GameObject* lineObject = nullptr;
};

TEST_F(SellTest, TheBagSellsForCountTimesValueAndThePopupTurnsEmpty) {
    game::PrefData::SetUserMoney(0);
    bag->TakeItem(items[4], 2); // gold first...
    bag->TakeItem(items[1], 3); // ...then copper
    popup->Show();
    // Two gold at 25 and three copper at 10 make 50 + 30 = 80. The total is complete at once,
    // although gold's row has yet to appear.
    EXPECT_EQ(popup->sumTxt->text, "80$");
    EXPECT_TRUE(sumObject->activeSelf());
    EXPECT_FALSE(emptyObject->activeSelf());
    // Rows appear in ore-type order: copper (1) at once, gold (4) one interval later.
    EXPECT_TRUE(RowShown(1));
    EXPECT_FALSE(RowShown(4));
    // Just over one display interval of 0.2 s, enough for one more row but not two.
    Seconds(0.22);
    EXPECT_TRUE(RowShown(4));
    EXPECT_EQ(popup->itemSells[4]->txtTotal->text, "50$");

    popup->btnSell->Press();
    EXPECT_EQ(game::PrefData::UserMoney(), 80);
    EXPECT_TRUE(bag->m_inventoryDict.empty());
    // The saved ore counts must be cleared along with the bag in memory, or the sold ore would
    // still be on record.
    EXPECT_EQ(game::PrefData::GetUserOre(1), 0);
    EXPECT_EQ(game::PrefData::UserAmountOre(), 0);
    EXPECT_EQ(game::RunStats::Current().oresSold, 5);
    EXPECT_TRUE(popup->isShow);
    EXPECT_TRUE(emptyObject->activeSelf());
    EXPECT_FALSE(sumObject->activeSelf());
    EXPECT_FALSE(popup->btnSell->gameObject().activeSelf());
    EXPECT_FALSE(RowShown(1));
    EXPECT_FALSE(RowShown(4));

    // A second press of nothing (the button is hidden, but a stale click) sells nothing more.
    popup->Sell();
    EXPECT_EQ(game::PrefData::UserMoney(), 80);
}

// Count times value past the int range pays what money can hold, never a wrapped loss.
TEST_F(SellTest, ABagWorthMoreThanMoneyCanHoldPaysUpToTheLimit) {
    game::PrefData::SetUserMoney(1000);
    // The two counts add up to 2,100,000,000, which still fits in an int, so only the worth
    // overflows: gold alone comes to 50,000,000,000. The capacity is raised to let the bag take
    // them.
    bag->m_maxAmount = INT_MAX;
    bag->TakeItem(items[4], 2000000000);
    bag->TakeItem(items[1], 100000000);
    popup->Show();
    Seconds(0.22);
    EXPECT_EQ(popup->sumTxt->text, std::to_string(INT_MAX) + "$");
    EXPECT_EQ(popup->itemSells[4]->txtTotal->text, std::to_string(INT_MAX) + "$");
    popup->btnSell->Press();
    // The 1000 already held matters here: even a total capped at INT_MAX would overflow when added
    // to it, so the addition needs its own limit.
    EXPECT_EQ(game::PrefData::UserMoney(), INT_MAX);
    EXPECT_EQ(game::PrefData::UserAmountOre(), 0);
}

TEST_F(SellTest, ReopeningWhileRowsAppearStartsOverFromTheFirstRow) {
    bag->TakeItem(items[1], 1);
    bag->TakeItem(items[4], 1);
    // Diamond is given a value here to have a third row, still waiting when the popup is reopened.
    items[6] = {OreType::DIAMOND, "ore_diamond", 300};
    bag->TakeItem(items[6], 1);
    popup->Show();
    Seconds(0.22);
    EXPECT_TRUE(RowShown(4));
    EXPECT_FALSE(RowShown(6));
    // The second Show() comes 0.22 s into the first reveal. It must hide gold's row again and drop
    // the old timing.
    popup->Show();
    EXPECT_TRUE(RowShown(1));
    EXPECT_FALSE(RowShown(4));
    Seconds(0.22);
    EXPECT_TRUE(RowShown(4));
    // A first reveal left running would bring diamond in at about 0.4 s, before this check at 0.44
    // s; the restarted one reaches it two intervals after reopening.
    EXPECT_FALSE(RowShown(6));
    Seconds(0.22);
    EXPECT_TRUE(RowShown(6));
    // The total counts each ore once despite the two openings: 10 + 25 + 300.
    EXPECT_EQ(popup->sumTxt->text, "335$");
}

TEST_F(SellTest, AnEmptyBagShowsTheEmptyStateWithoutASellButton) {
    popup->Show();
    EXPECT_TRUE(emptyObject->activeSelf());
    EXPECT_FALSE(sumObject->activeSelf());
    EXPECT_FALSE(lineObject->activeSelf());
    EXPECT_FALSE(popup->btnSell->gameObject().activeSelf());
}

class StockTest : public economytest::EconomyFixture {};

TEST_F(StockTest, DynamiteBoughtWithExactlyItsPriceLeavesNoMoney) {
    // The action only tells the row which stock it sells. It is not fired here, so it needs no
    // pooler or pool.
    auto& bomb = Make("view").AddComponent<game::BombAction>();
    engine::GameObject& buy = Make("buy");
    auto& buyButton = buy.AddComponent<engine::ui::Button>();
    // The row wires its buy button when it wakes: it is set up inactive.
    engine::GameObject& rowObject2 = Make("row");
    rowObject2.SetActive(false);
    auto& stock = rowObject2.AddComponent<game::ItemStocking>();
    stock.btnBuy = &buyButton;
    stock.m_currentPrice = 60;
    stock.m_specialItem = &bomb;
    stock.m_priceTxt = &Make("price").AddComponent<engine::ui::Text>();
    stock.m_AmountTxt = &Make("count").AddComponent<engine::ui::Text>();
    rowObject2.SetActive(true);
    EXPECT_EQ(stock.m_priceTxt->text, "60$");
    EXPECT_EQ(stock.m_AmountTxt->text, "0");

    game::PrefData::SetUserMoney(60);
    buyButton.Press();
    // Money equal to the price is enough, so the purchase check has to accept 60 against 60.
    EXPECT_EQ(game::PrefData::UserMoney(), 0);
    EXPECT_EQ(game::PrefData::UserDynamite(), 1);
    EXPECT_EQ(stock.m_AmountTxt->text, "1");

    buyButton.Press(); // refused: nothing changes
    EXPECT_EQ(game::PrefData::UserMoney(), 0);
    EXPECT_EQ(game::PrefData::UserDynamite(), 1);
}

TEST_F(StockTest, AFailedMoneyVideoGrantsNothingAndTheOfferStaysOpen) {
    Make("ads").AddComponent<game::AdsAdapter>();
    engine::GameObject& o = Make("money");
    o.SetActive(false);
    auto& offer = o.AddComponent<game::PopupMoney>();
    offer.m_amount = 150;
    offer.m_amountText = &Make("amount").AddComponent<engine::ui::Text>();
    o.SetActive(true);
    EXPECT_EQ(offer.m_amountText->text, "150 $");
    game::PrefData::SetUserMoney(0);
    offer.Show();
    // Asks for the reward by way of a video. As the video fails, neither the money nor the open
    // offer may change.
    offer.AdsReward_FillMoney();
    EXPECT_EQ(game::PrefData::UserMoney(), 0);
    EXPECT_TRUE(offer.isShow);

    // The grant itself, called directly: it pays m_amount and closes the offer.
    offer.FillMoney();
    EXPECT_EQ(game::PrefData::UserMoney(), 150);
    EXPECT_FALSE(offer.isShow);
}

} // namespace
