/*
 * Starts a child process with fork and exec, collects its output through pipes and turns its end
 * into a ProgramResult. Start() opens the pipes and sets the deadline; NextLine() and Finish()
 * both read through Pump(), which appends to the result and keeps a second copy of standard output
 * for NextLine(). A `_pid` above zero means a child that still has to be waited for, and a
 * descriptor of -1 means a closed pipe; the cleanup paths rest on these two rules.
 */
#include "support/ProgramRunner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace testsupport {
namespace {

// Steady clock, so a change of the system's date cannot move the deadline.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string NameOf(std::string_view entry) {
    // "PATH=/bin" gives "PATH"; an entry without '=' comes back whole, as substr() takes npos to
    // mean the rest.
    return std::string(entry.substr(0, entry.find('=')));
}

// The test's environment without the names taken out or set again, then the ones set.
std::vector<std::string> ChildEnvironment(const ProgramSettings& s) {
    std::vector<std::string> names = s.unsetEnv;
    for (const std::string& entry : s.setEnv) {
        // Names to be set are dropped from the inherited list too, so the child never sees an old
        // and a new value of the same name.
        names.push_back(NameOf(entry));
    }
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::find(names.begin(), names.end(), NameOf(*e)) == names.end()) {
            env.emplace_back(*e);
        }
    }
    env.insert(env.end(), s.setEnv.begin(), s.setEnv.end());
    return env;
}

// The pointers borrow the strings' buffers, so `strings` must outlive them unchanged. The null at
// the end is how execve() finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) {
        p.push_back(s.data());
    }
    p.push_back(nullptr);
    return p;
}

void Close(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        // Marks the descriptor as closed, so a second Close(), as in the destructor after
        // Finish(), does nothing.
        fd = -1;
    }
}

} // namespace

ProgramRunner::ProgramRunner(ProgramSettings settings) : _settings(std::move(settings)) {}

ProgramRunner::~ProgramRunner() {
    if (_pid > 0) {
        KillAndReap();
    }
    Close(_out);
    Close(_err);
}

bool ProgramRunner::Start() {
    if (!_settings.report.empty()) {
        std::error_code ignored;
        // Otherwise a report left by an earlier run could be read as this one's.
        std::filesystem::remove(_settings.report, ignored);
    }
    // Everything the child needs is made before the fork: the test may have threads, and
    // between fork and exec the child may only make system calls.
    std::vector<std::string> argStrings{_settings.program.string()};
    argStrings.insert(argStrings.end(), _settings.args.begin(), _settings.args.end());
    std::vector<std::string> envStrings = ChildEnvironment(_settings);
    std::vector<char*> argv = Pointers(argStrings);
    std::vector<char*> envp = Pointers(envStrings);

    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    int exec[2] = {-1, -1}; // carries errno when exec fails; closed by a successful exec
    // O_CLOEXEC closes the child's pipe ends at exec; the copies dup2() makes on standard output
    // and error lack the flag and stay open. With errorsIntoOutput the second pipe is not made and
    // its ends stay -1.
    if (::pipe2(out, O_CLOEXEC) != 0 ||
        (!_settings.errorsIntoOutput && ::pipe2(err, O_CLOEXEC) != 0) ||
        ::pipe2(exec, O_CLOEXEC) != 0) {
        _result.output = std::string("cannot make a pipe: ") + std::strerror(errno);
        for (int fd : {out[0], out[1], err[0], err[1], exec[0], exec[1]}) {
            Close(fd);
        }
        return false;
    }
    _pid = ::fork();
    if (_pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(_settings.errorsIntoOutput ? out[1] : err[1], STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        // The child reports the failed exec as a raw errno, then leaves by _exit(), which skips
        // the exit handlers and stream buffers copied from the test.
        const int why = errno;
        [[maybe_unused]] const ssize_t n = ::write(exec[1], &why, sizeof why);
        ::_exit(127);
    }
    // The parent has to drop its write ends, or its reads would never see the end of the output.
    Close(out[1]);
    Close(err[1]);
    Close(exec[1]);
    _out = out[0];
    _err = err[0];
    if (_pid < 0) {
        _result.output = std::string("cannot fork: ") + std::strerror(errno);
        Close(exec[0]);
        return false;
    }
    int why = 0;
    ssize_t n = 0;
    do {
        // Blocks until the exec is decided: success closes the write end and gives 0 bytes,
        // failure gives a whole int.
        n = ::read(exec[0], &why, sizeof why);
    } while (n < 0 && errno == EINTR);
    Close(exec[0]);
    if (n == static_cast<ssize_t>(sizeof why)) {
        _result.output = "cannot run " + argStrings[0] + ": " + std::strerror(why);
        ::waitpid(_pid, nullptr, 0);
        // The child is already reaped, so Finish() skips the waiting and leaves the exit code at
        // -1.
        _pid = -1;
        return false;
    }
    _deadline = Now() + _settings.timeLimitSeconds;
    return true;
}

// One round of poll and read, at most 4096 bytes from each pipe. True means only that the caller
// may go on: an interrupted wait brings no data and still returns true.
bool ProgramRunner::Pump() {
    pollfd fds[2];
    nfds_t count = 0;
    for (int fd : {_out, _err}) {
        if (fd >= 0) {
            fds[count++] = {fd, POLLIN, 0};
        }
    }
    const double left = _deadline - Now();
    if (count == 0 || left <= 0.0) {
        return false;
    }
    // The extra millisecond rounds up: with 0.0004 s left the cast gives 0, and poll would return
    // at once instead of waiting 1 ms.
    const int ready = ::poll(fds, count, static_cast<int>(left * 1000.0) + 1);
    if (ready < 0 && errno != EINTR) {
        Close(_out);
        Close(_err);
        return false;
    }
    char buffer[4096];
    for (nfds_t i = 0; i < count && ready > 0; ++i) {
        // A hang-up sets revents as well, so a pipe whose writer has gone is read, gives 0 and is
        // closed below.
        if (fds[i].revents == 0) {
            continue;
        }
        const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        const bool isOut = fds[i].fd == _out;
        if (n > 0) {
            (isOut ? _result.output : _result.errors).append(buffer, static_cast<std::size_t>(n));
            if (isOut) {
                _unread.append(buffer, static_cast<std::size_t>(n));
            }
        } else if (n == 0 || errno != EINTR) {
            Close(isOut ? _out : _err);
        }
    }
    return true;
}

std::optional<std::string> ProgramRunner::NextLine() {
    while (true) {
        const std::size_t end = _unread.find('\n');
        if (end != std::string::npos) {
            std::string line = _unread.substr(0, end + 1);
            _unread.erase(0, end + 1);
            return line;
        }
        // Ends with standard output, even when standard error is still open.
        if (_out < 0 || !Pump()) {
            break;
        }
    }
    // A last line without a newline is handed out once. At the time limit the pipe is still open,
    // so a partial line stays in the buffer.
    if (_out < 0 && !_unread.empty()) {
        return std::exchange(_unread, {});
    }
    return std::nullopt;
}

bool ProgramRunner::Signal(int signal) const {
    // The test of `_pid` matters: kill() with -1 would signal every process the user may signal.
    return _pid > 0 && ::kill(_pid, signal) == 0;
}

// Needs `_pid` above zero. SIGKILL cannot be caught, so the wait ends; it is repeated when a
// signal interrupts it.
void ProgramRunner::KillAndReap() {
    ::kill(_pid, SIGKILL);
    int status = 0;
    while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
    _pid = -1;
}

// Moves the result out, so it is good for one call. After a failed Start() it skips the waiting
// and returns the reason left in the output.
ProgramResult ProgramRunner::Finish() {
    if (_pid > 0) {
        while (Pump()) {
        }
        // The output may end before the program does (a closed pipe, a child of its own).
        int status = 0;
        pid_t done = 0;
        // WNOHANG returns 0 while the child runs, so this looks every 5 ms until the deadline.
        while ((done = ::waitpid(_pid, &status, WNOHANG)) == 0 && Now() < _deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (done == _pid) {
            _pid = -1;
            if (WIFEXITED(status)) {
                _result.exitCode = WEXITSTATUS(status);
            } else if (WIFSIGNALED(status)) {
                _result.signal = WTERMSIG(status);
            }
        } else {
            KillAndReap();
            _result.timedOut = true;
            _result.signal = SIGKILL;
            char note[96];
            std::snprintf(note, sizeof note,
                          "\n[the program ran past its time limit of %g s and was killed]\n",
                          _settings.timeLimitSeconds);
            _result.output += note;
        }
    }
    Close(_out);
    Close(_err);
    if (!_settings.report.empty()) {
        if (std::ifstream in(_settings.report); in) {
            // With exceptions turned off, bad JSON gives a discarded value instead of a throw.
            _result.report = nlohmann::json::parse(in, nullptr, false);
        }
    }
    return std::move(_result);
}

ProgramResult RunProgram(ProgramSettings settings) {
    ProgramRunner runner(std::move(settings));
    // A program that cannot start leaves the reason in the output.
    static_cast<void>(runner.Start());
    return runner.Finish();
}

std::filesystem::path BuiltProgram(std::string_view name) {
    return std::filesystem::path(OREVEIN_TEST_BIN_DIR) / name;
}

std::filesystem::path SourcePath(std::string_view relative) {
    return std::filesystem::path(OREVEIN_TEST_SOURCE_DIR) / relative;
}

} // namespace testsupport
