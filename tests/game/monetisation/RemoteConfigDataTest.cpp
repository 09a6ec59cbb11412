// The remote configuration document shipped in data/ stands in for the server on desktop: it
// must hold every remote switch, with the values the store falls back to, so a desktop run
// behaves like a fresh install whether or not the fetch happens.
#include "engine/core/Runtime.h"
#include "engine/services/ForcedNetworkStatus.h"
#include "engine/services/JsonRemoteConfig.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/model/PrefData.h"
#include "game/model/PrefKeys.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>
#include <optional>

using game::PrefData;
namespace keys = game::PrefKeys;

// Drives a real fetch and activation against an empty store, then compares the active
// configuration with what the store getters return when nothing is saved.
TEST(RemoteConfigData, TheShippedDocumentHoldsEveryRemoteSwitchAtItsStoreDefault) {
    auto store = engine::KeyValueStore::CreateInMemory();
    // Nothing is written to this store during the test, so the PrefData getters compared below
    // give their fallback values.
    engine::Prefs::Scope prefs(*store);
    engine::ServiceQueue queue;
    engine::ForcedNetworkStatus network;
    engine::Runtime runtime;
    runtime.AddSystem(queue);
    engine::JsonRemoteConfig config(queue, network); // data/remote_config.json

    // Optionals keep "the callback never ran" apart from "it ran and reported false"; the asserts
    // below fail on both.
    std::optional<bool> fetched;
    std::optional<bool> activated;
    config.Fetch(0.0, [&](const engine::FetchResult& r) {
        fetched = r.succeeded();
        // Activation is requested from inside the fetch callback, so the frames stepped below have
        // to carry two answers, one after the other.
        config.Activate([&](bool a) { activated = a; });
    });
    testsupport::StepFrames(runtime, 3, 1.0 / 60.0);
    ASSERT_EQ(fetched, true);
    ASSERT_EQ(activated, true);

    // Comparing whole sets fails in both directions: on a switch missing from the document and on
    // an extra key in it.
    const std::set<std::string, std::less<>> expected = {
        std::string(keys::OPEN_AD_ON_OFF),        std::string(keys::OPEN_AD_ID),
        std::string(keys::OPEN_AD_CAPPING_TIME),  std::string(keys::BANNER_AD_ON_OFF),
        std::string(keys::INTER_AD_ON_OFF),       std::string(keys::INTER_AD_CAPPING_TIME),
        std::string(keys::SHOW_RATE_OFF_COUNTRY), std::string(keys::MREC_AD_ON_OFF),
        std::string(keys::INTER_BREAK_TIME)};
    EXPECT_EQ(config.ActiveKeys(), expected);

    // Each pair reads through the getter of the switch's own type, so changing a fallback in
    // PrefData without changing the document fails here.
    EXPECT_EQ(config.GetBoolean(keys::OPEN_AD_ON_OFF), PrefData::open_ad_on_off());
    EXPECT_EQ(config.GetString(keys::OPEN_AD_ID), PrefData::open_ad_id());
    EXPECT_EQ(config.GetInt64(keys::OPEN_AD_CAPPING_TIME), PrefData::open_ad_capping_time());
    EXPECT_EQ(config.GetBoolean(keys::BANNER_AD_ON_OFF), PrefData::banner_ad_on_off());
    EXPECT_EQ(config.GetBoolean(keys::INTER_AD_ON_OFF), PrefData::inter_ad_on_off());
    EXPECT_EQ(config.GetInt64(keys::INTER_AD_CAPPING_TIME), PrefData::inter_ad_capping_time());
    EXPECT_EQ(config.GetBoolean(keys::SHOW_RATE_OFF_COUNTRY), PrefData::show_rate_off_country());
    EXPECT_EQ(config.GetBoolean(keys::MREC_AD_ON_OFF), PrefData::mrec_ad_on_off());
    EXPECT_EQ(config.GetInt64(keys::INTER_BREAK_TIME), PrefData::inter_break_time());
    runtime.RemoveSystem(queue);
}
