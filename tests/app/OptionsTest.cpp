// The command line: every value the program cannot honour is refused before anything runs,
// with one line on standard error and exit code 2.
#include "app/Options.h"

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Feeds command lines straight to the option parser, without starting the program, and looks at
// what comes back. A helper turns a list of words into an argument array, runs the parser with
// standard error captured, and hands back the exit code, the error text and the filled options
// together. One test walks a table of refused command lines; the other takes values at the very
// edge of what is allowed and checks that they arrive in the options.
struct Parsed {
    std::optional<int> exitCode;
    std::string errors;
    app::Options options;
};

Parsed Parse(std::vector<std::string> args) {
    // The program name fills argv[0]. It goes in before any pointer is taken, because an insert
    // moves the strings and would leave earlier pointers dangling.
    args.insert(args.begin(), "orevein");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    Parsed p;
    // The capture must be closed by GetCapturedStderr before the next one starts, so it spans this
    // one call.
    testing::internal::CaptureStderr();
    p.exitCode = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), p.options);
    p.errors = testing::internal::GetCapturedStderr();
    return p;
}

struct Refused {
    std::vector<std::string> m_args;
    const char* m_named; // the option the message must name
};

TEST(OptionsTest, ValuesThatCannotBeHonouredAreRefusedWithOneLine) {
    const testsupport::TempDir dir{"options"};
    const std::string folder = dir.Path().string();
    // Several rows sit just past a limit that the next test accepts: 36288001 frames against
    // 36288000, 604800.5 seconds against 604800. "nan" has its own row because it compares false
    // with both ends of a range.
    const Refused cases[] = {
        {{"--frames", "1000000000000"}, "--frames"},
        {{"--frames", "9223372036854775807"}, "--frames"},
        {{"--frames", "99999999999999999999999"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "36288001"}, "--frames"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "-inf"}, "--seconds"},
        {{"--seconds", "1e308"}, "--seconds"},
        {{"--seconds", "1e15"}, "--seconds"},
        {{"--seconds", "604800.5"}, "--seconds"},
        {{"--seconds", "0"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--bot", ""}, "--bot"},
        {{"--report", ""}, "--report"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--report", folder}, "--report"},
        {{"--report", folder + "/missing/r.json"}, "--report"},
        {{"--view", "surface"}, "--view"},
        {{"--bogus"}, "--bogus"},
        {{"--workers", "0"}, "--workers"},
        {{"--workers", "257"}, "--workers"},
        {{"--workers", "2x"}, "--workers"},
        {{"--workers", "some"}, "--workers"},
        {{"--record", ""}, "--record"},
        {{"--record", folder + "/missing/run.rec"}, "--record"},
        {{"--replay", "run.rec", "--bot", "loop"}, "--bot"},
        {{"--replay", "run.rec", "--seconds", "5"}, "--seconds"},
        {{"--replay", "run.rec", "--ads", "sim"}, "--ads"},
        {{"--hand-over", "quick", "--record", folder + "/run.rec"}, "--hand-over"},
        {{"--hand-over", "sometimes"}, "--hand-over"},
    };
    for (const Refused& c : cases) {
        // The case's words follow a valid start, so the refusal can only come from them.
        std::vector<std::string> args{"--headless", "--data-dir", folder};
        args.insert(args.end(), c.m_args.begin(), c.m_args.end());
        const Parsed p = Parse(args);
        // "--bogus" stands alone, so the second word is read only where there is one.
        const std::string shown = c.m_args.front() + " " + (c.m_args.size() > 1 ? c.m_args[1] : "");
        EXPECT_EQ(p.exitCode, 2) << shown;
        EXPECT_NE(p.errors.find(c.m_named), std::string::npos) << shown << ": " << p.errors;
        EXPECT_EQ(std::count(p.errors.begin(), p.errors.end(), '\n'), 1)
            << shown << ": " << p.errors;
    }
}

TEST(OptionsTest, TheLimitsThemselvesAreTaken) {
    const testsupport::TempDir dir{"options"};
    const Parsed week = Parse({"--headless", "--seconds", "604800", "--report",
                               (dir / "r.json").string(), "--data-dir", dir.Path().string()});
    // An empty exit code means the parser did not ask the program to stop.
    EXPECT_EQ(week.exitCode, std::nullopt) << week.errors;
    EXPECT_EQ(week.options.seconds, 604800.0);
    const Parsed frames = Parse({"--headless", "--frames", "36288000", "--report", "-"});
    EXPECT_EQ(frames.exitCode, std::nullopt) << frames.errors;
    EXPECT_EQ(frames.options.frames, 36288000L);
    const Parsed view = Parse({"--screenshot", (dir / "s.png").string(), "--view", "tunnel"});
    // "all" is stored as 0, which cannot be mistaken for a typed "0", since that is refused above.
    for (const auto& [text, workers] :
         {std::pair{"1", 1}, std::pair{"256", 256}, std::pair{"all", 0}}) {
        const Parsed w = Parse({"--headless", "--workers", text});
        EXPECT_EQ(w.exitCode, std::nullopt) << w.errors;
        EXPECT_EQ(w.options.workers, workers) << text;
    }
    EXPECT_EQ(view.exitCode, std::nullopt) << view.errors;
    EXPECT_FALSE(fs::exists(dir / "r.json")) << "checking the report leaves no file behind";
}

} // namespace
