// The cheat popup as the developer uses it, built by its builder over the real HUD: money
// through SetupMoney with the two fixed messages, the layer toggles, the super drill and the
// rapid-fire dynamite.
#include "game/cheats/PopupCheat.h"

#include "ShellFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/cheats/CheatBuilder.h"
#include "game/cheats/MoneyDebuggerScript.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/DrillScript.h"
#include "game/economy/BombAction.h"
#include "game/model/PrefData.h"
#include "game/model/RunStats.h"
#include "game/ores/Inventory.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/PanelGP.h"
#include "game/ui/TypeNoti.h"
#include "game/ui/UIManager.h"
#include "game/util/ObjectPool.h"
#include "game/util/Pool.h"

#include <gtest/gtest.h>
#include <memory>

namespace gameuitest {
namespace {

// Presses the cheat popup's buttons by invoking their click events and reads the effects from the
// saved money and dynamite, the HUD's notices, the layers' alphas, the drill's bonuses and the
// run's statistics. The constructor first makes the manager, bomb, tools and five layers, because
// the popup's builder is given pointers to them; it then builds and shows the popup. Effects that
// take time are followed by running the simulation for a number of seconds.
class PopupCheatTest : public ShellFixture {
protected:
    PopupCheatTest() {
        game::RunStats::Reset();
        // The money figures in the tests count from this 50. Dynamite starts at 0, so the stock
        // after a super dynamite press is exactly what that press gave.
        game::PrefData::SetUserMoney(50);
        game::PrefData::SetUserDynamite(0);
        scene->CreateObject("Bag").AddComponent<game::Inventory>().m_maxAmount = 10;
        hud = std::make_unique<game::HudParts>(game::BuildHud(root()));
        manager = &scene->CreateObject("UIManager").AddComponent<game::UIManager>();
        manager->panelGameplay = &hud->panel;
        manager->notifies = hud->notices.objects;
        manager->txtNotifies = hud->notices.labels;

        auto& pooler = scene->CreateObject("Pooler").AddComponent<game::ObjectPool>();
        // The stick's build function does nothing, so thrown sticks are bare objects and the tests
        // follow the stock and the throw count, not explosions.
        sticks = game::Pool(engine::Prefab{"stick", [](engine::GameObject&) {}}, 4);
        pooler.pools = {&sticks};
        bomb = &scene->CreateObject("Bomb").AddComponent<game::BombAction>();
        bomb->m_pooler = &pooler;
        bomb->m_bombPool = &sticks;
        tools = &scene->CreateObject("Tools").AddComponent<game::DigToolManager>();
        drill = &scene->CreateObject("Drill").AddComponent<game::DrillScript>();
        tools->m_drill = drill;

        // Iterates by reference to the pointer so that the new layers are stored in the array
        // itself.
        for (engine::ui::CanvasGroup*& group : groups) {
            group = &engine::ui::CreateElement(root(), "Layer", engine::ui::RectSettings::Stretch())
                         .AddComponent<engine::ui::CanvasGroup>();
        }
        game::CheatBuild build;
        build.uiManager = manager;
        build.tools = tools;
        build.bomb = bomb;
        build.layers = {groups[0], groups[1], groups[2], groups[3], groups[4]};
        parts = std::make_unique<game::CheatParts>(game::BuildCheatPopup(root(), build));
        Frame();
        popup().Show();
        Run(0.3);
    }

    game::PopupCheat& popup() { return parts->popup; }
    void AddCoin(const char* text) {
        popup().inputCoin->SetText(text);
        popup().btnAddCoin->onClick.Invoke();
    }
    // The text and colour of the newest notice.
    [[nodiscard]] engine::ui::Text& LastNotice() const {
        // notifyIndex is the slot the next notice will take, so the newest is one before it,
        // wrapping round. With three slots and index 0 this gives (0 + 3 - 1) % 3 = 2; adding the
        // slot count first keeps the value from going below zero.
        const std::size_t slots = hud->notices.labels.size();
        const auto last = static_cast<std::size_t>(manager->notifyIndex() + slots - 1) % slots;
        return *hud->notices.labels[last];
    }

    std::unique_ptr<game::HudParts> hud;
    game::UIManager* manager = nullptr;
    game::Pool sticks;
    game::BombAction* bomb = nullptr;
    game::DigToolManager* tools = nullptr;
    game::DrillScript* drill = nullptr;
    std::array<engine::ui::CanvasGroup*, 5> groups{}; // cv1, cv2, cv3, shovel, notices
    std::unique_ptr<game::CheatParts> parts;
};

TEST_F(PopupCheatTest, AddCoinGoesThroughSetupMoneyAndSaysWhatWasWrongWithTheText) {
    const engine::Color red = *game::TypeNotiColor(game::TypeNoti::ERROR);
    struct Case {
        const char* text;
        int moneyAfter;
        std::string notice;
        bool noticeRed;
    };
    // The rows depend on their order because the purse carries over: three refusals leave 50, "
    // 500 " makes 550, -600 is more than the purse holds and changes nothing, and -100 leaves 450.
    const Case cases[] = {
        {"", 50, std::string(game::PopupCheat::EMPTY_COIN), true},
        {"lots", 50, std::string(game::PopupCheat::BAD_COIN), true},
        {"12.5", 50, std::string(game::PopupCheat::BAD_COIN), true},
        {" 500 ", 550, "+500$", false},
        {"-600", 550, engine::Locale::Translate("Not enough money"), true},
        {"-100", 450, "", false}, // a spend the purse covers: no notice of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        Run(2.1); // every notice slot free again
        // A silent case can only be told by the index standing still, since the labels keep the
        // text of earlier notices.
        const int shownBefore = manager->notifyIndex();
        AddCoin(c.text);
        EXPECT_EQ(game::PrefData::UserMoney(), c.moneyAfter);
        if (c.notice.empty()) {
            EXPECT_EQ(manager->notifyIndex(), shownBefore);
            continue;
        }
        EXPECT_EQ(LastNotice().text, c.notice);
        // Compares two truth values, so a success notice shown in red fails just as an error in
        // another colour does.
        EXPECT_EQ(LastNotice().color == red, c.noticeRed);
    }
}

TEST_F(PopupCheatTest, TheMoneyFieldAddsAWholeNumberAndIgnoresAnythingElse) {
    game::MoneyDebuggerScript& money = parts->money;
    money.m_inputField->SetText("abc");
    // This field has its own button, found on the same object as the script, and does not go
    // through the popup's coin button.
    money.gameObject().GetComponent<game::ButtonEffectLogic>()->onClick.Invoke();
    EXPECT_EQ(game::PrefData::UserMoney(), 50);
    money.m_inputField->SetText("250");
    money.gameObject().GetComponent<game::ButtonEffectLogic>()->onClick.Invoke();
    EXPECT_EQ(game::PrefData::UserMoney(), 300);
}

TEST_F(PopupCheatTest, TheLayerTogglesFadeTheirLayersAndTwiceRestoresThem) {
    // The first two layers start out different on purpose. If each layer flipped its own alpha,
    // the second would rise to 1 on the first press; following the first layer sends them all to
    // 0.
    groups[0]->alpha = 1.0f;
    groups[1]->alpha = 0.0f; // the toggles follow the first layer of their set
    popup().m_ui2->onClick.Invoke();
    for (engine::ui::CanvasGroup* g : groups) {
        EXPECT_FLOAT_EQ(g->alpha, 0.0f);
    }
    popup().m_ui2->onClick.Invoke();
    for (engine::ui::CanvasGroup* g : groups) {
        EXPECT_FLOAT_EQ(g->alpha, 1.0f) << "all back to m_cv1's";
    }
    // This set begins at groups[1], which stands at 1 by now, so groups 1 to 3 fade to 0 while the
    // first and last layers are left alone.
    popup().m_ui1->onClick.Invoke();
    EXPECT_FLOAT_EQ(groups[0]->alpha, 1.0f) << "m_cv1 stays";
    EXPECT_FLOAT_EQ(groups[1]->alpha, 0.0f);
    EXPECT_FLOAT_EQ(groups[2]->alpha, 0.0f);
    EXPECT_FLOAT_EQ(groups[3]->alpha, 0.0f);
    EXPECT_FLOAT_EQ(groups[4]->alpha, 1.0f) << "the notices stay";
}

TEST_F(PopupCheatTest, TheSuperDrillGivesTheDrillItsBonusesAndTakesThemBack) {
    popup().m_superDrill->onClick.Invoke();
    EXPECT_TRUE(popup().m_isSuperDrill);
    EXPECT_FLOAT_EQ(drill->Bonus(game::StatEnum::SIZE), 1.2f);
    EXPECT_FLOAT_EQ(drill->Bonus(game::StatEnum::RANGE), 10.0f);
    EXPECT_FLOAT_EQ(drill->Bonus(game::StatEnum::ENERGY), 0.0f);
    EXPECT_FLOAT_EQ(drill->Bonus(game::StatEnum::SPEED), 0.0f);
    // The second press has to bring the bonuses back to exactly 0, so it must remove what the
    // first one added and not add it again.
    popup().m_superDrill->onClick.Invoke();
    EXPECT_FALSE(popup().m_isSuperDrill);
    EXPECT_FLOAT_EQ(drill->Bonus(game::StatEnum::SIZE), 0.0f);
    EXPECT_FLOAT_EQ(drill->Bonus(game::StatEnum::RANGE), 0.0f);
}

TEST_F(PopupCheatTest, SuperDynamiteGivesAHundredAndThrowsOneEveryTenthOfASecondWhileOpen) {
    popup().m_superDynamite->onClick.Invoke();
    EXPECT_EQ(game::PrefData::UserDynamite(), 100);
    Run(0.05);
    EXPECT_EQ(game::PrefData::UserDynamite(), 100) << "the first throw waits 0.1 s";
    // With the 0.05 s above, 1.05 s have passed; at one throw each 0.1 s that is about 10 sticks,
    // leaving 90. The bounds allow one throw either way for frame timing.
    Run(1.0);
    const int afterASecond = game::PrefData::UserDynamite();
    EXPECT_GE(afterASecond, 89);
    EXPECT_LE(afterASecond, 91);
    popup().Hide();
    // Rapid fire still running would use up about ten more sticks in this second.
    Run(1.0);
    EXPECT_EQ(game::PrefData::UserDynamite(), afterASecond) << "closing ends the rapid fire";
}

TEST_F(PopupCheatTest, TheStickFireRunsOutWhenTheStockDoes) {
    game::PrefData::SetUserDynamite(0);
    popup().m_superDynamite->onClick.Invoke();
    // A hundred throws take about 10 s; the extra half second gives time for further attempts,
    // which must neither push the stock below 0 nor raise the count of thrown sticks above 100.
    Run(10.5);
    EXPECT_EQ(game::PrefData::UserDynamite(), 0);
    EXPECT_EQ(game::RunStats::Current().dynamiteThrown, 100);
}

} // namespace
} // namespace gameuitest
