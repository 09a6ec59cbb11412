// The game's language at start-up: the device language picked for the first-launch list,
// the stored language applied (and a missing one stored as English) by Init, and the
// first-launch check of the same frame still seeing "none chosen" whichever starts first.
#include "SettingsFixture.h"
#include "engine/ui/Text.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace settingstest {
namespace {

using game::DataController;
using game::PrefData;

using LanguageStartTest = SettingsFixture;

struct DeviceCase {
    const char* device;
    int row;
};

TEST_F(LanguageStartTest, SetLanguagePicksTheDeviceLanguageRowAndEnglishForAnyOther) {
    PrefData::SetSettingLanguageIndex(3); // not a first launch: nothing else moves the cache
    StartGame();
    const DeviceCase cases[] = {
        {"German", 12}, {"Korean", 2},     {"Turkish", 13},
        {"English", 0}, {"Vietnamese", 1}, {"Arabic", 0}, // a language the game does not ship
        {"german", 0},                                    // the localisation's names are exact
    };
    for (const DeviceCase& c : cases) {
        DeviceLanguageScope device(c.device);
        DataController::languageIndex = 5;
        setting->SetLanguage();
        EXPECT_EQ(DataController::languageIndex, c.row) << c.device;
        EXPECT_EQ(PrefData::SettingLanguageIndex(), 3)
            << c.device << ": SetLanguage must not store";
    }
}

TEST_F(LanguageStartTest, WithoutAnOverrideTheSystemLocaleIsTheDeviceLanguage) {
    PrefData::SetSettingLanguageIndex(3);
    StartGame();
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
        setting->SetLanguage();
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
    StartGame(); // the UI manager's first frame runs Init
    EXPECT_EQ(localization.CurrentLanguage(), "German");
    EXPECT_EQ(setting->language_index, 12);
    EXPECT_EQ(setting->txtLanguage->text, "Deutsch");
    EXPECT_EQ(upgrade->changes, 1);
    EXPECT_EQ(upgrade->seen, "SPRACHE"); // the windows re-translate after the switch
    EXPECT_EQ(PrefData::SettingLanguageIndex(), 12);
    EXPECT_EQ(DataController::languageIndex, 12);
    EXPECT_FALSE(language->isShow); // not a first launch
}

struct StoredCase {
    int stored;
    const char* why;
};

TEST_F(LanguageStartTest, InitAppliesAndStoresEnglishWhenTheStoredIndexIsNoLanguage) {
    const StoredCase cases[] = {
        {-1, "none chosen yet"}, {40, "a damaged save"}, {-7, "a damaged save"}};
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.why);
        PrefData::SetSettingLanguageIndex(c.stored);
        localization.SetCurrentLanguage("Hindi"); // left over from something else
        DeviceLanguageScope device("Hindi");
        Restart();
        Frame();
        EXPECT_EQ(localization.CurrentLanguage(), "English");
        EXPECT_EQ(setting->language_index, 0);
        EXPECT_EQ(setting->txtLanguage->text, "English");
        EXPECT_EQ(PrefData::SettingLanguageIndex(), 0);
    }
}

// The game manager and the UI manager both start on the first frame; the check must see the
// first launch in either order, and both end with English stored and the device's row ticked.
class FirstFrameOrderTest : public SettingsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstFrameOrderTest, TheFirstLaunchCheckSeesNoLanguageWhicheverStartsFirst) {
    DeviceLanguageScope device("German");
    StartGame({.checkFirst = GetParam()});
    EXPECT_TRUE(language->isShow); // the check saw no language stored
    EXPECT_EQ(TickedRows(), std::vector<int>{12});
    EXPECT_EQ(PrefData::SettingLanguageIndex(), 0);
    EXPECT_EQ(localization.CurrentLanguage(), "English");
}

INSTANTIATE_TEST_SUITE_P(BothOrders, FirstFrameOrderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "CheckFirst" : "SettingsFirst";
                         });

} // namespace
} // namespace settingstest
