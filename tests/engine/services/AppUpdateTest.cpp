// The store's update stand-in: versions compared part by part, and an update published
// exactly when the remote configuration's minimum version is above the build's, answered on
// a later frame and refused offline.
#include "ServicesTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/services/AppVersion.h"
#include "engine/services/ForcedNetworkStatus.h"
#include "engine/services/JsonRemoteConfig.h"
#include "engine/services/RemoteVersionAppUpdate.h"
#include "engine/services/ServiceQueue.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// The order is -1, 0 or 1 for a against b, and nullopt when either text is not a version.
TEST(AppVersion, ComparesPartByPartAndRefusesWhatIsNotAVersion) {
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> order;
    };
    // Missing parts count as zero, so 1.4 equals 1.4.0, while 1.0.0 is below 1.0.0.1. Parts
    // compare as numbers, not text: 10 is above 9, and 2 below 10. Refused are empty text, an
    // empty part, a letter, a trailing dot, a minus sign and a number too big for 32 bits.
    const Case cases[] = {
        {"0.1.0", "0.1.0", 0},         {"1.4", "1.4.0", 0},
        {"0.2.0", "0.1.9", 1},         {"0.10.0", "0.9.0", 1},
        {"1.0.0", "1.0.0.1", -1},      {"2", "10", -1},
        {"", "1.0", std::nullopt},     {"1..0", "1.0", std::nullopt},
        {"1.0", "v1.0", std::nullopt}, {"1.0.", "1.0", std::nullopt},
        {"1.0", "1.-1", std::nullopt}, {"9999999999", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto order = engine::CompareVersions(c.a, c.b);
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        ASSERT_EQ(order.has_value(), c.order.has_value());
        if (order) {
            // Reduces the answer to its sign, 7 to 1 or -3 to -1, so the comparison may return any
            // magnitude.
            EXPECT_EQ((*order > 0) - (*order < 0), *c.order);
        }
    }
}

// Records the request instead of showing anything: how often it was asked, and the version named
// last.
class Presenter final : public engine::IAppUpdatePresenter {
public:
    void PresentImmediateUpdate(const engine::AppUpdateInfo& info) override {
        ++shown;
        required = info.m_requiredVersion;
    }
    int shown = 0;
    std::string required;
};

// The queue is a system of the runtime, so answers arrive only as the tests step frames. Serve
// must run before anything else, since it creates both the configuration and the update service.
class AppUpdateTest : public ::testing::Test {
protected:
    AppUpdateTest() { runtime.AddSystem(queue); }
    ~AppUpdateTest() override { runtime.RemoveSystem(queue); }

    // The remote configuration serving `document`, fetched and activated.
    void Serve(const std::string& document) {
        servicestest::WriteFile(dir / "remote.json", document);
        engine::JsonRemoteConfigSettings settings;
        settings.m_documentPath = dir / "remote.json";
        remote = std::make_unique<engine::JsonRemoteConfig>(queue, network, settings);
        // Activation is asked for inside the fetch's callback, so it cannot come before the fetch
        // has answered; the frames stepped next let both finish.
        remote->Fetch(0.0, [this](const engine::FetchResult&) { remote->Activate({}); });
        testsupport::StepFrames(runtime, 3, 1.0 / 60.0);
        // Built after the configuration because it is handed a plain pointer to it, and so has to
        // be made anew for each document.
        update = std::make_unique<engine::RemoteVersionAppUpdate>(
            queue, network, remote.get(),
            engine::RemoteVersionAppUpdateSettings{.m_installedVersion = "0.1.0",
                                                   .m_latencySeconds = 0.2f});
    }
    // Asks for the information and then starts the update with it, as the game does.
    std::optional<engine::AppUpdateInfoResult> AskAndStart(bool& started) {
        std::optional<engine::AppUpdateInfoResult> answer;
        update->RequestUpdateInfo([&](const engine::AppUpdateInfoResult& r) { answer = r; });
        EXPECT_FALSE(answer) << "never inside the request";
        // 0.3 s is about 18 frames, past the latency of 0.2 s or about 12. The callback writes to
        // a local by reference, so it has to run before this function returns.
        testsupport::StepSeconds(runtime, 0.3, 1.0 / 60.0);
        // A successful answer may still say that no update is available; the start is then tried
        // all the same and must report false. After a failed answer nothing is started, and the
        // caller's flag keeps its value.
        if (answer && answer->m_ok) {
            update->StartImmediateUpdate(answer->m_info, &presenter,
                                         [&](bool s, const std::string&) { started = s; });
            testsupport::StepSeconds(runtime, 0.3, 1.0 / 60.0);
        }
        return answer;
    }

    // Members are destroyed last to first, so the update and the configuration go before the
    // queue, network and folder they were given.
    servicestest::TempDir dir;
    engine::ServiceQueue queue;
    engine::ForcedNetworkStatus network;
    engine::Runtime runtime;
    std::unique_ptr<engine::JsonRemoteConfig> remote;
    std::unique_ptr<engine::RemoteVersionAppUpdate> update;
    Presenter presenter;
};

TEST_F(AppUpdateTest, AnUpdateIsPublishedOnlyWhenTheRemoteMinimumIsAboveTheBuild) {
    struct Case {
        const char* document;
        engine::UpdateAvailability availability;
    };
    // The build is 0.1.0: only a higher minimum counts, not an equal or lower one. An unreadable
    // minimum or none at all means no update, not a failed request.
    const Case cases[] = {
        {R"({"min_version": "0.2.0"})", engine::UpdateAvailability::AVAILABLE},
        {R"({"min_version": "0.1.0"})", engine::UpdateAvailability::NOT_AVAILABLE},
        {R"({"min_version": "0.0.9"})", engine::UpdateAvailability::NOT_AVAILABLE},
        {R"({"min_version": "soon"})", engine::UpdateAvailability::NOT_AVAILABLE},
        {R"({"inter_ad_on_off": true})", engine::UpdateAvailability::NOT_AVAILABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        presenter.shown = 0;
        Serve(c.document);
        bool started = false;
        const auto answer = AskAndStart(started);
        ASSERT_TRUE(answer);
        ASSERT_TRUE(answer->m_ok) << answer->m_error;
        EXPECT_EQ(answer->m_info.m_availability, c.availability);
        EXPECT_EQ(answer->m_info.m_installedVersion, "0.1.0");
        const bool available = c.availability == engine::UpdateAvailability::AVAILABLE;
        EXPECT_EQ(started, available);
        EXPECT_EQ(presenter.shown, available ? 1 : 0);
    }
    // Only the first case reaches the presenter, and this field is not reset between cases, so a
    // later call would have overwritten it.
    EXPECT_EQ(presenter.required, "0.2.0");
}

TEST_F(AppUpdateTest, OfflineTheInformationRequestFailsAndNothingIsShown) {
    Serve(R"({"min_version": "3.0"})");
    // The configuration was fetched while online and asks for 3.0, so an update is due and only
    // the lost network can make the request fail.
    network.SetOffline(true);
    bool started = false;
    const auto answer = AskAndStart(started);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->m_ok);
    EXPECT_FALSE(answer->m_error.empty());
    EXPECT_EQ(presenter.shown, 0);
}

TEST_F(AppUpdateTest, WithoutAPresenterTheUpdateCannotStart) {
    Serve(R"({"min_version": "3.0"})");
    // Optional, to tell a callback that never came from one that reported false.
    std::optional<bool> started;
    std::string error;
    update->StartImmediateUpdate(update->CurrentInfo(), nullptr, [&](bool s, const std::string& e) {
        started = s;
        error = e;
    });
    testsupport::StepSeconds(runtime, 0.3, 1.0 / 60.0);
    ASSERT_TRUE(started);
    EXPECT_FALSE(*started);
    EXPECT_FALSE(error.empty());
}

} // namespace
