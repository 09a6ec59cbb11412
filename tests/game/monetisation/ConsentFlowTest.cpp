// The consent flow on the simulated consent service: whether a form is shown comes from the
// region; the game is paused while it is up; Initialized rises at the end whatever happened.
#include "engine/adnet/SimulatedConsentService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/ForcedNetworkStatus.h"
#include "engine/services/ServiceQueue.h"
#include "engine/store/KeyValueStore.h"
#include "game/monetisation/CMPManager.h"
#include "game/monetisation/UMP.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using engine::adnet::ConsentChoice;
using game::CMPManager;

namespace {

constexpr double STEP = 1.0 / 60.0;

// Keeps the answer callback instead of calling it, so a test decides when the player answers and
// can look at the paused game before that.
struct FormPresenter final : engine::adnet::IConsentFormPresenter {
    int shown = 0;
    bool privacyOptions = false;
    std::function<void(ConsentChoice)> choose;
    void PresentConsentForm(bool privacy, std::function<void(ConsentChoice)> onChoice) override {
        ++shown;
        privacyOptions = privacy;
        choose = std::move(onChoice);
    }
};

class ConsentFlowTest : public ::testing::Test {
protected:
    // May be called several times in one test, each call standing for a new launch: the static run
    // flags are cleared, a new service replaces the old one and another CMPManager starts the
    // flow. The store is kept, so a stored choice would carry over.
    void Begin(const std::string& region) {
        CMPManager::ResetRunFlags();
        consent = std::make_unique<engine::adnet::SimulatedConsentService>(
            queue, reach, *store, engine::adnet::SimulatedConsentSettings{region, 0.2f});
        consent->SetPresenter(&presenter);
        // A plain static pointer to an object owned here. It is set again on each call, since the
        // previous service has just been destroyed.
        game::UMP::Service = consent.get();
        // The runtime and the queue live as long as the fixture, so the queue is added on the
        // first call only.
        if (!queueAdded) {
            runtime.AddSystem(queue);
            queueAdded = true;
        }
        scene.CreateObject("cmp").AddComponent<CMPManager>();
    }
    ~ConsentFlowTest() override {
        // The pointer is static and would outlast the service, so it is cleared before the members
        // are destroyed.
        game::UMP::Service = nullptr;
        if (queueAdded) {
            runtime.RemoveSystem(queue);
        }
    }
    void Seconds(double s) { testsupport::StepSeconds(runtime, s, STEP); }

    engine::AudioSystem audio{engine::AudioSettings{.silent = true}};
    engine::ForcedNetworkStatus reach;
    engine::ServiceQueue queue;
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    bool queueAdded = false;
    FormPresenter presenter;
    std::unique_ptr<engine::adnet::SimulatedConsentService> consent;
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scenes().LoadScene({"startup", {}});
};

} // namespace

TEST_F(ConsentFlowTest, WhereConsentAppliesTheGameWaitsPausedForTheForm) {
    Begin("DE");
    Seconds(1.0);
    ASSERT_EQ(presenter.shown, 1);
    EXPECT_FALSE(presenter.privacyOptions);
    EXPECT_TRUE(CMPManager::Pause);
    EXPECT_FALSE(CMPManager::Initialized) << "nothing may start before the player answers";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    const float before = engine::Time::time();
    // Five seconds of steps with a time scale of 0 add nothing to the game clock, so the two
    // readings must be exactly equal.
    Seconds(5.0);
    EXPECT_EQ(engine::Time::time(), before) << "the game clock stands still";

    // Plays the part of the player pressing the button; the service then has half a second to
    // finish the flow.
    presenter.choose(ConsentChoice::REJECT_ALL);
    Seconds(0.5);
    EXPECT_TRUE(CMPManager::Initialized) << "a refusal ends the flow as well";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_TRUE(CMPManager::RequireCmp) << "the settings offer the privacy options";
    EXPECT_EQ(consent->StoredChoice(), "reject_all");

    // Opens the form a second time by the settings' route, which the presenter tells apart by its
    // privacy flag.
    game::UMP::ShowPrivacyOptionsForm();
    Seconds(0.5);
    EXPECT_EQ(presenter.shown, 2);
    EXPECT_TRUE(presenter.privacyOptions);
}

TEST_F(ConsentFlowTest, WithoutAFormTheFlowEndsWithoutPausing) {
    struct Case {
        const char* region;
        bool offline;
    };
    // Consent not required; and an update that fails without a network.
    for (const Case c : {Case{"US", false}, Case{"FR", true}}) {
        SCOPED_TRACE(c.region);
        reach.SetOffline(c.offline);
        Begin(c.region);
        bool pausedOnce = false;
        // The clock is looked at in each step on the way, as a pause that had ended by the time
        // the flow finished would not show in a check made afterwards. The limit of 120 steps is
        // two seconds.
        ASSERT_TRUE(testsupport::StepUntil(runtime, 120, STEP, [&] {
            pausedOnce = pausedOnce || engine::Time::timeScale() == 0.0f;
            return CMPManager::Initialized;
        }));
        Seconds(0.5);
        EXPECT_FALSE(pausedOnce);
        EXPECT_EQ(presenter.shown, 0);
        // The flag and the stopped clock are separate things. For US online Pause is true although
        // the time scale was not seen at 0; for FR offline it stays false.
        EXPECT_EQ(CMPManager::Pause, !c.offline) << "a failed update never reaches the form";
        EXPECT_FALSE(CMPManager::RequireCmp);
    }
}
