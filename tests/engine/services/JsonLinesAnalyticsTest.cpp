/*
 * Logs analytics events to a file and reads it back to check what was written. LogEvent turns a
 * sink name, an event name and an ordered list of parameters into one line of JSON; the tests
 * parse the lines, or read them as plain text where a broken one is expected. Failures reach the
 * hook passed in the settings, while two counters tell stored events from dropped ones. The last
 * two tests aim the log at paths that cannot be written and check that the caller carries on after
 * a single report.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include "ServicesTestSupport.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::AnalyticsParam;
using engine::JsonLinesAnalytics;
using engine::JsonLinesAnalyticsSettings;
using servicestest::ReadJsonLines;
using servicestest::TempDir;

namespace {

// Collects the writer's failure messages. The hook keeps a pointer to this object, so it must
// outlive the writer and stay in place; the tests declare it first. Each message is copied, as a
// view need not stay valid after the call.
struct Reports {
    std::vector<std::string> messages;
    std::function<void(std::string_view)> Hook() {
        return [this](std::string_view m) { messages.emplace_back(m); };
    }
};

// Wall-clock seconds since 1970 with a fraction, to set against an event's time.
double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace

TEST(JsonLinesAnalytics, EachEventIsOneLineWithItsParametersInOrderAndKind) {
    TempDir dir;
    JsonLinesAnalytics analytics({dir / "analytics.jsonl", {}});
    // One parameter for each kind of value. 9007199254740993 is 2^53 + 1, which a double would
    // round to 9007199254740992, so it survives only if it is kept as an integer throughout. JSON
    // has no number for NaN, so null is expected in its place.
    const AnalyticsParam adEvent[] = {{"placement", "rw_keep_ores"},
                                      {"level", 1},
                                      {"value", 1.0},
                                      {"big", std::int64_t{9007199254740993}},
                                      {"bad", std::numeric_limits<double>::quiet_NaN()}};
    analytics.LogEvent("firebase", "ads_reward_completed", adEvent);
    analytics.LogEvent("firebase", "level_fail", {});
    // Names out of alphabetical order: the array keeps the order given.
    const AnalyticsParam attribution[] = {{"level", "1"}, {"adInfo", "x"}, {"placement", "p"}};
    analytics.LogEvent("appsflyer", "af_rewarded_completed", attribution);

    // Read while the writer is still alive: every line is flushed as it is logged.
    const auto lines = ReadJsonLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(analytics.eventsWritten(), 3u);

    const auto& first = lines[0];
    EXPECT_EQ(first["sink"], "firebase");
    EXPECT_EQ(first["event"], "ads_reward_completed");
    // The wide margin of a minute keeps a slow machine from failing the test.
    EXPECT_NEAR(first["time"].get<double>(), NowSeconds(), 60.0);
    EXPECT_TRUE(first["game_time"].is_number());
    const auto& p = first["params"];
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0]["name"], "placement");
    EXPECT_EQ(p[0]["value"], "rw_keep_ores");
    EXPECT_EQ(p[1]["name"], "level");
    EXPECT_TRUE(p[1]["value"].is_number_integer());
    EXPECT_EQ(p[1]["value"], 1);
    EXPECT_TRUE(p[2]["value"].is_number_float()) << "1.0 must not read back as the integer 1";
    EXPECT_EQ(p[3]["value"].get<std::int64_t>(), 9007199254740993);
    EXPECT_TRUE(p[4]["value"].is_null());

    EXPECT_EQ(lines[1]["event"], "level_fail");
    EXPECT_TRUE(lines[1]["params"].is_array());
    EXPECT_TRUE(lines[1]["params"].empty());

    EXPECT_EQ(lines[2]["sink"], "appsflyer");
    std::vector<std::string> names;
    for (const auto& param : lines[2]["params"]) {
        names.push_back(param["name"]);
    }
    // Sorted by name, adInfo would come first.
    EXPECT_EQ(names, (std::vector<std::string>{"level", "adInfo", "placement"}));
    // Given as text, the value stays text: a JSON number 1 would not equal this string.
    EXPECT_EQ(lines[2]["params"][0]["value"], "1");
}

TEST(JsonLinesAnalytics, AppendsAcrossRunsAndMendsALineCutShort) {
    TempDir dir;
    // A run killed while writing left half a line behind.
    servicestest::WriteFile(dir / "analytics.jsonl", "{\"event\":\"old\"}\n{\"event\":\"cu");
    {
        // The inner scope ends the first writer, so the second one opens the file as a new run
        // would.
        JsonLinesAnalytics analytics({dir / "analytics.jsonl", {}});
        analytics.LogEvent("firebase", "new", {});
    }
    JsonLinesAnalytics again({dir / "analytics.jsonl", {}});
    again.LogEvent("firebase", "newer", {});

    // Read as plain text, because the half line is not valid JSON and would not parse.
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<std::string> raw;
    for (std::string line; std::getline(in, line);) {
        raw.push_back(line);
    }
    // The first writer has to end the half line before adding its own, or both would run together.
    // The second finds a finished line and must add nothing extra: an empty line would make five.
    ASSERT_EQ(raw.size(), 4u);
    EXPECT_EQ(raw[0], "{\"event\":\"old\"}");
    EXPECT_EQ(raw[1], "{\"event\":\"cu");
    EXPECT_EQ(nlohmann::json::parse(raw[2])["event"], "new");
    EXPECT_EQ(nlohmann::json::parse(raw[3])["event"], "newer");
}

TEST(JsonLinesAnalytics, TextThatIsNotUtf8IsMendedNotLost) {
    TempDir dir;
    JsonLinesAnalytics analytics({dir / "analytics.jsonl", {}});
    // The bytes FF and FE never occur in UTF-8, and JSON text must be valid UTF-8.
    const AnalyticsParam params[] = {{"adInfo", "net\xff\xfework \"quoted\"\n"}};
    analytics.LogEvent("firebase", "ads_inter_click", params);
    const auto lines = ReadJsonLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    // Each bad byte becomes one replacement character, U+FFFD, which is EF BF BD in UTF-8. The
    // quotes and the line break come back too: they are escaped in the file, so the event still
    // takes a single line.
    EXPECT_EQ(lines[0]["params"][0]["value"], "net\xEF\xBF\xBD\xEF\xBF\xBDwork \"quoted\"\n");
}

TEST(JsonLinesAnalytics, AFileThatCannotBeOpenedIsReportedOnceAndTriedAgain) {
    TempDir dir;
    Reports reports;
    // Opening a file does not create its folder, so each attempt fails until the folder is made
    // below.
    const auto path = dir / "missing-folder" / "analytics.jsonl";
    JsonLinesAnalytics analytics({path, reports.Hook()});
    for (int i = 0; i < 3; ++i) {
        analytics.LogEvent("firebase", "level_fail", {});
    }
    EXPECT_EQ(analytics.eventsWritten(), 0u);
    EXPECT_EQ(analytics.eventsDropped(), 3u);
    ASSERT_EQ(reports.messages.size(), 1u);
    EXPECT_NE(reports.messages[0].find(path.string()), std::string::npos) << reports.messages[0];

    // The folder appears (the player fixed it): the next event lands, with no new report.
    std::filesystem::create_directories(path.parent_path());
    // The same writer is used, so it must try to open the file again at this event. The three
    // dropped events are not made up for: the file ends with one line.
    analytics.LogEvent("firebase", "level_complete", {});
    EXPECT_EQ(analytics.eventsWritten(), 1u);
    EXPECT_EQ(reports.messages.size(), 1u);
    const auto lines = ReadJsonLines(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "level_complete");
}

TEST(JsonLinesAnalytics, AFullDiskIsReportedOnceAndTheCallerCarriesOn) {
    // This Linux device opens normally but fails each write as if the disk were full. The error
    // may show only when buffered text is flushed, so an event can count as written only after its
    // flush has succeeded.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    Reports reports;
    JsonLinesAnalytics analytics({"/dev/full", reports.Hook()});
    for (int i = 0; i < 4; ++i) {
        analytics.LogEvent("firebase", "player_open_chest", {});
    }
    EXPECT_EQ(analytics.eventsWritten(), 0u);
    EXPECT_EQ(analytics.eventsDropped(), 4u);
    ASSERT_EQ(reports.messages.size(), 1u);
    EXPECT_NE(reports.messages[0].find("/dev/full"), std::string::npos);
}
