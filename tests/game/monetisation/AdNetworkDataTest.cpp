// The simulated ad networks' designer data: the shipped file reads whole, and a fault names
// the file, the field and what was expected.
#include "game/scenes/AdNetworkData.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

std::string Shipped() {
    std::ifstream in(std::string(OREVEIN_TEST_SOURCE_DIR) + "/data/ads/network.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(AdNetworkData, TheShippedFileReadsWhole) {
    std::string error;
    const auto data = game::AdNetworkData::Parse(Shipped(), "network.json", error);
    ASSERT_TRUE(data) << error;
    EXPECT_FALSE(data->network.networks.empty());
    EXPECT_NE(data->network.seed, data->mobileAds.seed) << "two generators, two streams";
}

TEST(AdNetworkData, AFaultNamesTheFieldAndWhatWasExpected) {
    struct Case {
        const char* pointer; // JSON pointer of the field changed
        nlohmann::json value;
        const char* path; // what the message must name
    };
    const Case cases[] = {
        {"/formats/interstitial/fillRate", 1.5, "formats.interstitial.fillRate"},
        {"/formats/rewarded/loadLatencyMinSeconds", 9.0, "formats.rewarded.loadLatencyMaxSeconds"},
        {"/networks/list", nlohmann::json::array(), "networks.list"},
        {"/appOpen/valueMicros", -3, "appOpen.valueMicros"},
        {"/seed", "seven", "seed"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = nlohmann::json::parse(Shipped());
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        std::string error;
        EXPECT_FALSE(game::AdNetworkData::Parse(doc.dump(), "network.json", error)) << c.pointer;
        EXPECT_NE(error.find("network.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
}
