// The power-up wheel: its cards from the ratios, their layout and drawing order, a paid
// spin, and the stop on the front card with the offer.
#include "game/digging/ToolSpinner.h"

#include "SceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/IPowerupPopup.h"
#include "game/digging/ToolContainer.h"
#include "game/model/PrefData.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"

#include <cmath>
#include <vector>

namespace diggingtest {
namespace {

using engine::ui::RectTransform;

// Checks the wheel from its settings to the offer it makes. The popup here records what it is
// given, the fixture connects it to a DigToolManager, and Wheel builds a spinner from three
// power-ups in the ratio 1 : 2 : 4. The tests then read the spinner's own fields and the order of
// its child transforms, since a later child is drawn over an earlier one. Wheel steps one frame
// before it returns, so the cards are there to read.
class OfferPopup : public game::IPowerupPopup {
public:
    void Show() override { ++shown; }
    void SetAppearance(const game::ShovelIncreaseStatSO& stat, bool withAds) override {
        // Keeps the address, so a test can tell which asset was offered and not merely one with
        // equal values.
        offered = &stat;
        ads = withAds;
    }
    void SetInfo(const game::StatDict&, const game::StatDict&) override {}
    int shown = 0;
    const game::ShovelIncreaseStatSO* offered = nullptr;
    // Starts as true, so the later check for false also proves that SetAppearance was called.
    bool ads = true;
};

class ToolSpinnerTest : public SceneFixture {
protected:
    ToolSpinnerTest() {
        // Pure red, green and blue, so one colour channel is enough to tell which power-up tinted
        // a card.
        a.m_color = {1.0f, 0.0f, 0.0f, 1.0f};
        b.m_color = {0.0f, 1.0f, 0.0f, 1.0f};
        c.m_color = {0.0f, 0.0f, 1.0f, 1.0f};
        engine::GameObject& managerObject = scene->CreateObject("DigToolManager");
        manager = &managerObject.AddComponent<game::DigToolManager>();
        manager->m_powerupPopup = &offer;
        engine::GameObject& priceObject = scene->CreateObject("Price");
        price = &priceObject.AddComponent<engine::ui::Text>();
    }

    // Builds a wheel with a price of 150 and cards 150 wide on a radius of 260. The defaults put
    // the front card at height 0, and a test can pass startingY to lift the whole wheel.
    game::ToolSpinner& Wheel(float startingY = 0.0f) {
        game::ToolSpinnerSettings s;
        s.spinPrice = 150;
        s.spinForce = 450.0f;
        s.spinDrag = 0.9f;
        s.radius = 260.0f;
        s.startingY = startingY;
        s.shovelRatio = {{&a, 1}, {&b, 2}, {&c, 4}};
        s.priceText = price;
        // A fixed seed makes the spin come out the same on each run.
        s.seed = 7;
        s.cardTemplate = {"Card", [](engine::GameObject& o) {
                              o.AddComponent<RectTransform>(engine::ui::RectSettings::At(
                                  engine::ui::Anchor::CENTER, {0.0f, 0.0f}, {150.0f, 190.0f}));
                              auto& card = o.AddComponent<game::ToolContainer>();
                              // The template has to hand the card its background image, because
                              // the tint is checked through m_bgImage.
                              card.m_bgImage = &o.AddComponent<engine::ui::Image>();
                          }};
        engine::GameObject& wheel = scene->CreateObject("Wheel");
        auto& spinner = wheel.AddComponent<game::ToolSpinner>(std::move(s));
        Steps(1);
        return spinner;
    }

    static const game::ShovelIncreaseStatSO* AssetOf(const RectTransform* card) {
        return card->gameObject().GetComponent<game::ToolContainer>()->m_statSO;
    }

    // A HUD that can take money, holding `money`.
    game::PanelGP& Hud(int money) {
        // The money is set before the panel exists and before the step, so the HUD starts with
        // this amount.
        game::PrefData::SetUserMoney(money);
        engine::GameObject& root = scene->CreateObject("UI");
        engine::GameObject& panelObject = scene->CreateObject("PanelGP", &root.transform());
        auto& panel = panelObject.AddComponent<game::PanelGP>();
        // The panel is reached through the UIManager, so both are needed before a spin can be
        // charged.
        root.AddComponent<game::UIManager>().panelGameplay = &panel;
        Steps(1);
        return panel;
    }

    // The wheel is given pointers to these three, and the tests compare those addresses to name a
    // card's power-up.
    game::ShovelIncreaseStatSO a, b, c;
    OfferPopup offer;
    game::DigToolManager* manager = nullptr;
    engine::ui::Text* price = nullptr;
};

TEST_F(ToolSpinnerTest, RatiosOneTwoFourMakeSevenCardsFiftyOneDegreesApart) {
    game::ToolSpinner& wheel = Wheel();
    ASSERT_EQ(wheel.m_spinList.size(), 7u);
    // 360 / 7 is 51.43, and the fraction is dropped. Seven gaps therefore cover 357 degrees: the
    // last card stands at 306, which leaves 54 degrees to the first one instead of 51.
    EXPECT_FLOAT_EQ(wheel.m_angleGap, 51.0f); // 360 / 7 in whole degrees
    // Half of the template's card width of 150.
    EXPECT_FLOAT_EQ(wheel.m_width, 75.0f);
    // Cards follow the order of the ratio list, each power-up repeated as often as its ratio says:
    // one a, two b, four c.
    const game::ShovelIncreaseStatSO* expected[] = {&a, &b, &b, &c, &c, &c, &c};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(AssetOf(wheel.m_spinList[i]), expected[i]) << i;
        EXPECT_EQ(wheel.m_spinList[i]->transform().parent(), &wheel.transform());
    }
    // Card 3 is the first c, whose colour is pure blue. With a or b on it the blue channel would
    // be 0.
    const auto* bg =
        wheel.m_spinList[3]->gameObject().GetComponent<game::ToolContainer>()->m_bgImage;
    EXPECT_FLOAT_EQ(bg->color.b, 1.0f); // tinted with its power-up's colour
    EXPECT_EQ(price->text, "150 $");
}

TEST_F(ToolSpinnerTest, CardsStandRoundTheWheelFrontLargestAndBackRaised) {
    game::ToolSpinner& wheel = Wheel(20.0f);
    struct Case {
        int card;
        float x, y, scale;
    };
    // Card i at 51 i degrees: x = sin x 260, a = cos / 2 + 1/2, y = (1 - a) 100 + 20.
    const auto expect = [](int i) {
        // Card 3 as an example: 153 degrees has a cosine of -0.891, so k is 0.054. That gives x =
        // 118.0, y = 94.6 + 20 = 114.6 and a scale of 0.338, a small raised card at the back.
        const float t = 51.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
        const float k = std::cos(t) * 0.5f + 0.5f;
        return Case{i, std::sin(t) * 260.0f, (1.0f - k) * 100.0f + 20.0f, 0.3f + 0.7f * k};
    };
    for (int i : {0, 1, 3, 4, 6}) {
        const Case e = expect(i);
        const RectTransform& card = *wheel.m_spinList[static_cast<std::size_t>(i)];
        EXPECT_NEAR(card.anchoredPosition.x, e.x, 0.01f) << i;
        EXPECT_NEAR(card.anchoredPosition.y, e.y, 0.01f) << i;
        EXPECT_NEAR(card.transform().localScale().x, e.scale, 1e-4f) << i;
    }
    EXPECT_NEAR(wheel.m_spinList[0]->anchoredPosition.y, 20.0f, 1e-4f);

    // Drawing order: the cards nearest the front come after those at the back.
    const auto& order = wheel.transform().children();
    // Gives a card's index among the wheel's children. A higher index is drawn later and so lies
    // on top.
    const auto position = [&](int card) {
        return std::find(order.begin(), order.end(),
                         &wheel.m_spinList[static_cast<std::size_t>(card)]->transform()) -
               order.begin();
    };
    // The closeness k is 0.81 at 51 degrees and 0.05 at 153. For the pair below it is 0.79 at 306
    // and 0.04 at 204.
    EXPECT_GT(position(1), position(3)); // 51 degrees drawn over 153
    EXPECT_GT(position(6), position(4)); // 306 over 204
}

TEST_F(ToolSpinnerTest, ASpinStopsOnTheFrontCardAndOffersItsPowerup) {
    game::ToolSpinner& wheel = Wheel();
    // There is no HUD in this scene, so this test covers the motion and the offer, while payment
    // is tested below through Spin.
    wheel.TrySpin();
    EXPECT_TRUE(wheel.m_isSpinning);
    int frames = 0;
    // The limit of 2000 frames turns a wheel that never slows down into a failed assertion instead
    // of an endless loop.
    while (wheel.m_isSpinning && frames < 2000) {
        Steps(1);
        ++frames;
    }
    ASSERT_FALSE(wheel.m_isSpinning) << "the wheel never stopped";
    EXPECT_GT(frames, 60); // it spun for a while first
    ASSERT_NE(wheel.m_selectedStatSO, nullptr);
    EXPECT_LE(std::abs(wheel.m_currentRotateSpeed), game::ToolSpinner::STOP_SPEED);

    // The card drawn in front won and was brought to the front.
    engine::Transform* front = wheel.transform().children().back();
    const auto* winner = front->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(AssetOf(winner), wheel.m_selectedStatSO);
    // An x of 0 and a scale of 0.3 + 0.7 = 1 are the values for an angle of 0, so the wheel has to
    // settle exactly on a card and not between two.
    EXPECT_NEAR(winner->anchoredPosition.x, 0.0f, 0.01f);
    EXPECT_NEAR(front->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(offer.shown, 1);
    EXPECT_EQ(offer.offered, wheel.m_selectedStatSO);
    EXPECT_FALSE(offer.ads);
    EXPECT_EQ(manager->m_shovelStat, wheel.m_selectedStatSO);
}

TEST_F(ToolSpinnerTest, ASpinCostsItsPriceAndOneThePlayerCannotPayLeavesTheWheelStill) {
    game::ToolSpinner& wheel = Wheel();
    // 100 is less than the price of 150, so the spin must change neither the speed nor the money.
    Hud(100);
    wheel.Spin();
    EXPECT_FALSE(wheel.m_isSpinning);
    EXPECT_FLOAT_EQ(wheel.m_currentRotateSpeed, 0.0f);
    EXPECT_EQ(game::PrefData::UserMoney(), 100);

    game::PrefData::SetUserMoney(400);
    wheel.Spin();
    EXPECT_TRUE(wheel.m_isSpinning);
    // 400 - 150 = 250.
    EXPECT_EQ(game::PrefData::UserMoney(), 250);
    // The start speed is checked as a range round the spinForce of 450, and by its absolute value,
    // so a spin in either direction passes.
    EXPECT_GE(std::abs(wheel.m_currentRotateSpeed), 350.0f);
    EXPECT_LE(std::abs(wheel.m_currentRotateSpeed), 600.0f);
    wheel.Spin(); // a spin is running: no second charge
    EXPECT_EQ(game::PrefData::UserMoney(), 250);
}

} // namespace
} // namespace diggingtest
