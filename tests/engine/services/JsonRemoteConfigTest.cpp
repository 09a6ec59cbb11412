/*
 * Runs JsonRemoteConfig as a game loop would: a Runtime steps frames, a ServiceQueue delivers the
 * answers, and a JSON file in a temporary folder stands in for the server's document. The usual
 * path is to write the document, fetch it, activate the fetched values and then read them by key.
 * Requests are answered on a later frame, so the helpers step frames until a callback has filled
 * an optional. Reads see what was last activated, not what was last fetched. Problems with the
 * document arrive through a report hook and collect in a vector that the tests inspect.
 */
#include "engine/services/JsonRemoteConfig.h"

#include "ServicesTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/services/ForcedNetworkStatus.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <thread>

using engine::DependencyStatus;
using engine::FetchResult;
using engine::FetchStatus;
using engine::JsonRemoteConfig;
using servicestest::TempDir;
using servicestest::WriteFile;

namespace {

constexpr double STEP = 1.0 / 60.0;
// Holds one boolean, one number and one string. The tests compare against these exact values and
// the count of three keys, so a change here must be carried into them.
constexpr const char* GOOD_DOCUMENT =
    R"({"banner_ad_on_off": true, "inter_ad_capping_time": 50, "open_ad_id": "unit-7"})";

class JsonRemoteConfigTest : public ::testing::Test {
protected:
    // The document is written before the config is built, and the queue joins the runtime last, so
    // the first step already drains it. The report hook copies each text, because a string_view
    // need not outlive the call.
    JsonRemoteConfigTest() {
        WriteFile(documentPath, GOOD_DOCUMENT);
        engine::JsonRemoteConfigSettings settings;
        settings.m_documentPath = documentPath;
        settings.m_report = [this](std::string_view m) { reports.emplace_back(m); };
        config = std::make_unique<JsonRemoteConfig>(queue, network, settings);
        runtime.AddSystem(queue);
    }
    // The time scale is global state that one test sets to zero. It is put back here so that it
    // cannot slow or stop a later test.
    ~JsonRemoteConfigTest() override {
        runtime.RemoveSystem(queue);
        engine::Time::SetTimeScale(1.0f);
    }

    // Steps frames until `done` holds; returns how many it took (0: it held already).
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is tested before each step, so a result of 1 means that exactly one frame
        // was needed. Reaching the limit is not a failure here: the count is returned and the
        // caller has to check the outcome.
        int frames = 0;
        while (!done() && frames < limit) {
            runtime.Step(STEP);
            ++frames;
        }
        return frames;
    }

    // Fetch; returns the answer and checks it came on a later frame, on this thread.
    FetchResult FetchNow(double cacheExpiration = 0.0) {
        // An empty optional means "no answer yet", which a default FetchResult could not be told
        // apart from.
        std::optional<FetchResult> answer;
        std::thread::id answeredOn;
        config->Fetch(cacheExpiration, [&](const FetchResult& r) {
            answer = r;
            answeredOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(answer.has_value()) << "answered inside the request";
        EXPECT_EQ(config->LastFetchStatus(), FetchStatus::PENDING);
        EXPECT_GE(FramesUntil([&] { return answer.has_value(); }), 1);
        // Without an answer this id stays default-constructed and equals no running thread, so a
        // fetch that ran out of frames fails here as well.
        EXPECT_EQ(answeredOn, std::this_thread::get_id());
        return answer.value_or(FetchResult{});
    }

    bool ActivateNow() {
        std::optional<bool> activated;
        config->Activate([&](bool a) { activated = a; });
        EXPECT_FALSE(activated.has_value()) << "answered inside the request";
        // Activation has to answer on the very next frame, while a fetch may take several because
        // of its latency.
        EXPECT_EQ(FramesUntil([&] { return activated.has_value(); }), 1);
        return activated.value_or(false);
    }

    TempDir dir;
    // Built from dir, so dir has to be declared first. The order matters at the end too: members
    // are destroyed in reverse, so config goes before the network, queue and reports it was given.
    std::filesystem::path documentPath = dir / "remote_config.json";
    std::vector<std::string> reports;
    engine::ServiceQueue queue;
    engine::ForcedNetworkStatus network;
    std::unique_ptr<JsonRemoteConfig> config;
    engine::Runtime runtime;
};

using KeySet = std::set<std::string, std::less<>>;

} // namespace

// Takes one document through both steps. The boolean is true in the document, so reading false
// after the fetch shows that fetched values stay hidden until activation. The second activation
// returns false because no fetch came in between.
TEST_F(JsonRemoteConfigTest, FetchedValuesAreReadOnlyAfterActivation) {
    EXPECT_EQ(config->LastFetchStatus(), FetchStatus::NO_FETCH_YET);
    const FetchResult result = FetchNow();
    EXPECT_EQ(result.m_status, FetchStatus::SUCCESS);
    EXPECT_TRUE(result.m_message.empty());
    EXPECT_EQ(config->LastFetchStatus(), FetchStatus::SUCCESS);
    // Fetched, not active yet.
    EXPECT_FALSE(config->GetBoolean("banner_ad_on_off"));
    EXPECT_TRUE(config->ActiveKeys().empty());

    EXPECT_TRUE(ActivateNow());
    EXPECT_TRUE(config->GetBoolean("banner_ad_on_off"));
    EXPECT_EQ(config->GetInt64("inter_ad_capping_time"), 50);
    EXPECT_EQ(config->GetString("open_ad_id"), "unit-7");
    EXPECT_EQ(config->ActiveKeys(),
              (KeySet{"banner_ad_on_off", "inter_ad_capping_time", "open_ad_id"}));
    // Nothing new the second time.
    EXPECT_FALSE(ActivateNow());
    // Each key was read as the kind it is written in, and the early read of a key not yet active
    // is no problem of the document, so nothing is reported.
    EXPECT_TRUE(reports.empty());
}

struct FailureCase {
    const char* label;
    // Runs after a good fetch was activated and a valid new document was written. It brings about
    // one failure by changing the settings, the network or the file.
    std::function<void(engine::JsonRemoteConfigSettings&, engine::ForcedNetworkStatus&,
                       const std::filesystem::path&)>
        arrange;
    FetchStatus status;
    const char* messagePart;
    bool reported; // a document problem also goes to the report hook
};

// GoogleTest puts this text into the test name, so labels must be unique and use only letters,
// digits and underscores.
std::string FailureName(const ::testing::TestParamInfo<FailureCase>& param) {
    return param.param.label;
}

class FetchFailure : public JsonRemoteConfigTest,
                     public ::testing::WithParamInterface<FailureCase> {};

// Each case first activates the good document, then makes the next fetch fail and checks that
// status, message, reports and active values all agree.
TEST_P(FetchFailure, LeavesTheValuesOfTheLastGoodFetchInPlace) {
    ASSERT_TRUE(FetchNow().succeeded());
    ASSERT_TRUE(ActivateNow());

    // These values differ from the active ones on purpose. If a failed fetch kept any part of
    // them, the checks below would read false instead of true, 5 instead of 50, or two keys
    // instead of three.
    WriteFile(documentPath, R"({"banner_ad_on_off": false, "inter_ad_capping_time": 5})");
    GetParam().arrange(config->settings(), network, documentPath);
    const FetchResult result = FetchNow();
    EXPECT_EQ(result.m_status, GetParam().status);
    EXPECT_EQ(config->LastFetchStatus(), GetParam().status);
    EXPECT_NE(result.m_message.find(GetParam().messagePart), std::string::npos) << result.m_message;

    EXPECT_FALSE(ActivateNow()) << "a failed fetch has nothing to activate";
    EXPECT_TRUE(config->GetBoolean("banner_ad_on_off"));
    EXPECT_EQ(config->GetInt64("inter_ad_capping_time"), 50);
    EXPECT_EQ(config->ActiveKeys().size(), 3u);
    if (GetParam().reported) {
        // Exactly one report is allowed per failed fetch, and it has to name the file as well as
        // the problem. The assertion also guards the indexing that follows.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(documentPath.string()), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(GetParam().messagePart), std::string::npos) << reports[0];
    } else {
        // Being offline or refused by the server says nothing about the document, so the hook
        // stays silent.
        EXPECT_TRUE(reports.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FetchFailure,
    ::testing::Values(
        FailureCase{"offline", [](auto&, auto& net, auto&) { net.SetOffline(true); },
                    FetchStatus::UNAVAILABLE, "not reachable", false},
        FailureCase{"server_error", [](auto& s, auto&, auto&) { s.m_failFetches = true; },
                    FetchStatus::FAILURE, "server", false},
        FailureCase{"missing_file", [](auto&, auto&, auto& path) { std::filesystem::remove(path); },
                    FetchStatus::FAILURE, "expected a readable file", true},
        FailureCase{"malformed",
                    [](auto&, auto&, auto& path) {
                        // The newline puts the missing value on the second line, which lets the
                        // case check that the message gives the position of the error.
                        WriteFile(path, "{\"banner_ad_on_off\": false,\n \"x\": }");
                    },
                    FetchStatus::FAILURE, "line 2", true},
        FailureCase{"not_an_object", [](auto&, auto&, auto& path) { WriteFile(path, "[1, 2]"); },
                    FetchStatus::FAILURE, "expected an object, got [1,2]", true},
        FailureCase{"nested_value",
                    [](auto&, auto&, auto& path) {
                        // The first entry is valid on its own. The document is still refused as a
                        // whole, so the boolean stays true.
                        WriteFile(path, R"({"banner_ad_on_off": false, "ids": [1, 2]})");
                    },
                    FetchStatus::FAILURE,
                    "ids: expected a boolean, a number or a string, got [1,2]", true},
        // Too big for a double: refused with a message, not an exception out of the fetch.
        FailureCase{"number_too_big",
                    [](auto&, auto&, auto& path) { WriteFile(path, R"({"rate": 1e999})"); },
                    FetchStatus::FAILURE, "number overflow", true}),
    FailureName);

// At 60 frames a second, 0.5 s takes 30 frames, or 31 when the summed steps fall just short. With
// the time scale at zero, a latency counted in game time would never end and the frame limit would
// be hit.
TEST_F(JsonRemoteConfigTest, LatencyIsRealTimeAndAnOfflineFetchAlsoWaitsForIt) {
    config->settings().m_latencySeconds = 0.5f;
    engine::Time::SetTimeScale(0.0f); // a paused game still hears from the network
    for (const bool offline : {false, true}) {
        network.SetOffline(offline);
        std::optional<FetchStatus> status;
        config->Fetch(0.0, [&](const FetchResult& r) { status = r.m_status; });
        const int frames = FramesUntil([&] { return status.has_value(); });
        EXPECT_GE(frames, 30) << (offline ? "offline" : "online");
        EXPECT_LE(frames, 31) << (offline ? "offline" : "online");
        // An empty optional equals no status, so a fetch that was never answered fails here too.
        EXPECT_EQ(status, offline ? FetchStatus::UNAVAILABLE : FetchStatus::SUCCESS);
    }
}

TEST_F(JsonRemoteConfigTest, ExpirationZeroAsksTheServerEveryTimeALongerOneUsesTheCache) {
    ASSERT_TRUE(FetchNow(0.0).succeeded());
    ASSERT_TRUE(ActivateNow());
    EXPECT_EQ(config->GetInt64("inter_ad_capping_time"), 50);

    WriteFile(documentPath, R"({"inter_ad_capping_time": 20})");
    ASSERT_TRUE(FetchNow(0.0).succeeded());
    ASSERT_TRUE(ActivateNow());
    EXPECT_EQ(config->GetInt64("inter_ad_capping_time"), 20);
    // Activation replaces the whole set of values and does not merge. The two keys missing from
    // the second document are gone.
    EXPECT_EQ(config->ActiveKeys(), (KeySet{"inter_ad_capping_time"}));

    // Within the hour the device's cache answers, even offline, and brings nothing new.
    WriteFile(documentPath, R"({"inter_ad_capping_time": 99})");
    // Going offline proves where the answer comes from: a fetch that asked the server would now be
    // UNAVAILABLE. The 99 in the file must therefore never show up.
    network.SetOffline(true);
    EXPECT_TRUE(FetchNow(3600.0).succeeded());
    EXPECT_FALSE(ActivateNow());
    EXPECT_EQ(config->GetInt64("inter_ad_capping_time"), 20);
}

TEST_F(JsonRemoteConfigTest, ValuesAreTextReadAsTheAskedKind) {
    // The integer 9007199254740993 cannot be held by a double, which would round it to an even
    // neighbour, so it shows that numbers are not passed through one.
    WriteFile(documentPath, R"({
        "json_true": true, "word_yes": "YES", "one": 1, "zero_text": "0", "minus": -7,
        "huge": 9007199254740993, "fraction": 10.5, "word": "abc", "empty": ""
    })");
    ASSERT_TRUE(FetchNow().succeeded());
    ASSERT_TRUE(ActivateNow());

    struct Row {
        const char* key;
        bool asBool;
        std::int64_t asInt;
        const char* asText;
    };
    // Text that does not read as the asked kind gives false or 0. For example, "YES" is true as a
    // boolean but 0 as an integer, and -7 is a valid integer but false as a boolean.
    const Row rows[] = {
        {"json_true", true, 0, "true"}, {"word_yes", true, 0, "YES"},
        {"one", true, 1, "1"},          {"zero_text", false, 0, "0"},
        {"minus", false, -7, "-7"},     {"huge", false, 9007199254740993, "9007199254740993"},
        {"fraction", false, 0, "10.5"}, {"word", false, 0, "abc"},
        {"empty", false, 0, ""},        {"not_there", false, 0, ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(config->GetBoolean(row.key), row.asBool) << row.key;
        EXPECT_EQ(config->GetInt64(row.key), row.asInt) << row.key;
        EXPECT_EQ(config->GetString(row.key), row.asText) << row.key;
    }
    // Values that do not read as asked are reported once per key, naming key and text; a key
    // that is not there is not a problem of the document.
    std::vector<std::string> expectedKeys = {"json_true", "word_yes", "minus", "huge",
                                             "fraction",  "word",     "empty"};
    // Reports come in the order of the rows. "one" and "zero_text" read well both ways, and
    // "not_there" is absent, so seven of the ten keys remain. "fraction" fails as boolean and as
    // integer but counts once. The size is asserted first because the loop indexes both vectors.
    ASSERT_EQ(reports.size(), expectedKeys.size());
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_NE(reports[i].find("\"" + expectedKeys[i] + "\""), std::string::npos) << reports[i];
    }
    EXPECT_NE(reports[4].find("\"10.5\""), std::string::npos) << reports[4];
    // A further failing read of a key already reported must not add to the list.
    static_cast<void>(config->GetInt64("fraction"));
    EXPECT_EQ(reports.size(), expectedKeys.size());
}

TEST_F(JsonRemoteConfigTest, DependencyCheckAnswersTheConfiguredStatusOnALaterFrame) {
    for (const DependencyStatus wanted :
         {DependencyStatus::AVAILABLE, DependencyStatus::UNAVAILABLE_MISSING}) {
        // Changed on the live config, so the check has to use the setting in force when it is
        // asked, not one kept from construction.
        config->settings().m_dependencyStatus = wanted;
        std::optional<DependencyStatus> status;
        config->CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
        EXPECT_FALSE(status.has_value());
        EXPECT_EQ(FramesUntil([&] { return status.has_value(); }), 1);
        EXPECT_EQ(status, wanted);
    }
    EXPECT_EQ(engine::DependencyStatusName(DependencyStatus::UNAVAILABLE_MISSING),
              "UnavailableMissing");
}

// All three kinds of request are under way when the config goes. Its destruction has to withdraw
// them from the queue, since a later callback would reach an object that no longer exists.
TEST_F(JsonRemoteConfigTest, AConfigDestroyedWithAnswersOnTheWayIsNotCalledBack) {
    bool called = false;
    config->settings().m_latencySeconds = 0.1f;
    config->Fetch(0.0, [&](const FetchResult&) { called = true; });
    config->Activate([&](bool) { called = true; });
    config->CheckAndFixDependencies([&](DependencyStatus) { called = true; });
    config.reset();
    EXPECT_EQ(queue.PendingCount(), 0u);
    // The condition never holds, so all 30 frames run. That is 0.5 s, well past the latency of 0.1
    // s.
    FramesUntil([] { return false; }, 30);
    EXPECT_FALSE(called);
}

// Fetches the document at the default path with default settings, so a syntax error or an
// unsupported value in that file fails here. One step has to be enough for the answer.
TEST(JsonRemoteConfigData, TheShippedDocumentFetches) {
    engine::ServiceQueue queue;
    engine::ForcedNetworkStatus network;
    engine::Runtime runtime;
    runtime.AddSystem(queue);
    std::vector<std::string> reports;
    engine::JsonRemoteConfigSettings settings; // the default path: data/remote_config.json
    settings.m_report = [&](std::string_view m) { reports.emplace_back(m); };
    JsonRemoteConfig config(queue, network, settings);
    std::optional<FetchResult> result;
    config.Fetch(0.0, [&](const FetchResult& r) { result = r; });
    runtime.Step(STEP);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->succeeded()) << result->m_message;
    EXPECT_TRUE(reports.empty());
    runtime.RemoveSystem(queue);
}
