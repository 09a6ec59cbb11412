// The consent stand-in: which regions ask for consent, the information update, the form
// and its stored choice across launches, and the privacy options form.
#include "engine/adnet/SimulatedConsentService.h"

#include "engine/core/Runtime.h"
#include "engine/services/ForcedNetworkStatus.h"
#include "engine/services/ServiceQueue.h"
#include "engine/store/KeyValueStore.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using engine::adnet::ConsentChoice;
using engine::adnet::ConsentError;
using engine::adnet::ConsentStatus;
using engine::adnet::PrivacyOptionsRequirement;
using engine::adnet::SimulatedConsentService;

namespace {

constexpr double STEP = 1.0 / 60.0;

struct FormPresenter : engine::adnet::IConsentFormPresenter {
    // Counts both kinds of form and belongs to the fixture, so it runs on across launches within a
    // test.
    int shown = 0;
    bool lastWasPrivacyOptions = false;
    // Held until the test makes the player's choice; a form stays open as long as this is not
    // called.
    std::function<void(ConsentChoice)> choose;
    void PresentConsentForm(bool privacyOptions,
                            std::function<void(ConsentChoice)> onChoice) override {
        ++shown;
        lastWasPrivacyOptions = privacyOptions;
        choose = std::move(onChoice);
    }
};

class SimulatedConsentTest : public ::testing::Test {
protected:
    SimulatedConsentTest() { runtime.AddSystem(queue); }
    ~SimulatedConsentTest() override {
        // The service uses the queue, so it is destroyed before the queue leaves the runtime.
        service.reset();
        runtime.RemoveSystem(queue);
    }
    // Acts as an app start: the service is new, while the store and the presenter stay. Whatever
    // the new service knows of an earlier choice must come from the store.
    void Launch(const char* region) {
        service = std::make_unique<SimulatedConsentService>(
            queue, network, *store, engine::adnet::SimulatedConsentSettings{region, 0.2f});
        service->SetPresenter(&presenter);
    }
    // Runs the call and the frames until its answer; the answer never comes inside the call.
    std::optional<ConsentError> Await(const std::function<void(engine::adnet::ConsentDone)>& call) {
        bool answered = false;
        std::optional<ConsentError> error;
        call([&](std::optional<ConsentError> e) {
            answered = true;
            error = std::move(e);
        });
        EXPECT_FALSE(answered) << "answered inside the call";
        // Gives up after 120 frames, which is 2 s. It suits calls that answer by themselves; a
        // form that waits for a choice must be shown without it.
        for (int i = 0; i < 120 && !answered; ++i) {
            runtime.Step(STEP);
        }
        EXPECT_TRUE(answered);
        return error;
    }
    // The status is UNKNOWN before this has answered, and the offline test finds it still UNKNOWN
    // after a failed update.
    std::optional<ConsentError> Update() {
        return Await(
            [this](auto done) { service->RequestConsentInfoUpdate(false, std::move(done)); });
    }

    engine::ServiceQueue queue;
    engine::ForcedNetworkStatus network;
    // Made once for each test, so a stored choice passes from one Launch to the next but not from
    // one test to another.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Runtime runtime;
    FormPresenter presenter;
    std::unique_ptr<SimulatedConsentService> service;
};

TEST(ConsentRegion, TheEeaTheUkAndSwitzerlandAskForConsent) {
    struct Case {
        const char* region;
        bool applies;
    };
    // Lower case "de" must work like "DE". NO and CH are here because the rule reaches beyond the
    // members of the EU.
    for (const Case c : {Case{"DE", true}, Case{"de", true}, Case{"GB", true}, Case{"CH", true},
                         Case{"NO", true}, Case{"US", false}, Case{"JP", false}, Case{"", false}}) {
        EXPECT_EQ(engine::adnet::ConsentApplies(c.region), c.applies) << c.region;
    }
}

TEST(ConsentRegion, ComesFromTheSettingElseTheLocaleElseUs) {
    struct Case {
        const char* forced;
        const char* lang;
        const char* region;
    };
    // The forced "fr" wins over the locale's DE and comes back in upper case. Without it the
    // territory is taken from the locale, so "de_AT.UTF-8" gives AT, and "C.UTF-8", which names
    // none, falls back to US.
    for (const Case c : {Case{"fr", "de_DE.UTF-8", "FR"}, Case{nullptr, "de_AT.UTF-8", "AT"},
                         Case{nullptr, "pt_BR", "BR"}, Case{nullptr, "C.UTF-8", "US"},
                         Case{nullptr, nullptr, "US"}}) {
        SCOPED_TRACE(c.region);
        c.forced ? setenv("OREVEIN_CONSENT_REGION", c.forced, 1)
                 : unsetenv("OREVEIN_CONSENT_REGION");
        // Both of these rank above LANG in the usual locale order, so the machine's own values
        // must not reach the test.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        c.lang ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
        EXPECT_EQ(engine::adnet::ConsentRegion(), c.region);
    }
    // The environment belongs to the whole process; a region left forced would reach tests that
    // run later.
    unsetenv("OREVEIN_CONSENT_REGION");
}

TEST_F(SimulatedConsentTest, OutsideTheConsentRegionsNoFormIsNeededOrOffered) {
    Launch("US");
    EXPECT_EQ(service->Status(), ConsentStatus::UNKNOWN);
    EXPECT_FALSE(Update().has_value());
    EXPECT_EQ(service->Status(), ConsentStatus::NOT_REQUIRED);
    EXPECT_EQ(service->PrivacyOptionsRequirementStatus(), PrivacyOptionsRequirement::NOT_REQUIRED);
    // Both requests answer with an error here, and the presenter is not called for either.
    EXPECT_TRUE(
        Await([this](auto done) { service->LoadConsentForm(std::move(done)); }).has_value());
    EXPECT_TRUE(
        Await([this](auto done) { service->ShowPrivacyOptionsForm(std::move(done)); }).has_value());
    EXPECT_EQ(presenter.shown, 0);
}

TEST_F(SimulatedConsentTest, TheChoiceMadeOnTheFormIsKeptAndTheNextLaunchShowsNoForm) {
    Launch("DE");
    EXPECT_FALSE(Update().has_value());
    EXPECT_EQ(service->Status(), ConsentStatus::REQUIRED);
    EXPECT_EQ(service->PrivacyOptionsRequirementStatus(), PrivacyOptionsRequirement::REQUIRED);
    EXPECT_FALSE(
        Await([this](auto done) { service->LoadConsentForm(std::move(done)); }).has_value());

    bool dismissed = false;
    // Not sent through Await, since the answer waits for the player. The presenter, however, is
    // asked inside the call, so the count is checked with no frame in between.
    service->ShowConsentForm([&](std::optional<ConsentError> e) { dismissed = !e.has_value(); });
    ASSERT_EQ(presenter.shown, 1);
    EXPECT_FALSE(presenter.lastWasPrivacyOptions);
    // 300 frames are 5 s without a choice.
    for (int i = 0; i < 300; ++i) {
        runtime.Step(STEP); // the form stays until the player chooses
    }
    EXPECT_FALSE(dismissed);
    presenter.choose(ConsentChoice::REJECT_ALL);
    // The choice is handed over at once, but the caller is told on the next frame.
    runtime.Step(STEP);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(service->StoredChoice(), "reject_all");
    // Refusing everything also counts as consent obtained: the status says that the question was
    // answered, not how.
    EXPECT_EQ(service->Status(), ConsentStatus::OBTAINED);

    Launch("DE"); // the next launch, on the same save
    EXPECT_FALSE(Update().has_value());
    EXPECT_EQ(service->Status(), ConsentStatus::OBTAINED);
    EXPECT_EQ(presenter.shown, 1) << "consent obtained: no form at the start";

    dismissed = false; // the settings' privacy options: the player changes their mind
    // Opens on this launch without a LoadConsentForm before it, and although consent is already
    // obtained.
    service->ShowPrivacyOptionsForm(
        [&](std::optional<ConsentError> e) { dismissed = !e.has_value(); });
    ASSERT_EQ(presenter.shown, 2);
    EXPECT_TRUE(presenter.lastWasPrivacyOptions);
    presenter.choose(ConsentChoice::ACCEPT_ALL);
    runtime.Step(STEP);
    EXPECT_TRUE(dismissed);
    // The new choice replaces the one stored by the earlier launch.
    EXPECT_EQ(service->StoredChoice(), "accept_all");
}

TEST_F(SimulatedConsentTest, AnUpdateWhileOfflineFailsAndAFormNotLoadedCannotShow) {
    Launch("FR");
    // Set before the update, so the information request itself is what fails.
    network.SetOffline(true);
    const std::optional<ConsentError> error = Update();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->m_code, SimulatedConsentService::NETWORK_ERROR);
    EXPECT_EQ(service->Status(), ConsentStatus::UNKNOWN);
    // No form was loaded on this launch, so the call answers with an error by itself and Await can
    // be used.
    EXPECT_TRUE(
        Await([this](auto done) { service->ShowConsentForm(std::move(done)); }).has_value());
    EXPECT_EQ(presenter.shown, 0);
}

} // namespace
