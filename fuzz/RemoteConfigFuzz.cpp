// The remote configuration stands for a network payload: a document from outside is either
// taken (every value as text) or refused with one line, and never ends the game.
#include "FuzzCheck.h"

#include "engine/services/JsonRemoteConfig.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::map<std::string, std::string, std::less<>> values{{"kept", "1"}};
    const std::string error =
        engine::JsonRemoteConfig::ParseDocument(fuzz::Text(data, size), "remote.json", values);
    if (!error.empty()) {
        fuzz::CheckMessage("remote configuration remote.json", error);
        fuzz::Require(values.size() == 1 && values.count("kept") == 1,
                      "a refused document leaves the values alone");
    }
    return 0;
}
