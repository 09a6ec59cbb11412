// The UI manager: the ring of notice slots on the real clock, translation and colours of
// notices, the single instance, the language fan-out and the network watch.
#include "game/ui/UIManager.h"

#include "ShellFixture.h"
#include "engine/ui/Text.h"
#include "game/state/InitGame.h"
#include "game/ui/BasePanel.h"
#include "game/ui/BasePopup.h"
#include "game/ui/ILocalizedWindow.h"
#include "game/ui/ISettingsInit.h"
#include "game/ui/ShellBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gameuitest {
namespace {

using game::TypeNoti;
using game::UIManager;

// Posts notices and runs the shell fixture's frames by set amounts of time, then reads the slots'
// visibility, text and colour to see what the manager did. The constructor gives the manager three
// slots and runs one frame, so each test starts with a started manager and free slots. Time limits
// are tested just before and just after two seconds, so that the length of a frame does not
// matter. Later tests attach windows that record the calls made to them, and a popup that counts
// how often it is shown.
class UIManagerTest : public ShellFixture {
protected:
    UIManagerTest() {
        slots = game::CreateNotifySlots(root());
        manager = &scene->CreateObject("UIManager").AddComponent<UIManager>();
        manager->notifies = slots.objects;
        manager->txtNotifies = slots.labels;
        Frame();
    }
    [[nodiscard]] std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const engine::GameObject* slot : slots.objects) {
            shown.push_back(slot->activeSelf());
        }
        return shown;
    }
    [[nodiscard]] std::string Label(int i) const {
        return slots.labels[static_cast<std::size_t>(i)]->text;
    }

    // The fixture's own copy of the lists: tests can shorten or empty the manager's lists and
    // still read the labels and objects from here.
    game::NotifySlots slots;
    UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, AFourthNoticeWithinTwoSecondsIsDroppedAndTheIndexStays) {
    manager->Notify("one", TypeNoti::NORMAL, false);
    manager->Notify("two", TypeNoti::NORMAL, false);
    manager->Notify("three", TypeNoti::NORMAL, false);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(manager->notifyIndex(), 0); // wrapped round to the first slot

    Run(1.0);
    // One second in, the first slot is still showing, so the notice is dropped. It is sent as an
    // error because that kind's red would show if the colour were set before the slot was checked.
    manager->Notify("four", TypeNoti::ERROR, false);
    EXPECT_EQ(manager->notifyIndex(), 0);
    EXPECT_EQ(Label(0), "one");
    EXPECT_EQ(slots.labels[0]->color, engine::Color(1.0f)); // not even the colour changed

    // Two real seconds after they were shown, the slots free up, and the next notice
    // takes the first slot again.
    Run(0.95);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    Run(0.1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    manager->Notify("five", TypeNoti::NORMAL, false);
    EXPECT_EQ(Label(0), "five");
    EXPECT_EQ(manager->notifyIndex(), 1);
}

// The notices come at 0 s and 1 s. At 2.05 s the first has gone and the second remains; at 3.05 s
// both are hidden, so one slot's timer does not touch another's.
TEST_F(UIManagerTest, EachSlotHidesTwoSecondsAfterItsOwnNotice) {
    manager->Notify("first", TypeNoti::NORMAL, false);
    Run(1.0);
    manager->Notify("second", TypeNoti::NORMAL, false);
    Run(1.05);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    Run(1.0);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(UIManagerTest, NoticesHideOnRealTimeWhileTheGameIsPaused) {
    // A scale of zero stops game time, which the last line confirms. A hide timed on game time
    // would then never come.
    engine::Time::SetTimeScale(0.0f);
    const float gameTime = engine::Time::time();
    manager->Notify("paused", TypeNoti::WARNING, false);
    Run(1.95);
    EXPECT_TRUE(slots.objects[0]->activeSelf());
    Run(0.1);
    EXPECT_FALSE(slots.objects[0]->activeSelf());
    EXPECT_EQ(engine::Time::time(), gameTime);
}

TEST_F(UIManagerTest, TranslatesOnlyWhenAsked) {
    ASSERT_TRUE(localization.SetCurrentLanguage("German"));
    // The same text goes out with and without translation, so the labels differ only because of
    // the flag. Three notices just fill the three slots, so none is dropped.
    manager->Notify("Not enough money", TypeNoti::ERROR, true);
    manager->Notify("Not enough money", TypeNoti::ERROR, false);
    manager->Notify("+25$", TypeNoti::REWARD, false);
    EXPECT_EQ(Label(0), "Nicht genug Geld!");
    EXPECT_EQ(Label(1), "Not enough money");
    EXPECT_EQ(Label(2), "+25$");
}

TEST_F(UIManagerTest, KindsColourTheTextAndAnUnknownKindKeepsTheLastColour) {
    struct Case {
        // An int, so that the table can hold values with no kind of their own, such as -1 and 99.
        int kind;
        engine::Color expected;
    };
    const engine::Color yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    // One slot at a time: each case shows in slot 0 after the previous one hid.
    const std::vector<Case> cases{
        {0, {0.0f, 1.0f, 0.0f, 1.0f}},
        {1, {1.0f, 1.0f, 1.0f, 1.0f}},
        {2, yellow},
        {3, {1.0f, 0.0f, 0.0f, 1.0f}},
        {4, {0.0f, 1.0f, 1.0f, 1.0f}},
        {5, {0.0f, 1.0f, 1.0f, 1.0f}},
        {-1, {0.0f, 1.0f, 1.0f, 1.0f}},
        {2, yellow},
        {99, yellow},
    };
    // Both lists are cut to the same length, since a slot's object and label share an index.
    manager->notifies.resize(1);
    manager->txtNotifies.resize(1);
    for (const Case& c : cases) {
        manager->Notify("kind " + std::to_string(c.kind), static_cast<TypeNoti>(c.kind), false);
        EXPECT_EQ(Label(0), "kind " + std::to_string(c.kind));
        EXPECT_EQ(slots.labels[0]->color, c.expected) << "kind " << c.kind;
        // Lets the only slot hide again; otherwise the next notice would be dropped and the label
        // would still hold the old text.
        Run(2.05);
    }
}

// With no slot there is nothing to show and nothing to hide later, so the index must stay at 0 and
// no tween may be left running.
TEST_F(UIManagerTest, WithoutSlotsNoticesAreIgnored) {
    manager->notifies.clear();
    manager->txtNotifies.clear();
    manager->Notify("nowhere", TypeNoti::NORMAL, false);
    EXPECT_EQ(manager->notifyIndex(), 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// The newest manager wins, the reverse of the sound manager, where the first one stays. The
// replacement holds as soon as the component is added, and the old component is gone a frame
// later.
TEST_F(UIManagerTest, ANewerManagerReplacesTheOldOne) {
    EXPECT_EQ(UIManager::Instance, manager);
    manager->Notify("pending", TypeNoti::NORMAL, false);
    auto& newer = scene->CreateObject("UIManager 2").AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance, &newer);
    Frame();
    // The old manager's object is still found by name; only its component has been removed.
    EXPECT_EQ(scene->Find("UIManager")->GetComponent<UIManager>(), nullptr);
    // Checked again because the old manager's removal must not clear the instance that now belongs
    // to the newer one.
    EXPECT_EQ(UIManager::Instance, &newer);
    // The old manager's pending hide went with it.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Windows that record the calls the manager makes to them.
class LanguagePanel : public game::BasePanel, public game::ILocalizedWindow {
public:
    explicit LanguagePanel(std::vector<std::string>& journal) : _journal(journal) {}
    void OnChangeLanguage() override { _journal.push_back("tutorial"); }

private:
    // Only a reference, so the test's vector has to live for as long as the window can be called.
    std::vector<std::string>& _journal;
};

// Writes "upgrade" whichever field it is put in, so a call to the sell popup would show up as one
// entry too many.
class LanguagePopup : public game::BasePopup, public game::ILocalizedWindow {
public:
    explicit LanguagePopup(std::vector<std::string>& journal) : _journal(journal) {}
    void OnChangeLanguage() override { _journal.push_back("upgrade"); }

private:
    std::vector<std::string>& _journal;
};

class SettingsPopup : public game::BasePopup, public game::ISettingsInit {
public:
    explicit SettingsPopup(std::vector<std::string>& journal) : _journal(journal) {}
    void Init() override { _journal.push_back("settings init"); }

private:
    std::vector<std::string>& _journal;
};

// Has no ILocalizedWindow, which makes it the window the language change has to pass over.
class PlainPopup : public game::BasePopup {};

// The fields are filled tutorial first, so the recorded order comes from the manager and not from
// the order of assignment.
TEST_F(UIManagerTest, LanguageChangeReachesTheUpgradePopupThenTheTutorial) {
    std::vector<std::string> journal;
    manager->panelTutor = &scene->CreateObject("Tutorial").AddComponent<LanguagePanel>(journal);
    manager->popupUpgrade = &scene->CreateObject("Upgrade").AddComponent<LanguagePopup>(journal);
    manager->popupSell =
        &scene->CreateObject("Sell").AddComponent<LanguagePopup>(journal); // not asked
    manager->OnChangeLanguage();
    EXPECT_EQ(journal, (std::vector<std::string>{"upgrade", "tutorial"}));

    // Windows that do not cache translations, or are missing, are passed over.
    manager->popupUpgrade = &scene->CreateObject("Plain").AddComponent<PlainPopup>();
    manager->panelTutor = nullptr;
    manager->OnChangeLanguage();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(UIManagerTest, InitialisesTheSettingsPopupOnItsFirstFrame) {
    std::vector<std::string> journal;
    // Takes over from the fixture's manager, which has already had its first frame. The popup is
    // assigned after the component is added, so its Init has to wait for a frame.
    auto& fresh = scene->CreateObject("UIManager 2").AddComponent<UIManager>();
    fresh.popupSetting = &scene->CreateObject("Settings").AddComponent<SettingsPopup>(journal);
    EXPECT_TRUE(journal.empty());
    Frame();
    // A second frame, so that calling Init on each frame would leave two entries.
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"settings init"}));
}

class NoInternetPopup : public game::BasePopup {
public:
    int shows = 0;
    void Show() override {
        ++shows;
        // Needed for the popup to count as shown: the test reads isShow, and an open popup must
        // not be opened again.
        BasePopup::Show();
    }
};

// Raises the conditions one at a time: offline without a flag, offline before loading, loaded but
// online, and finally loaded and offline. Only the last may open the popup.
TEST_F(UIManagerTest, OpensTheNoConnectionPopupWhileOfflineOnceLoaded) {
    bool loaded = false;
    auto& popup = scene->CreateObject("NoInternet").AddComponent<NoInternetPopup>();
    popup.gameObject().SetActive(false);
    manager->popupNoInternet = &popup;

    network.SetOffline(true);
    Frame(); // no flag at all: the start-up has not said the scene is loaded
    // The manager keeps the address and sees later changes to the local flag, so the flag must
    // outlive the last frame run here.
    manager->loadComplete = &loaded;
    Frame();
    EXPECT_EQ(popup.shows, 0);

    loaded = true;
    network.SetOffline(false);
    Frame();
    EXPECT_EQ(popup.shows, 0);

    network.SetOffline(true);
    Frame();
    Frame();
    EXPECT_EQ(popup.shows, 1); // showing: not opened again
    EXPECT_TRUE(popup.isShow);

    // Closed while still offline, it comes back on the next frame.
    popup.Hide();
    Frame();
    EXPECT_EQ(popup.shows, 2);
}

// Leaves loadComplete as the manager set it up, so only the change to the static flag can open the
// popup.
TEST_F(UIManagerTest, TheWatchFollowsTheStartUpObjectsFlagByDefault) {
    auto& popup = scene->CreateObject("NoInternet").AddComponent<NoInternetPopup>();
    popup.gameObject().SetActive(false);
    manager->popupNoInternet = &popup;
    network.SetOffline(true);
    game::InitGame::LoadComplete = false;
    Frame();
    EXPECT_EQ(popup.shows, 0);
    game::InitGame::LoadComplete = true;
    Frame();
    EXPECT_EQ(popup.shows, 1);
    // The flag is static and outlives the test, so it is put back for the tests that run after
    // this one.
    game::InitGame::LoadComplete = false;
}

} // namespace
} // namespace gameuitest
