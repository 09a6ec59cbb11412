#pragma once
// Runs a program the way a player or a script starts it, for the tests that check the built
// program from the outside: its arguments and environment in, its output, exit status and
// JSON report out.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace testsupport {

struct ProgramSettings {
    std::filesystem::path program;
    std::vector<std::string> args;
    // "NAME=value" entries over the test's own environment, and names taken out of it.
    std::vector<std::string> setEnv;
    std::vector<std::string> unsetEnv;
    // Standard error on the same pipe as standard output, so both read in the order written.
    bool errorsIntoOutput = true;
    // When set: removed before the start and read as JSON once the program has ended.
    std::filesystem::path report;
    // Real seconds from the start; a program still running then is killed and the output
    // says so. By default well past the longest run a test asks for.
    double timeLimitSeconds = 1200.0;
};

struct ProgramResult {
    // The exit status; -1 when it did not exit on its own (a signal, the time limit) or
    // never started.
    int exitCode = -1;
    int signal = 0; // the signal that ended it, 0 when none did
    bool timedOut = false;
    std::string output; // standard output, with standard error when errorsIntoOutput
    std::string errors; // standard error otherwise
    // The report; discarded (is_discarded()) when there was none or it is not JSON.
    nlohmann::json report = nlohmann::json(nlohmann::json::value_t::discarded);
};

// One run of a program. Start() and Finish() for a test that waits for the end; NextLine()
// in between for one that reads the output as it comes (and may signal the program).
class ProgramRunner {
public:
    explicit ProgramRunner(ProgramSettings settings);
    // A program still running is killed and waited for.
    ~ProgramRunner();
    ProgramRunner(const ProgramRunner&) = delete;
    ProgramRunner& operator=(const ProgramRunner&) = delete;

    // False, with the reason in the result's output, when the program cannot be run.
    [[nodiscard]] bool Start();
    // The next line of standard output (with its newline when it had one); nothing once the
    // output has ended or the time limit is reached. Standard error is read meanwhile.
    [[nodiscard]] std::optional<std::string> NextLine();
    [[nodiscard]] bool Signal(int signal) const;
    // Reads the rest, waits for the end (within the time limit) and reads the report.
    [[nodiscard]] ProgramResult Finish();

    // Standard error read so far (not merged into the output).
    [[nodiscard]] const std::string& errorsSoFar() const { return _result.errors; }

private:
    // Waits up to the time limit for data on the open pipes; false once none is open or the
    // time is up.
    bool Pump();
    void KillAndReap();

    ProgramSettings _settings;
    ProgramResult _result;
    std::string _unread; // standard output not yet taken by NextLine
    pid_t _pid = -1;
    int _out = -1;
    int _err = -1;
    double _deadline = 0.0; // steady clock seconds
};

// Start(), then Finish().
[[nodiscard]] ProgramResult RunProgram(ProgramSettings settings);

// A program of this build (build/bin), and a file of the source tree.
[[nodiscard]] std::filesystem::path BuiltProgram(std::string_view name);
[[nodiscard]] std::filesystem::path SourcePath(std::string_view relative);

} // namespace testsupport
