/*
 * Checks the path of an event from the static TrackingEvent senders through the installed
 * analytics service to what that service receives. Each test opens a Services scope and installs
 * its own implementation: one that writes JSON lines, one that throws, or one that records in
 * memory. Two static flags decide whether an event gets through: readiness gates the Firebase
 * sender, and the stopped flag gates the AppsFlyer sender. Both flags outlive a test, so they are
 * set through a guard object or put back by hand.
 */
#include "game/monetisation/TrackingEvent.h"

#include "ServicesTestSupport.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/Services.h"
#include "support/AnalyticsReady.h"

#include <gtest/gtest.h>
#include <stdexcept>

using game::TrackingEvent;

namespace {

// Pulls the names out in array order. Parameters are stored as an array of name and value objects,
// so comparing the result with a vector also checks their order.
std::vector<std::string> Names(const nlohmann::json& params) {
    std::vector<std::string> names;
    for (const auto& p : params) {
        names.push_back(p["name"]);
    }
    return names;
}

// Fails on each event it is given, which shows that the senders catch what a service throws.
class ThrowingAnalytics final : public engine::IAnalytics {
public:
    void LogEvent(std::string_view, std::string_view,
                  std::span<const engine::AnalyticsParam>) override {
        throw std::runtime_error("the service went away");
    }
};

} // namespace

TEST(TrackingEvent, EverySenderWritesItsEventsInOrderUnderItsOwnSink) {
    servicestest::TempDir dir;
    engine::JsonLinesAnalytics analytics({dir / "analytics.jsonl", {}});
    // Without this guard the Firebase calls below would be dropped and only the AppsFlyer lines
    // would reach the file.
    testsupport::AnalyticsReady ready;
    engine::Services::Scope scope;
    engine::Services::InstallAnalytics(&analytics);

    TrackingEvent::LogFirebase("ads_reward_show_fail", {{"placement", "rw_power_up"},
                                                        {"errorMessage", "timeout"},
                                                        {"errorInfo", "[ErrorInfo code: 3]"},
                                                        {"adInfo", "[AdInfo]"},
                                                        {"level", 1}});
    TrackingEvent::LogAppFlyer(
        "af_rewarded_completed",
        {{"level", "1"}, {"adInfo", "[AdInfo]"}, {"placement", "rw_power_up"}});
    TrackingEvent::LogFirebase("level_fail");
    // A list built at run time goes through the span form.
    const std::string eventName = "ad_impression";
    // The vector converts to the span parameter, while the calls above pass braced lists; both
    // forms must produce the same kind of line.
    std::vector<engine::AnalyticsParam> built;
    built.emplace_back("ad_platform", "Admob");
    built.emplace_back("value", 0.0125);
    TrackingEvent::LogFirebase(eventName, built);
    TrackingEvent::LogAppFlyer("af_inters_displayed");

    const auto lines = servicestest::ReadJsonLines(dir / "analytics.jsonl");
    // Five calls, five lines: the two sinks share one file, and the lines follow call order rather
    // than being grouped by sink.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["sink"], "firebase");
    EXPECT_EQ(lines[0]["event"], "ads_reward_show_fail");
    EXPECT_EQ(
        Names(lines[0]["params"]),
        (std::vector<std::string>{"placement", "errorMessage", "errorInfo", "adInfo", "level"}));
    EXPECT_EQ(lines[0]["params"][4]["value"], 1);
    // The type needs its own check because the JSON library compares 1 and 1.0 as equal, so the
    // line above would also accept a floating-point value.
    EXPECT_TRUE(lines[0]["params"][4]["value"].is_number_integer());

    EXPECT_EQ(lines[1]["sink"], "appsflyer");
    EXPECT_EQ(Names(lines[1]["params"]),
              (std::vector<std::string>{"level", "adInfo", "placement"}));
    EXPECT_EQ(lines[1]["params"][0]["value"], "1") << "attribution values are text";

    EXPECT_EQ(lines[2]["event"], "level_fail");
    // A call without parameters still writes a params array, only an empty one.
    EXPECT_TRUE(lines[2]["params"].empty());
    EXPECT_EQ(lines[3]["event"], "ad_impression");
    EXPECT_DOUBLE_EQ(lines[3]["params"][1]["value"].get<double>(), 0.0125);
    EXPECT_EQ(lines[4]["sink"], "appsflyer");
    EXPECT_TRUE(lines[4]["params"].empty());
}

TEST(TrackingEvent, AnErrorWhileSendingIsLoggedAndTheCallerCarriesOn) {
    ThrowingAnalytics analytics;
    testsupport::AnalyticsReady ready;
    engine::Services::Scope scope;
    engine::Services::InstallAnalytics(&analytics);
    ::testing::internal::CaptureStderr();
    // The exception must stop inside the sender, since game code calls it without a handler of its
    // own.
    EXPECT_NO_THROW(TrackingEvent::LogFirebase("player_open_chest", {{"level", 1}}));
    EXPECT_NO_THROW(TrackingEvent::LogAppFlyer("af_inters_available", {{"level", "1"}}));
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The log has to name both the event and the cause, so a lost event can be traced from the
    // output alone.
    EXPECT_NE(err.find("\"player_open_chest\""), std::string::npos) << err;
    EXPECT_NE(err.find("\"af_inters_available\""), std::string::npos) << err;
    EXPECT_NE(err.find("the service went away"), std::string::npos) << err;
}

// Before the start-up has seen the analytics service ready its events are dropped for good
// (not sent later either); the attribution service takes its events meanwhile, and drops
// them only while it is stopped.
TEST(TrackingEvent, AnalyticsEventsBeforeReadinessAndAttributionEventsWhileStoppedAreDropped) {
    servicestest::RecordingAnalytics analytics;
    engine::Services::Scope scope;
    engine::Services::InstallAnalytics(&analytics);
    // One combination of the two flags, with the events expected to arrive in call order.
    struct Case {
        bool ready;
        bool stopped;
        std::vector<std::string> sent; // sink:name
    };
    // The four rows cover both flags in both states. With ready false and stopped false, for
    // example, only the AppsFlyer event arrives, which shows that readiness does not hold that
    // sender back.
    const Case cases[] = {
        {false, false, {"appsflyer:af_inters_displayed"}},
        {true, false, {"firebase:level_fail", "appsflyer:af_inters_displayed"}},
        {true, true, {"firebase:level_fail"}},
        {false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ready " << c.ready << ", stopped " << c.stopped);
        analytics.events.clear();
        // Constructed anew in each pass with that row's readiness, and destroyed at the end of the
        // pass.
        testsupport::AnalyticsReady ready(c.ready);
        TrackingEvent::attributionStopped = c.stopped;
        TrackingEvent::LogFirebase("level_fail");
        TrackingEvent::LogAppFlyer("af_inters_displayed", {{"level", "1"}});
        // No guard covers this flag, so it is cleared before the expectation; the next row and
        // later tests must not inherit a stopped service.
        TrackingEvent::attributionStopped = false;
        std::vector<std::string> sent;
        for (const servicestest::KeptEvent& e : analytics.events) {
            sent.push_back(e.sink + ":" + e.name);
        }
        EXPECT_EQ(sent, c.sent);
    }
    // Readiness later brings none of the dropped events back.
    analytics.events.clear();
    testsupport::AnalyticsReady ready(true);
    TrackingEvent::LogFirebase("complete_tutorial");
    // Exactly one event: had the earlier ones been queued instead of dropped, they would arrive
    // here too.
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "complete_tutorial");
}
