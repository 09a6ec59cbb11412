// The HUD as the game builds it, driven by touches: every control is on screen, big enough
// for a thumb and clear of the others; the real buttons toggle, swap and call what they
// should; the words follow the language.
#include "game/ui/HudBuilder.h"

#include "ShellFixture.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/digging/DigToolBase.h"
#include "game/digging/DigToolManager.h"
#include "game/model/IGameSaver.h"
#include "game/model/IInteractable.h"
#include "game/model/PrefData.h"
#include "game/ores/Inventory.h"
#include "game/player/CharacterMovement.h"
#include "game/state/DataPersister.h"
#include "game/state/GameManager.h"
#include "game/ui/BasePopup.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/EnergyFillController.h"
#include "game/ui/IItemAction.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gameuitest {
namespace {

using engine::GameObject;
using engine::Vec2;
using game::ButtonEffectLogic;

class CountingAction final : public game::IItemAction {
public:
    void Action() override { ++uses; }
    int uses = 0;
};

// A tool that counts what the HUD asks of it; its dig attempts always go ahead.
class CountingTool final : public game::DigToolBase {
public:
    void PerformDigMobile() override { ++digs; }
    bool AttemptDig() override { return true; }
    void SetToolSpeed(float) override {}
    [[nodiscard]] float GetToolSpeed() const override { return 1.0f; }
    int digs = 0;
};

class CountingTarget final : public game::IInteractable {
public:
    void ClickInteract() override { ++clicks; }
    int clicks = 0;
};

class CountingPopup final : public game::BasePopup {
public:
    // Counts and then runs the real Show, so the popup truly opens and a test can check both the
    // call and the resulting state.
    void Show() override {
        ++shows;
        BasePopup::Show();
    }
    int shows = 0;
};

class HudBuilderTest : public ShellFixture {
protected:
    // The order matters: the stored counts are set before the HUD is built, so it starts with no
    // lamps and three dynamites. The bag, the player and the tools exist before the first frame,
    // and that frame runs only after the manager and the panel have been connected.
    HudBuilderTest() {
        game::PrefData::SetUserLamp(0);
        game::PrefData::SetUserDynamite(3);
        manager = &scene->CreateObject("UIManager").AddComponent<game::UIManager>();
        // The 12 is the second number of the bag's read-out.
        scene->CreateObject("Bag").AddComponent<game::Inventory>().m_maxAmount = 12;
        movement = &scene->CreateObject("Player").AddComponent<game::CharacterMovement>();
        tools = &scene->CreateObject("Tools").AddComponent<game::DigToolManager>();
        tool = &scene->CreateObject("Shovel").AddComponent<CountingTool>();
        tools->m_currentTool = tool;
        settings =
            &engine::ui::CreateElement(root(), "Settings", engine::ui::RectSettings::Stretch())
                 .AddComponent<CountingPopup>();
        // Starts hidden, so that opening it from the button is a visible change.
        settings->gameObject().SetActive(false);
        manager->popupSetting = settings;
        parts = std::make_unique<game::HudParts>(game::BuildHud(root()));
        // Points into parts, so it is valid only as long as parts is.
        hud = &parts->panel;
        manager->panelGameplay = hud;
        manager->notifies = parts->notices.objects;
        manager->txtNotifies = parts->notices.labels;
        // The panel gets plain pointers to the fixture's own counters and does not own them.
        hud->m_lamp = &lamp;
        hud->m_bomb = &bomb;
        Frame();
    }

    // The controls a thumb presses (the interact button takes the dig button's place).
    [[nodiscard]] std::vector<ButtonEffectLogic*> Buttons() const {
        return {hud->btnSetting, hud->btnSave,    hud->btnShovel, hud->btnShovel2, hud->btnJump,
                hud->btnAutoDig, hud->btnJetpack, hud->btnLamp,   hud->btnDynamite};
    }
    // Reads the words from the child named Label. A button without such a child, or a label
    // without a Text, would be a null dereference here, not a failed check.
    [[nodiscard]] static std::string LabelOf(const ButtonEffectLogic* button) {
        return button->transform()
            .Find("Label")
            ->gameObject()
            .GetComponent<engine::ui::Text>()
            ->text;
    }

    game::UIManager* manager = nullptr;
    CountingPopup* settings = nullptr;
    std::unique_ptr<game::HudParts> parts;
    game::PanelGP* hud = nullptr;
    CountingAction lamp;
    CountingAction bomb;
    game::CharacterMovement* movement = nullptr;
    game::DigToolManager* tools = nullptr;
    CountingTool* tool = nullptr;
};

TEST_F(HudBuilderTest, ControlsAreOnScreenThumbSizedAndApart) {
    game::PrefData::SetUserLamp(2); // every control showing
    // Adds no lamp; the call is there to make the panel show the button for the stored count of 2.
    hud->SetupLamp(0);
    Frame();
    struct Box {
        std::string name;
        engine::ui::Rect screen;
    };
    std::vector<Box> boxes;
    for (ButtonEffectLogic* button : Buttons()) {
        ASSERT_NE(button, nullptr);
        const auto* rect = button->gameObject().GetComponent<engine::ui::RectTransform>();
        const auto corners = rect->ScreenCorners();
        // Corners 0 and 2 are opposite, the lower left and the upper right, so their difference is
        // the size on screen.
        const engine::ui::Rect screen{corners[0], corners[2] - corners[0]};
        SCOPED_TRACE(button->gameObject().name);
        EXPECT_GE(screen.min.x, 0.0f);
        EXPECT_GE(screen.min.y, 0.0f);
        // The shell's screen is 720 by 1280, with y growing upwards from the bottom edge.
        EXPECT_LE(screen.min.x + screen.size.x, 720.0f);
        EXPECT_LE(screen.min.y + screen.size.y, 1280.0f);
        // The shorter side decides, so a wide but flat button does not pass.
        EXPECT_GE(std::min(screen.size.x, screen.size.y), 88.0f)
            << "about 14 mm on a phone: a thumb's width";
        // A banner ad takes the bottom 90 units (a phone banner's 50 points) over the HUD.
        EXPECT_GE(screen.min.y, 90.0f) << "a banner ad would cover part of it";
        boxes.push_back({button->gameObject().name, screen});
    }
    // Starting j after i compares each pair once and no button with itself; nine buttons make 36
    // pairs.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const auto& a = boxes[i].screen;
            const auto& b = boxes[j].screen;
            // Round buttons: apart when their circles are.
            const Vec2 ca = a.min + a.size * 0.5f;
            const Vec2 cb = b.min + b.size * 0.5f;
            // Half the sum of the widths is the distance at which two circles touch, and 8 more
            // keeps a gap. Two buttons 100 wide need their centres more than 108 apart.
            EXPECT_GT(glm::length(ca - cb), (a.size.x + b.size.x) * 0.5f + 8.0f)
                << boxes[i].name << " and " << boxes[j].name << " touch";
        }
    }
    // The dig button is the biggest, bottom right; the joystick lives on the left half.
    const auto dig =
        hud->btnShovel->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenCorners();
    // 360 is the middle of the 720 wide screen, so the dig button's left edge must lie in the
    // right half.
    EXPECT_GT(dig[0].x, 360.0f);
    EXPECT_LT(dig[0].y, 400.0f);
    const auto stick =
        parts->joystick.gameObject().GetComponent<engine::ui::RectTransform>()->ScreenCorners();
    // The half unit allows for rounding where the stick's area ends at the middle.
    EXPECT_LE(stick[2].x, 360.0f + 0.5f);
}

TEST_F(HudBuilderTest, TappingTheTogglesSwitchesThemAndTheirLooks) {
    EXPECT_FALSE(hud->onJetpack->activeSelf());
    EXPECT_TRUE(hud->offJetpack->activeSelf());
    // Odd taps switch on and even taps off, so three taps cover on, off and on again. The panel's
    // flag, its picture and the movement must agree after each one.
    for (int tap = 1; tap <= 3; ++tap) {
        Tap(CentreOf(hud->btnJetpack->gameObject()));
        EXPECT_EQ(hud->jetpackOn(), tap % 2 == 1);
        EXPECT_EQ(hud->onJetpack->activeSelf(), tap % 2 == 1);
        EXPECT_EQ(movement->m_isJetpacking, tap % 2 == 1) << "the movement follows the button";
    }
    Tap(CentreOf(hud->btnAutoDig->gameObject()));
    EXPECT_TRUE(hud->autoDig());
    EXPECT_TRUE(hud->onAuto->activeSelf());
    EXPECT_FALSE(hud->offAuto->activeSelf());
    EXPECT_TRUE(tool->m_isAutoDigging) << "the current tool follows the switch";
    // Switching off from code has to reach both the tool and the button's look, just as a tap
    // does.
    hud->CheckOffAutoDig(); // death
    EXPECT_FALSE(tool->m_isAutoDigging);
    EXPECT_TRUE(hud->offAuto->activeSelf());
}

TEST_F(HudBuilderTest, BothDigButtonsDigWithTheCurrentTool) {
    Tap(CentreOf(hud->btnShovel->gameObject()));
    Tap(CentreOf(hud->btnShovel2->gameObject()));
    EXPECT_EQ(tool->digs, 2);
    // A tap with no current tool must pass quietly, and the count stays at 2.
    tools->m_currentTool = nullptr; // between tools: nothing to dig with
    Tap(CentreOf(hud->btnShovel->gameObject()));
    EXPECT_EQ(tool->digs, 2);
}

TEST_F(HudBuilderTest, TheBatteryBarBlinksThroughTheControllerOnIt) {
    // The bar has no controller at this point, and the call has to cope with that. The same call
    // further down finds the one added in between without being told about it.
    hud->SetEnergyState(true); // no controller yet: nothing to do
    // The player's builder puts the controller on the HUD's bar.
    auto& bar =
        hud->fillEnergy->gameObject().AddComponent<game::EnergyFillController>(hud->fillEnergy);
    hud->SetEnergyState(true);
    EXPECT_TRUE(bar.isLowShown());
    hud->SetEnergyState(false);
    EXPECT_FALSE(bar.isLowShown());
}

TEST_F(HudBuilderTest, TheJumpButtonAsksForAJumpTheMomentTheFingerLands) {
    // Checks while the finger is still down: a jump tied to the click would come only with the
    // release, and this would fail.
    Press(CentreOf(hud->btnJump->gameObject()));
    EXPECT_TRUE(movement->m_jump);
    // Ends the touch, so no finger is left on the button when the test finishes.
    Release();
}

TEST_F(HudBuilderTest, ItemButtonsUseTheirActionsAndShowTheirCounts) {
    EXPECT_FALSE(hud->btnLamp->gameObject().activeSelf()) << "no lamps yet";
    ASSERT_TRUE(hud->btnDynamite->gameObject().activeSelf());
    // The 3 stored by the fixture before the build.
    EXPECT_EQ(hud->txtQuantityDynamite->text, "3");
    Tap(CentreOf(hud->btnDynamite->gameObject()));
    EXPECT_EQ(bomb.uses, 1);
    // Checks the other item too, so crossed wires between the two buttons would show.
    EXPECT_EQ(lamp.uses, 0);
    // The first lamp brings the hidden button up. A frame passes before the tap looks for its
    // place.
    hud->SetupLamp(1);
    Frame();
    Tap(CentreOf(hud->btnLamp->gameObject()));
    EXPECT_EQ(lamp.uses, 1);
}

TEST_F(HudBuilderTest, TheInteractButtonTakesTheDigButtonsPlace) {
    // Taken before the swap, so both raycasts ask about the very same point.
    const Vec2 spot = CentreOf(hud->btnShovel->gameObject());
    hud->ActiveInteract(true);
    Frame();
    // The ray may hit a graphic below the button in the hierarchy, so the owner is looked up
    // through the parents.
    EXPECT_EQ(ui.RaycastAt(spot)->GetComponentInParent<ButtonEffectLogic>(), hud->btnInteract);
    hud->ActiveInteract(false);
    Frame();
    EXPECT_EQ(ui.RaycastAt(spot)->GetComponentInParent<ButtonEffectLogic>(), hud->btnShovel);
}

TEST_F(HudBuilderTest, TheInteractButtonInteractsWithTheGameManagersTarget) {
    auto& gm = scene->CreateObject("GameManager").AddComponent<game::GameManager>();
    CountingTarget table;
    Frame();
    // The test goes through the manager and never touches the panel, so the swap of buttons below
    // is the manager's doing.
    gm.SetObjInteract(&table);
    Frame();
    ASSERT_TRUE(hud->btnInteract->gameObject().activeSelf())
        << "the manager swaps the buttons through the HUD";
    Tap(CentreOf(hud->btnInteract->gameObject()));
    EXPECT_EQ(table.clicks, 1);
    // Brings the dig button back, and also takes the manager's pointer off the local table before
    // that goes out of scope.
    gm.SetObjInteract(nullptr);
    Frame();
    EXPECT_TRUE(hud->btnShovel->gameObject().activeSelf());
}

TEST_F(HudBuilderTest, TheSaveButtonSavesAtOnceAndSaysSo) {
    auto& persister = scene->CreateObject("DataPersister").AddComponent<game::DataPersister>();
    Frame();
    // Saves may have happened before this point, so the test compares with the count just before
    // the tap.
    const int saves = persister.saveCount();
    Tap(CentreOf(hud->btnSave->gameObject()));
    EXPECT_EQ(persister.saveCount(), saves + 1);
    EXPECT_EQ(parts->notices.labels[0]->text, "Saved successfully!");
    EXPECT_EQ(parts->notices.labels[0]->color, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
}

// A save the disk refused is never shown as a success; the refusal is translated like any
// other notice.
TEST_F(HudBuilderTest, TheSaveButtonSaysSoWhenTheSaveDidNotReachTheDisk) {
    class RefusingSaver final : public game::IGameSaver {
    public:
        bool ImmediateSave() override {
            ++calls;
            return false;
        }
        int calls = 0;
    } saver;
    // The instance points at a local object, so it is cleared straight after the tap. The checks
    // come later and use only the saver's own counter and the notices.
    game::IGameSaver::Instance = &saver;
    Tap(CentreOf(hud->btnSave->gameObject()));
    game::IGameSaver::Instance = nullptr;
    EXPECT_EQ(saver.calls, 1);
    EXPECT_EQ(parts->notices.labels[0]->text, engine::Locale::Translate("save_failed"));
    // Without this, a label showing the bare key could pass, because the line above only compares
    // it with whatever Translate returns.
    EXPECT_NE(parts->notices.labels[0]->text, "save_failed") << "English has the term";
    EXPECT_EQ(parts->notices.labels[0]->color, *game::TypeNotiColor(game::TypeNoti::ERROR));
    // A success shown as a second notice would take the next slot, which has to stay empty.
    EXPECT_FALSE(parts->notices.objects[1]->activeSelf()) << "no success notice beside it";
}

TEST_F(HudBuilderTest, TheSettingsButtonOpensTheSettingsPopup) {
    Tap(CentreOf(hud->btnSetting->gameObject()));
    // The count shows that the button asked for the popup exactly once, and isShow that the base
    // class really opened it.
    EXPECT_EQ(settings->shows, 1);
    EXPECT_TRUE(settings->isShow);
}

TEST_F(HudBuilderTest, WordsFollowTheLanguage) {
    EXPECT_EQ(LabelOf(hud->btnShovel), "DIG");
    EXPECT_EQ(LabelOf(hud->btnJetpack), "FLY");
    ASSERT_TRUE(localization.SetCurrentLanguage("German"));
    // Switching the language is one step and rewriting the labels another, so the words are read
    // only after the refresh.
    localization.Refresh();
    EXPECT_EQ(LabelOf(hud->btnShovel), "GRABEN");
    EXPECT_EQ(LabelOf(hud->btnShovel2), "GRABEN");
    EXPECT_EQ(LabelOf(hud->btnJump), "SPRINGEN");
    // The interact button is not showing at this point, so its label must have been updated while
    // hidden; otherwise the old word would appear with the next swap.
    EXPECT_EQ(LabelOf(hud->btnInteract), "ÖFFNEN") << "hidden labels follow too";
    // Goes back to the language that the other checks on words expect.
    localization.SetCurrentLanguage("English");
    localization.Refresh();
}

TEST_F(HudBuilderTest, MoneyAndBagReadOutsAndNoticesAreTheBuildersOwn) {
    // Starts from a known balance, because the amount passed next is a gain: 0 + 120 gives the
    // read-out 120, and the notice shows the gain itself as +120$.
    game::PrefData::SetUserMoney(0);
    EXPECT_TRUE(hud->SetupMoney(120));
    // 4 is what the bag holds now, and the 12 beside it comes from the inventory set up by the
    // fixture.
    hud->SetupBag(4);
    EXPECT_EQ(hud->txtMoney->text, "120");
    EXPECT_EQ(hud->txtBag->text, "4/12");
    // The gain uses the first notice slot, which shows that the manager's lists are the builder's
    // own objects.
    EXPECT_TRUE(parts->notices.objects[0]->activeSelf());
    EXPECT_EQ(parts->notices.labels[0]->text, "+120$");
}

} // namespace
} // namespace gameuitest
