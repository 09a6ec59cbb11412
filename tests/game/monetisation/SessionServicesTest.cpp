// The session installs the outside services for the run and takes them away after it.
#include "ServicesTestSupport.h"
#include "engine/services/Services.h"
#include "game/monetisation/TrackingEvent.h"
#include "game/scenes/GameSession.h"

#include <gtest/gtest.h>
#include <optional>

TEST(SessionServices, TheRunLogsIntoItsDataFolderAndFetchesTheShippedConfiguration) {
    servicestest::TempDir dir;
    engine::Services::Scope scope;
    {
        // The session lives in an inner block so that its destructor has run before the checks
        // that the services are gone.
        game::GameSession session({dir.Path(), "data"});
        ASSERT_TRUE(engine::Services::HasAnalytics());
        EXPECT_FALSE(game::TrackingEvent::analyticsReady) << "each run starts unready";
        game::TrackingEvent::LogFirebase("level_start"); // dropped: the start-up has not run
        game::TrackingEvent::analyticsReady = true;      // as the readiness check would
        game::TrackingEvent::LogFirebase("level_fail");
        game::TrackingEvent::LogAppFlyer("af_inters_displayed", {{"level", "1"}});
        const auto lines = servicestest::ReadJsonLines(dir / "analytics.jsonl");
        // Three Firebase and AppsFlyer calls were made, but the one before readiness left no line,
        // so level_fail comes first in the file.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["event"], "level_fail");
        EXPECT_EQ(lines[1]["sink"], "appsflyer");

        engine::IRemoteConfig* remote = engine::Services::RemoteConfig();
        ASSERT_NE(remote, nullptr);
        std::optional<engine::FetchResult> result;
        // The callback stores its answer in a local optional, which stays empty until the answer
        // is delivered.
        remote->Fetch(0.0, [&](const engine::FetchResult& r) { result = r; });
        // A single frame must be enough to deliver the fetch answer.
        session.Step(1.0 / 60.0);
        ASSERT_TRUE(result.has_value()) << "the session's frame loop drains the service answers";
        EXPECT_TRUE(result->succeeded()) << result->m_message;
    }
    EXPECT_FALSE(engine::Services::HasAnalytics());
    EXPECT_EQ(engine::Services::RemoteConfig(), nullptr);
    // The flag is static and outlives the session, so it is put back by hand; otherwise later
    // tests in the same process would start ready.
    game::TrackingEvent::analyticsReady = false;
}
