/*
 * Exercises the global Services registry: backends are installed by pointer, a Scope restores the
 * previous ones when it ends, and fallbacks answer where nothing is installed.
 */
#include "engine/services/Services.h"

#include "ServicesTestSupport.h"
#include "engine/services/ForcedNetworkStatus.h"

#include <gtest/gtest.h>

using engine::Services;

TEST(Services, AScopePutsBackWhatWasInstalledBefore) {
    servicestest::RecordingAnalytics outer;
    servicestest::RecordingAnalytics inner;
    engine::ForcedNetworkStatus offline(engine::NetworkReachability::NOT_REACHABLE);
    // Keeps this test's own installations from leaking into later tests.
    Services::Scope outerScope;
    Services::InstallAnalytics(&outer);
    {
        Services::Scope scope;
        Services::InstallAnalytics(&inner);
        Services::InstallNetwork(&offline);
        Services::Analytics().LogEvent("firebase", "in", {});
        EXPECT_FALSE(Services::Network().IsReachable());
    }
    // The inner scope has ended, so this event must reach the outer recorder again.
    Services::Analytics().LogEvent("firebase", "out", {});
    ASSERT_EQ(inner.events.size(), 1u);
    EXPECT_EQ(inner.events[0].name, "in");
    ASSERT_EQ(outer.events.size(), 1u);
    EXPECT_EQ(outer.events[0].name, "out");
    EXPECT_TRUE(Services::Network().IsReachable()) << "the fallback is always reachable";
}

TEST(Services, BeforeInstallationEventsAreDroppedWithOneNote) {
    Services::Scope scope;
    // Installing null clears whatever was there before, so the test does not depend on what ran
    // earlier.
    Services::InstallAnalytics(nullptr);
    Services::InstallRemoteConfig(nullptr);
    EXPECT_FALSE(Services::HasAnalytics());
    EXPECT_EQ(Services::RemoteConfig(), nullptr);
    ::testing::internal::CaptureStderr();
    Services::Analytics().LogEvent("firebase", "level_fail", {});
    Services::Analytics().LogEvent("appsflyer", "af_inters_displayed", {});
    // Two events were dropped, but only the first may be named.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("level_fail"), std::string::npos) << err;
    EXPECT_EQ(err.find("af_inters_displayed"), std::string::npos) << "noted more than once";
}
