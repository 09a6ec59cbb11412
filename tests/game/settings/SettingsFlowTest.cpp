// The settings and language popups as the player uses them, by taps on the built popups:
// choosing, previewing and confirming a language across restarts, the sound switches, the
// sensitivity and the close interstitial, and the buttons that lead elsewhere.
#include "SettingsFixture.h"
#include "engine/ui/Text.h"
#include "game/settings/PopupSettingConsent.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/BuySellLocalizer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace settingstest {
namespace {

using game::DataController;
using game::PrefData;

// Adds the player's routes through the popups to the fixture. Each helper ends with enough game
// time for the animation it started, so the next tap meets a popup that is ready for it.
class SettingsFlowTest : public SettingsFixture {
protected:
    void OpenSettings() {
        setting->Show();
        Settle();
    }
    // Goes through the settings popup as a player must. The assertion ends only this helper when
    // it fails, not the test that called it.
    void OpenLanguages() {
        OpenSettings();
        TapObject(setting->btnLanguage->gameObject());
        ASSERT_TRUE(language->isShow);
        Settle();
    }
    // The close button appears only once the show animation has ended, so the popup must have been
    // settled first; the assertion catches a call that comes too early.
    void Close(game::BasePopup& popup) {
        ASSERT_TRUE(popup.btnClose->gameObject().activeInHierarchy());
        TapObject(popup.btnClose->gameObject());
        Run(0.3);
    }
    // The settings popup's own title, a fixed label in the player's language.
    [[nodiscard]] const std::string& SettingsTitle() const {
        // The result refers to the label's live text, so it must be read again after a Restart,
        // which builds new popups.
        return setting->main->transform()
            .Find("Title")
            ->gameObject()
            .GetComponent<engine::ui::Text>()
            ->text;
    }
};

// One device language and what must follow from it: the row ticked, the localisation's name for
// the language, and the name the settings popup shows. Arabic is not among the game's languages,
// so it leads to row 0, English.
struct FirstLaunchCase {
    const char* device;
    int row;
    const char* language;
    const char* shownName;
};

class FirstLaunchTest : public SettingsFlowTest,
                        public ::testing::WithParamInterface<FirstLaunchCase> {};

TEST_P(FirstLaunchTest, TicksTheDeviceRowAndConfirmingMakesItTheLanguageOfEveryLaterStart) {
    const FirstLaunchCase& c = GetParam();
    // Stays in force across the Restart below, so the second start has the same device language
    // and differs only in what the save holds.
    DeviceLanguageScope device(c.device);
    // No language index is written beforehand, unlike in the other tests here, and that is what
    // makes this a first launch.
    StartGame();
    Settle();
    ASSERT_TRUE(language->isShow);
    EXPECT_EQ(TickedRows(), std::vector<int>{c.row});
    EXPECT_EQ(language->languageIndex(), c.row);

    TapObject(language->buttonOk->gameObject());
    Run(0.3);
    EXPECT_FALSE(language->isShow);
    EXPECT_FALSE(language->gameObject().activeSelf());
    // Init had stored 0 for English while the list was open; only confirming replaces it with the
    // ticked row, for example 12 for German. For Arabic the value stays 0.
    EXPECT_EQ(PrefData::SettingLanguageIndex(), c.row);
    EXPECT_EQ(DataController::languageIndex, c.row);
    EXPECT_EQ(localization.CurrentLanguage(), c.language);
    EXPECT_EQ(setting->txtLanguage->text, c.shownName);
    // The windows that cache text were told after the switch (Init's call, then confirm's).
    EXPECT_EQ(upgrade->changes, 2);
    // The window noted its translation at the moment it was told. A match with the current one
    // proves that the localisation had switched before the call.
    EXPECT_EQ(upgrade->seen, localization.Translate("LANGUAGE"));

    // Restart puts the localisation back to English, so the language seen afterwards can only have
    // come from the save.
    Restart();
    Settle();
    EXPECT_FALSE(language->isShow);
    EXPECT_FALSE(language->gameObject().activeSelf());
    EXPECT_EQ(localization.CurrentLanguage(), c.language);
    EXPECT_EQ(setting->txtLanguage->text, c.shownName);
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstLaunchTest,
                         ::testing::Values(FirstLaunchCase{"German", 12, "German", "Deutsch"},
                                           FirstLaunchCase{"Thai", 8, "Thai", "ไทย"},
                                           FirstLaunchCase{"Arabic", 0, "English", "English"}),
                         [](const ::testing::TestParamInfo<FirstLaunchCase>& param) {
                             // Names each case after its device, so these must be unique and hold
                             // only letters and digits to be valid test names.
                             return std::string(param.param.device);
                         });

TEST_F(SettingsFlowTest, APreviewShowsEverywhereUntilTheNextStartWithoutBeingStored) {
    PrefData::SetSettingLanguageIndex(0);
    StartGame();
    OpenLanguages();
    EXPECT_EQ(SettingsTitle(), "SETTINGS");

    // A tap on a row previews it: the localisation and language_index move to Korean, while the
    // stored index stays 0.
    TapObject(Row(2).gameObject()); // Korean
    EXPECT_EQ(TickedRows(), std::vector<int>{2});
    EXPECT_EQ(localization.CurrentLanguage(), "Korean");
    EXPECT_EQ(language->txtLanguage->text, "언어");
    EXPECT_EQ(language->txtConfirm->text, "확인");
    EXPECT_EQ(SettingsTitle(), "설정"); // a label behind the list follows too
    EXPECT_EQ(setting->language_index, 2);

    // Leaving by the close button, not by confirming, neither stores the preview nor undoes it.
    Close(*language);
    EXPECT_FALSE(language->isShow);
    EXPECT_EQ(localization.CurrentLanguage(), "Korean");
    EXPECT_EQ(SettingsTitle(), "설정");
    EXPECT_EQ(PrefData::SettingLanguageIndex(), 0);
    // This label follows the stored language, not the preview, so it differs from the title beside
    // it.
    EXPECT_EQ(setting->txtLanguage->text, "English"); // the player's language is still English

    // The save still says 0, so the preview ends with the process.
    Restart();
    EXPECT_EQ(localization.CurrentLanguage(), "English");
    OpenSettings();
    EXPECT_EQ(SettingsTitle(), "SETTINGS");
}

TEST_F(SettingsFlowTest, TappingTheTickedRowChangesNothing) {
    PrefData::SetSettingLanguageIndex(12);
    StartGame();
    OpenLanguages();
    int refreshes = 0;
    localization.OnRefresh().Subscribe([&] { ++refreshes; });
    // Init has already told the window once, so the count is compared with this starting value and
    // not with zero.
    const int fanOuts = upgrade->changes;

    TapObject(Row(12).gameObject());
    EXPECT_EQ(TickedRows(), std::vector<int>{12});
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(upgrade->changes, fanOuts);
    EXPECT_EQ(localization.CurrentLanguage(), "German");

    // Moving away and back previews twice and leaves one tick.
    TapObject(Row(3).gameObject());
    TapObject(Row(12).gameObject());
    EXPECT_EQ(TickedRows(), std::vector<int>{12});
    // One refresh for row 3 and one for the way back to row 12; the tap on the row already ticked
    // added none.
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(localization.CurrentLanguage(), "German");
}

// Member pointers name the button and the mark instead of the objects themselves, since those do
// not exist yet when the cases are listed.
struct SoundCase {
    const char* name;
    game::ButtonEffectLogic* game::PopupSetting::*button;
    engine::GameObject* game::PopupSetting::*offMark;
    bool music; // the music source, else the sound-effect sources
};

class SoundSwitchTest : public SettingsFlowTest, public ::testing::WithParamInterface<SoundCase> {
protected:
    [[nodiscard]] bool Muted() const { return GetParam().music ? music->mute() : shot->mute(); }
    // The source of the other switch, checked so that one button cannot silence both.
    [[nodiscard]] bool OtherMuted() const {
        return GetParam().music ? shot->mute() : music->mute();
    }
    // Looks the mark up through setting on each call. Restart replaces that popup, so a reference
    // kept from before it would dangle.
    [[nodiscard]] engine::GameObject& Mark() const { return *(setting->*GetParam().offMark); }
    [[nodiscard]] engine::GameObject& Button() const {
        return (setting->*GetParam().button)->gameObject();
    }
};

TEST_P(SoundSwitchTest, OffMutesAtOnceShowsTheMarkAndSurvivesARestart) {
    PrefData::SetSettingLanguageIndex(0);
    StartGame();
    OpenSettings();
    EXPECT_FALSE(Muted());
    EXPECT_FALSE(Mark().activeSelf());

    Press(CentreOf(Button()));
    Release(); // the click lands as the finger lifts
    EXPECT_TRUE(Muted());
    EXPECT_FALSE(OtherMuted());
    // No time is run after the release, so the mute and the mark must both follow from the click
    // and not from a later animation.
    EXPECT_TRUE(Mark().activeSelf());

    // The new scene has new audio sources, so a mute found on them was read back from the save.
    Restart();
    EXPECT_TRUE(Muted()); // applied before the popup was ever opened
    EXPECT_FALSE(OtherMuted());
    EXPECT_TRUE(Mark().activeSelf());

    OpenSettings();
    // The same button switches back on, which shows that it toggles from the restored state and
    // not from a default of its own.
    TapObject(Button());
    EXPECT_FALSE(Muted());
    EXPECT_FALSE(Mark().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Switches, SoundSwitchTest,
                         ::testing::Values(SoundCase{"Music", &game::PopupSetting::btnMusic,
                                                     &game::PopupSetting::offMusic, true},
                                           SoundCase{"Sfx", &game::PopupSetting::btnSfx,
                                                     &game::PopupSetting::offSfx, false}),
                         [](const ::testing::TestParamInfo<SoundCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SettingsFlowTest,
       InitLoadsTheStoredSensitivityAndClosingStoresItThenAsksForTheCloseInterstitial) {
    PrefData::SetSettingLanguageIndex(0);
    // Differs from the default sensitivity of 0.5, so a slider at 0.25 proves that the stored
    // value was loaded.
    engine::Prefs::SetFloat(game::PrefKeys::SENSITIVITY, 0.25f);
    StartGame();
    // The look speed is the slider's value times this factor, so the expected speeds are worked
    // out from it and hold for any scale.
    const float scale = sensitivity->m_lookSpeedScale;
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(movement->m_lookSpeed, 0.25f * scale);

    OpenSettings();
    // Lies inside the slider's range of 0.1 to 1, so it is not clamped.
    slider->SetValue(0.8f);                                // the player drags it
    EXPECT_FLOAT_EQ(movement->m_lookSpeed, 0.25f * scale); // applied on close, not while dragging
    Close(*setting);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(game::PrefKeys::SENSITIVITY), 0.8f);
    EXPECT_FLOAT_EQ(movement->m_lookSpeed, 0.8f * scale);
    ASSERT_EQ(ads.size(), 1u);
    // Stored and applied before the advertisement was asked for.
    EXPECT_FLOAT_EQ(ads[0].storedSens, 0.8f);
    EXPECT_FLOAT_EQ(ads[0].lookSpeed, 0.8f * scale);
    EXPECT_EQ(ads[0].level, 1);
    EXPECT_EQ(ads[0].placement, game::AdsAdapter::where::inter_off_setting);
    EXPECT_FALSE(ads[0].needAdsBreak);
    EXPECT_FALSE(setting->isShow);
    EXPECT_FALSE(setting->gameObject().activeSelf());

    // The slider is built anew, so 0.8 has to come from the save.
    Restart();
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
}

TEST_F(SettingsFlowTest, TheSliderSpansTheTunedRange) {
    PrefData::SetSettingLanguageIndex(0);
    StartGame();
    // The limits come from the shipped tuning file that the fixture loads, so a change to that
    // file has to be matched here.
    EXPECT_FLOAT_EQ(slider->minValue, 0.1f);
    EXPECT_FLOAT_EQ(slider->maxValue, 1.0f);
}

// Gives a fixed answer on whether consent is needed and counts how often the form is asked for.
class Consent final : public game::IConsentOptions {
public:
    explicit Consent(bool required) : _required(required) {}
    int forms = 0;
    [[nodiscard]] bool RequireCmp() const override { return _required; }
    void ShowPrivacyOptionsForm() override { ++forms; }

private:
    bool _required;
};

TEST_F(SettingsFlowTest, TheConsentButtonShowsOnlyWhereConsentApplies) {
    struct Case {
        const char* name;
        std::optional<bool> required; // empty: no consent manager
    };
    for (const Case& c : {Case{"no consent manager", std::nullopt}, Case{"not required", false},
                          Case{"required", true}}) {
        SCOPED_TRACE(c.name);
        PrefData::SetSettingLanguageIndex(0);
        // Declared outside the scene because the popup keeps only a pointer to it; it has to
        // outlive every use the scene makes of it.
        std::optional<Consent> consent;
        if (c.required.has_value()) {
            consent.emplace(*c.required);
        }
        // Starts a fresh scene for each case, since the consent manager is handed over when the
        // popups are built.
        Restart({.consent = consent ? &*consent : nullptr});
        OpenSettings();
        // A missing manager counts the same as one that does not require consent: the button stays
        // hidden.
        const bool shown = c.required.value_or(false);
        EXPECT_EQ(setting->btnModify->gameObject().activeSelf(), shown);
        if (shown) {
            TapObject(setting->btnModify->gameObject());
            EXPECT_EQ(consent->forms, 1);
        }
        // Ends the scene that holds the pointer while the object is still alive; consent is
        // destroyed at the end of this pass.
        runtime.scenes().LoadScene({"between", {}}); // before the consent goes away
    }
}

TEST_F(SettingsFlowTest, TheCheatButtonOpensTheCheatPopupOnceThereIsOne) {
    PrefData::SetSettingLanguageIndex(0);
    StartGame();
    OpenSettings();
    TapObject(setting->btnCheat->gameObject()); // no cheat popup yet: nothing happens
    EXPECT_TRUE(setting->isShow);

    auto& cheatObject = scene->CreateObject("PopupCheat");
    // Switched off before the component is added, so that the popup starts hidden and the tap has
    // to switch it on.
    cheatObject.SetActive(false);
    auto& cheat = cheatObject.AddComponent<CachingWindow>();
    manager->popupCheat = &cheat;
    // The popup was set after the settings popup was built, so the button has to look it up when
    // tapped.
    TapObject(setting->btnCheat->gameObject());
    EXPECT_TRUE(cheat.isShow);
    EXPECT_TRUE(cheatObject.activeSelf());
}

TEST_F(SettingsFlowTest, ThePrivacyButtonOpensTheTunedAddressAndSaysWhyWhenItCannot) {
    PrefData::SetSettingLanguageIndex(0);
    StartGame();
    OpenSettings();
    TapObject(setting->btnPrivacy->gameObject());
    // The fixture's openUrl only records the address, so no browser is started and the list shows
    // exactly one request.
    EXPECT_EQ(opened, std::vector<std::string>{"https://orevein.example/privacy"});

    // Replaces the recording callback with one that fails and gives a reason.
    setting->openUrl = [](std::string_view) {
        return engine::OpenResult{false, "this desktop has no xdg-open"};
    };
    testing::internal::CaptureStderr();
    // Called directly, not by a tap, to get at the result it returns.
    const engine::OpenResult result = setting->Privacy();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(result.opened);
    EXPECT_NE(err.find("https://orevein.example/privacy"), std::string::npos) << err;
    EXPECT_NE(err.find("xdg-open"), std::string::npos) << err;

    setting->privacyUrl.clear();
    EXPECT_FALSE(setting->Privacy().opened);
}

} // namespace
} // namespace settingstest
