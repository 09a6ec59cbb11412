// The power-up offer and the wheel in the tool shop, as the game scene's builder makes them
// from the shipped data: rows before and after with the small changes hidden, the advert
// label for a found power-up, the video before the power-up, and a paid spin that ends in
// the offer of the card it stopped on.
#include "game/finds/PopupPowerup.h"

#include "FindsFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/DiggingTuning.h"
#include "game/digging/PowerupLibrary.h"
#include "game/digging/ShovelScript.h"
#include "game/digging/ToolContainer.h"
#include "game/digging/ToolSpinner.h"
#include "game/economy/EconomyText.h"
#include "game/economy/PopupToolShop.h"
#include "game/finds/FindsBuilder.h"
#include "game/finds/FindsLibrary.h"
#include "game/finds/ItemPowerup.h"
#include "game/finds/RareFindsData.h"
#include "game/model/Belongings.h"
#include "game/model/PrefData.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/ui/ButtonEffectLogic.h"

#include <map>

namespace findstest {
namespace {

using game::StatEnum;

class PopupPowerupTest : public FindsFixture {
protected:
    PopupPowerupTest() {
        auto tuning = game::LoadDiggingTuning(SourceRoot() / "data/tuning/digging.json");
        EXPECT_TRUE(tuning.tuning.has_value()) << tuning.error;
        digging = tuning.tuning.value_or(game::DiggingTuning{});
        std::vector<std::string> names;
        for (const auto& p : digging.powerups) {
            names.push_back(p.name);
        }
        std::string error;
        auto loaded = game::RareFindsData::Load(SourceRoot() / "data", names, error);
        EXPECT_TRUE(loaded.has_value()) << error;
        data = std::move(loaded).value_or(game::RareFindsData{});

        game::RareMapDataSO none;
        StartScene(none);
        engine::Scene& s = *made.scene;
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Hud", {});
        engine::GameObject& toolsObject = s.CreateObject("DigToolManager");
        library = &toolsObject.AddComponent<game::PowerupLibrary>(digging);
        shovel = &s.CreateObject("Shovel").AddComponent<game::ShovelScript>();
        shovel->m_size = 1.0f;
        shovel->m_digAnimationSpeed = 1.0f;
        shovel->m_energyConsumption = 1.0f;
        shovel->m_digRange = 3.5f;
        tools = &toolsObject.AddComponent<game::DigToolManager>();
        tools->m_shovel = shovel;
        tools->m_currentTool = shovel;
        // As the economy builds it: hidden first, so it wakes at its first opening with the
        // wheel's button already handed to it.
        game::PopupFrame shopFrame = game::CreatePopupFrame(canvas.transform(), "PopupToolShop");
        shopFrame.root.SetActive(false);
        shop = &shopFrame.root.AddComponent<game::PopupToolShop>(shopFrame.Parts());
        s.CreateObject("Ads").AddComponent<game::AdsAdapter>();

        parts = game::FindsBuilder::Build(s, data,
                                          {.hudRoot = &canvas.transform(),
                                           .tools = tools,
                                           .toolShop = shop,
                                           .wheel = digging.wheel});
        Steps(1);
    }

    // Row i of the offer as "before>after", or "hidden".
    [[nodiscard]] std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (const game::ItemPowerup* row : parts.popupPowerup->m_itemPowerups) {
            out.push_back(row->gameObject().activeSelf()
                              ? row->m_beforeText->text + ">" + row->m_afterText->text
                              : "hidden");
        }
        return out;
    }
    [[nodiscard]] const game::ShovelIncreaseStatSO* Asset(const char* name) const {
        for (const auto& a : library->m_assets) {
            if (a->m_name == name) {
                return a.get();
            }
        }
        return nullptr;
    }

    game::DiggingTuning digging;
    game::RareFindsData data;
    game::PowerupLibrary* library = nullptr;
    game::ShovelScript* shovel = nullptr;
    game::DigToolManager* tools = nullptr;
    game::PopupToolShop* shop = nullptr;
    game::FindsParts parts;
};

TEST_F(PopupPowerupTest, AFoundPowerupShowsItsChangedStatsWithTheAdvertAndHidesTinyChanges) {
    ASSERT_NE(parts.popupPowerup, nullptr);
    ASSERT_EQ(tools->m_powerupPopup, parts.popupPowerup);
    game::ShovelIncreaseStatSO tiny;
    tiny.m_name = "powerup_quick_swing";
    tiny.m_color = {0.2f, 0.6f, 0.9f, 1.0f};
    tiny.m_statIncreaseDict = {
        {StatEnum::SIZE, 0.6f}, {StatEnum::SPEED, 0.005f}, {StatEnum::ENERGY, -0.3f}};
    tools->OpenPowerupMenu(&tiny, true);
    Steps(1);
    game::PopupPowerup& popup = *parts.popupPowerup;
    EXPECT_TRUE(popup.isShow);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1>1.6", "hidden", "1>0.7", "hidden"}));
    EXPECT_EQ(popup.m_shovelNameTxt->text, "Quick Swing");
    EXPECT_EQ(popup.m_displayImage->color, tiny.m_color);
    EXPECT_TRUE(popup.m_takeAds->gameObject().activeSelf());
    EXPECT_TRUE(popup.m_adsSprite->activeSelf());

    // A change of exactly the threshold shows; the same offer without the advert hides it.
    tiny.m_statIncreaseDict[StatEnum::SPEED] = -0.01f;
    tools->OpenPowerupMenu(&tiny, false);
    EXPECT_EQ(Rows()[1], "1>0.99");
    EXPECT_FALSE(popup.m_takeAds->gameObject().activeSelf());
    EXPECT_FALSE(popup.m_adsSprite->activeSelf());
}

TEST_F(PopupPowerupTest, AcceptingGoesThroughTheVideoAndOnlyItsRewardStartsThePowerup) {
    tools->OpenPowerupMenu(Asset("powerup_wide_blade"), true);
    Steps(1);
    game::PopupPowerup& popup = *parts.popupPowerup;
    // No network has an advert: nothing is granted and the offer stays.
    popup.m_acceptBtn->Press();
    Steps(2);
    EXPECT_TRUE(popup.isShow);
    EXPECT_FALSE(tools->isPowerupRunning());
    EXPECT_EQ(game::RunStats::Current().powerupsStarted, 0);

    popup.PowerUp(); // what the granted reward runs
    EXPECT_TRUE(tools->isPowerupRunning());
    EXPECT_FLOAT_EQ(shovel->Bonus(StatEnum::SIZE), 0.6f);
    EXPECT_EQ(game::RunStats::Current().powerupsStarted, 1);
    EXPECT_FALSE(popup.isShow);
}

TEST_F(PopupPowerupTest, TheToolShopWheelIsMadeFromTheFirstShovelBandAndItsSpinOpensTheOffer) {
    ASSERT_NE(parts.wheel, nullptr);
    EXPECT_EQ(shop->m_spinner, parts.wheel);
    game::PrefData::SetUserMoney(1000);
    shop->Show();
    Steps(20); // the opening fade, after which the buttons take touches
    game::ToolSpinner& wheel = *parts.wheel;
    // Ratios 1, 2 and 4 in the first band: seven cards, 51 degrees apart, each card's name
    // written on it.
    ASSERT_EQ(wheel.m_spinList.size(), 7u);
    EXPECT_FLOAT_EQ(wheel.m_angleGap, 51.0f);
    std::map<std::string, int> cards;
    for (const auto* card : wheel.m_spinList) {
        cards[card->gameObject().GetComponent<game::ToolContainer>()->m_statSO->m_name]++;
    }
    EXPECT_EQ(cards, (std::map<std::string, int>{{"powerup_wide_blade", 1},
                                                 {"powerup_quick_swing", 2},
                                                 {"powerup_long_reach", 4}}));
    EXPECT_EQ(wheel.m_priceTxt->text, std::to_string(digging.wheel.price) + " $");

    parts.spinButton->Press();
    EXPECT_EQ(game::PrefData::UserMoney(), 1000 - digging.wheel.price);
    EXPECT_TRUE(wheel.m_isSpinning);
    parts.spinButton->Press(); // while it spins: nothing, and no second charge
    EXPECT_EQ(game::PrefData::UserMoney(), 1000 - digging.wheel.price);
    for (int i = 0; i < 50 * 20 && wheel.m_isSpinning; ++i) {
        Steps(1);
    }
    ASSERT_FALSE(wheel.m_isSpinning);
    const game::ShovelIncreaseStatSO* won = wheel.m_selectedStatSO;
    ASSERT_NE(won, nullptr);
    game::PopupPowerup& popup = *parts.popupPowerup;
    EXPECT_TRUE(popup.isShow);
    EXPECT_EQ(tools->m_shovelStat, won);
    EXPECT_EQ(popup.m_shovelNameTxt->text, engine::Locale::Translate(won->m_name));
    EXPECT_FALSE(popup.m_takeAds->gameObject().activeSelf()) << "a won power-up has no advert";
    // Before and after are the shovel's own values and those plus the winner's bonuses.
    const game::StatDict base = shovel->GetOriginalStatDict();
    const auto rows = Rows();
    for (StatEnum stat : game::ALL_STATS) {
        const auto i = static_cast<std::size_t>(stat);
        const auto bonus = won->m_statIncreaseDict.find(stat);
        if (bonus == won->m_statIncreaseDict.end()) {
            EXPECT_EQ(rows[i], "hidden") << game::StatName(stat);
        } else {
            EXPECT_EQ(rows[i], game::FormatDecimal(base.at(stat)) + ">" +
                                   game::FormatDecimal(base.at(stat) + bonus->second))
                << game::StatName(stat);
        }
    }
}

TEST_F(PopupPowerupTest, ASpinThePlayerCannotPayLeavesTheWheelStill) {
    game::PrefData::SetUserMoney(digging.wheel.price - 1);
    shop->Show();
    Steps(20);
    parts.spinButton->Press();
    Steps(10);
    EXPECT_FALSE(parts.wheel->m_isSpinning);
    EXPECT_FLOAT_EQ(parts.wheel->m_currentAngl, 0.0f);
    EXPECT_EQ(game::PrefData::UserMoney(), digging.wheel.price - 1);
    EXPECT_FALSE(parts.popupPowerup->isShow);
}

} // namespace
} // namespace findstest
