// The command line from whatever the fuzzer makes (arguments split at NUL bytes): every
// value is taken or refused with exit code 2, never an abort. Paths lose their slashes and
// the target works in a folder of its own, so no argument can point at a real file.
#include "FuzzCheck.h"

#include "app/Options.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool inFolder = [] {
        const auto folder = fuzz::WriteInput("cwd-marker", "").parent_path();
        std::filesystem::current_path(folder);
        // The refusals are printed; the fuzzer's own output is what matters.
        std::freopen("/dev/null", "w", stdout);
        return true;
    }();
    (void)inFolder;
    std::vector<std::string> args{"orevein"};
    std::string current;
    for (std::size_t i = 0; i < size && args.size() < 24; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0') {
            args.push_back(current);
            current.clear();
        } else if (c != '/') {
            current += c;
        }
    }
    args.push_back(current);
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    app::Options options;
    const std::optional<int> exit =
        app::ParseOptions(static_cast<int>(args.size()), argv.data(), options);
    fuzz::Require(!exit.has_value() || *exit == 0 || *exit == 2, "exit 0 (help) or 2");
    return 0;
}
