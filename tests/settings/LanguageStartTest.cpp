// The game's language at start-up: the device language picked for the first-launch list,
// the stored language applied (and a missing one stored as English) by Init, and the
// first-launch check of the same frame still seeing "none chosen" whichever starts first.
#include "SettingsFixture.h"
#include "engine/ui/Text.h"
#include "game/state/PrefKeys.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/ShellBuilder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace settingstest {
namespace {

using game::DataController;
using game::PrefData;

// What the game manager does on its first frame: with no language stored, pick the
// device's and (here) remember that the popup would open.
class FirstLaunchCheck final : public engine::Behaviour {
public:
    explicit FirstLaunchCheck(game::PopupSetting* settings) : _settings(settings) {}
    std::optional<bool> sawFirstLaunch;

protected:
    void Start() override {
        sawFirstLaunch = PrefData::SettingLanguageIndex() == -1;
        if (*sawFirstLaunch) {
            _settings->SetLanguage();
        }
    }

private:
    game::PopupSetting* _settings;
};

class LanguageStartTest : public SettingsFixture {
protected:
    game::PopupSetting& MakeSettings() {
        game::PopupFrame frame = game::CreatePopupFrame(root(), "PopupSetting");
        label = &engine::ui::CreateText(frame.body.transform(), "Language",
                                        engine::ui::RectSettings::Stretch(), {});
        game::PopupSettingParts parts;
        parts.popup = frame.Parts();
        parts.txtLanguage = label;
        frame.root.SetActive(false);
        auto& popup = frame.root.AddComponent<game::PopupSetting>(parts);
        manager->popupSetting = &popup;
        return popup;
    }
    engine::ui::Text* label = nullptr;
};

struct DeviceCase {
    const char* device;
    int row;
};

TEST_F(LanguageStartTest, SetLanguagePicksTheDeviceLanguageRowAndEnglishForAnyOther) {
    game::PopupSetting& popup = MakeSettings();
    const DeviceCase cases[] = {
        {"German", 12}, {"Korean", 2},     {"Turkish", 13},
        {"English", 0}, {"Vietnamese", 1}, {"Arabic", 0}, // a language the game does not ship
        {"german", 0},                                    // the localisation's names are exact
    };
    for (const DeviceCase& c : cases) {
        DeviceLanguageScope device(c.device);
        DataController::languageIndex = 5;
        popup.SetLanguage();
        EXPECT_EQ(DataController::languageIndex, c.row) << c.device;
        EXPECT_EQ(PrefData::SettingLanguageIndex(), -1)
            << c.device << ": SetLanguage must not store";
    }
}

TEST_F(LanguageStartTest, WithoutAnOverrideTheSystemLocaleIsTheDeviceLanguage) {
    game::PopupSetting& popup = MakeSettings();
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    Saved saved[] = {{"LANGUAGE", {}}, {"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    for (Saved& s : saved) {
        if (const char* v = std::getenv(s.name)) {
            s.value = v;
        }
        unsetenv(s.name);
    }
    const DeviceCase cases[] = {
        {"de_DE.UTF-8", 12}, {"th_TH.UTF-8", 8}, {"ar_EG.UTF-8", 0}, {"C", 0}};
    for (const DeviceCase& c : cases) {
        setenv("LANG", c.device, 1);
        popup.SetLanguage();
        EXPECT_EQ(DataController::languageIndex, c.row) << c.device;
    }
    for (const Saved& s : saved) {
        if (s.value) {
            setenv(s.name, s.value->c_str(), 1);
        } else {
            unsetenv(s.name);
        }
    }
}

TEST_F(LanguageStartTest, InitAppliesTheStoredLanguageEverywhere) {
    PrefData::SetSettingLanguageIndex(12);
    game::PopupSetting& popup = MakeSettings();
    Frame(); // the manager's first frame runs Init
    EXPECT_EQ(localization.CurrentLanguage(), "German");
    EXPECT_EQ(popup.language_index, 12);
    EXPECT_EQ(label->text, "Deutsch");
    EXPECT_EQ(upgrade->changes, 1);
    EXPECT_EQ(upgrade->seen, "SPRACHE"); // the windows re-translate after the switch
    EXPECT_EQ(PrefData::SettingLanguageIndex(), 12);
    EXPECT_EQ(DataController::languageIndex, 12);
}

TEST_F(LanguageStartTest, InitAppliesAndStoresEnglishWhenNoneWasChosen) {
    localization.SetCurrentLanguage("Hindi"); // left over from something else
    game::PopupSetting& popup = MakeSettings();
    Frame();
    EXPECT_EQ(localization.CurrentLanguage(), "English");
    EXPECT_EQ(popup.language_index, 0);
    EXPECT_EQ(label->text, "English");
    EXPECT_EQ(PrefData::SettingLanguageIndex(), 0);
    EXPECT_EQ(DataController::languageIndex, 0);
}

TEST_F(LanguageStartTest, AnIndexOutsideTheListIsAppliedAsEnglish) {
    PrefData::SetSettingLanguageIndex(40); // a damaged save
    MakeSettings();
    Frame();
    EXPECT_EQ(localization.CurrentLanguage(), "English");
    EXPECT_EQ(label->text, "English");
    EXPECT_EQ(PrefData::SettingLanguageIndex(), 0);
}

// The game manager and the UI manager both start on the first frame; the check must see the
// first launch in either order, and both orders end with English stored and the device
// language cached for the list.
class FirstFrameOrderTest : public LanguageStartTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstFrameOrderTest, TheFirstLaunchCheckSeesNoLanguageWhicheverStartsFirst) {
    const bool checkFirst = GetParam();
    DeviceLanguageScope device("German");
    game::PopupSetting& popup = MakeSettings();
    manager->popupSetting = nullptr;
    // Starts run in the order the objects were made; the later UI manager replaces the
    // fixture's.
    FirstLaunchCheck* check = nullptr;
    if (checkFirst) {
        check = &scene->CreateObject("GameManager").AddComponent<FirstLaunchCheck>(&popup);
    }
    scene->CreateObject("UIManager 2").AddComponent<game::UIManager>().popupSetting = &popup;
    if (!checkFirst) {
        check = &scene->CreateObject("GameManager").AddComponent<FirstLaunchCheck>(&popup);
    }
    Frame();
    ASSERT_TRUE(check->sawFirstLaunch.has_value());
    EXPECT_TRUE(*check->sawFirstLaunch);
    EXPECT_EQ(PrefData::SettingLanguageIndex(), 0);
    EXPECT_EQ(localization.CurrentLanguage(), "English");
    Frame();
    EXPECT_EQ(PrefData::SettingLanguageIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, FirstFrameOrderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "CheckFirst" : "SettingsFirst";
                         });

} // namespace
} // namespace settingstest
