/*
 * Tells the game whether the device has a network, and opens web addresses or the desktop's
 * network settings. The functions in the internal namespace work only from their arguments and the
 * file system: they judge route table text, search a path list and check an address. The Device
 * calls feed them the system's tables and the PATH variable. Reachability passes through the
 * forced-offline flag, then a two-second cache, then a fresh read. The flag, the cache and the
 * simulated acceleration share one DeviceState that State() creates on first use. A browser build
 * asks the page instead of reading tables or starting programs.
 */
#include "engine/platform/Device.h"

#include "engine/platform/internal/DeviceProbes.h"

#include <SDL.h>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <spdlog/spdlog.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)
namespace {

// The bodies are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, BrowserOnline, (), {
    return (typeof navigator === "undefined" || navigator.onLine) ? 1 : 0;
});

// A new tab, with no way back to the game's page. A blocked pop-up gives no tab.
EM_JS(int, OpenInNewTab, (const char* url), {
    const tab = typeof window === "undefined" ? null : window.open(UTF8ToString(url), "_blank");
    if (tab === null) {
        return 0;
    }
    tab.opener = null;
    return 1;
});
// clang-format on

} // namespace
#endif

namespace internal {

namespace {

// Matches by prefix, so "wwan0" and "rmnet_data0" both count as mobile data. A name that matches
// none of them, such as "wlan0" or "eth0", is treated as local network by the caller.
bool IsCarrierInterface(std::string_view name) {
    return name.starts_with("wwan") || name.starts_with("ppp") || name.starts_with("rmnet");
}

// Splits `text` into lines, and each line into whitespace-separated fields.
template <typename F> void ForEachRow(std::string_view text, F&& onRow) {
    // The fields are views into `text` and the array is reused from row to row. Entries at `n` and
    // beyond may still hold an earlier row's fields, so a callback must check `n` before it reads
    // one.
    std::array<std::string_view, 12> fields{};
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // A last line without a newline must end the loop here: npos + 1 wraps to 0, which would
        // hand back the same text forever.
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        std::size_t n = 0;
        std::size_t i = 0;
        while (i < line.size() && n < fields.size()) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) {
                ++i;
            }
            const std::size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                ++i;
            }
            // Trailing whitespace leaves `i` equal to `start`, and no empty field is stored. A
            // blank line therefore reports a row with `n` equal to 0.
            if (i > start) {
                fields[n++] = line.substr(start, i - start);
            }
        }
        onRow(fields, n);
    }
}

// Reads hex digits without a prefix: "0203" goes 0, 2, 32, 515, which is 0x203. One character that
// is no hex digit makes the whole result 0, and as route flags that reads as a route that is not
// up.
unsigned long Hex(std::string_view s) {
    unsigned long v = 0;
    for (char c : s) {
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                  : -1;
        if (d < 0) {
            return 0;
        }
        v = v * 16 + static_cast<unsigned long>(d);
    }
    return v;
}

bool AllZero(std::string_view s) {
    // An empty field is not a zero: without the first test a missing value would pass for a
    // default route.
    return !s.empty() && s.find_first_not_of('0') == std::string_view::npos;
}

// Bits of the kernel's route flags. 0x3 has RTF_UP and counts, while 0x203 also has RTF_REJECT and
// is passed over.
constexpr unsigned long RTF_UP = 0x1;
constexpr unsigned long RTF_REJECT = 0x200;

} // namespace

// Looks for default routes in both tables and notes which kind of interface each one uses. For
// example, "wlan0 00000000 0101A8C0 0003 0 0 600 00000000" has a zero destination, a zero mask and
// the up flag, so it sets `lan`. Empty texts give NOT_REACHABLE.
NetworkReachability ReachabilityFromRoutes(std::string_view ipv4Routes,
                                           std::string_view ipv6Routes) {
    bool lan = false;
    bool carrier = false;
    auto consider = [&](std::string_view iface, unsigned long flags) {
        // Loopback leads nowhere outside the device, and a reject route exists to refuse traffic,
        // so neither proves a connection even when it is a default route.
        if (iface == "lo" || (flags & RTF_UP) == 0 || (flags & RTF_REJECT) != 0) {
            return;
        }
        (IsCarrierInterface(iface) ? carrier : lan) = true;
    };
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    ForEachRow(ipv4Routes, [&](const auto& f, std::size_t n) {
        // Destination and mask must both be zero, because a zero destination with a longer mask
        // covers only part of the addresses. The heading row drops out here too, since
        // "Destination" is not made of zeros.
        if (n >= 8 && AllZero(f[1]) && AllZero(f[7])) {
            consider(f[0], Hex(f[3]));
        }
    });
    // Destination PrefixLen Source SourcePrefixLen NextHop Metric RefCnt Use Flags Iface
    ForEachRow(ipv6Routes, [&](const auto& f, std::size_t n) {
        if (n >= 10 && f[0].size() == 32 && AllZero(f[0]) && AllZero(f[1])) {
            consider(f[9], Hex(f[8]));
        }
    });
    // Local network wins whenever both kinds have a default route; the metrics of the routes are
    // not compared.
    if (lan) {
        return NetworkReachability::VIA_LOCAL_AREA_NETWORK;
    }
    return carrier ? NetworkReachability::VIA_CARRIER_DATA : NetworkReachability::NOT_REACHABLE;
}

// Tries the directories from left to right and returns the first match as a full path, or an empty
// string when none has the program. With "/usr/local/bin:/usr/bin", a copy in /usr/local/bin hides
// the one in /usr/bin.
std::string FindOnPath(std::string_view name, std::string_view pathList) {
    while (true) {
        const std::size_t colon = pathList.find(':');
        std::string_view dir = pathList.substr(0, colon);
        // An empty entry, as in "/bin::/usr/bin", is skipped. A shell would take it as the current
        // directory.
        if (!dir.empty()) {
            std::string candidate(dir);
            candidate += '/';
            candidate += name;
            struct stat st {};
            // The regular-file test is needed because directories usually carry the execute
            // permission as well and would pass access() alone.
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                ::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        if (colon == std::string_view::npos) {
            return {};
        }
        pathList.remove_prefix(colon + 1);
    }
}

// Returns an empty string when the address may be opened, otherwise the reason in words fit for a
// message. OpenURL relies on that convention.
std::string CheckOpenableUrl(std::string_view url) {
    if (url.empty()) {
        return "the address is empty";
    }
    for (char c : url) {
        // The cast keeps bytes of 0x80 and above out of this range where char is signed, so UTF-8
        // letters pass while spaces, line breaks and NUL do not.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            return "the address contains a space or a control character";
        }
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return "the address has no scheme (expected http://, https:// or mailto:)";
    }
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (scheme == "http" || scheme == "https") {
        const std::string_view rest = url.substr(colon + 1);
        if (!rest.starts_with("//") || rest.size() <= 2 || rest[2] == '/') {
            return "the web address has no host after '" + scheme + "://'";
        }
        return {};
    }
    if (scheme == "mailto") {
        // For "mailto:" the colon is at 6 and the size is 7, so 7 > 7 fails and the address counts
        // as empty.
        return url.size() > colon + 1 ? std::string{} : "the mail address is empty";
    }
    return "the scheme '" + scheme + "' is not opened by the game (only http, https and mailto)";
}

} // namespace internal

namespace {

struct DeviceState {
    bool forceOffline = false;
    bool envRead = false;
    // `readAt` and `reachability` mean something only while this is true.
    bool cached = false;
    std::chrono::steady_clock::time_point readAt{};
    NetworkReachability reachability = NetworkReachability::NOT_REACHABLE;
    Vec3 acceleration{0.0f};
};

DeviceState& State() {
    static DeviceState s;
    // The variable is read once, before any caller can touch the flag. A later SetForceOffline
    // therefore has the last word and is not overwritten by the environment.
    if (!s.envRead) {
        s.envRead = true;
        const char* env = std::getenv("OREVEIN_FORCE_OFFLINE");
        s.forceOffline = env != nullptr && std::string_view(env) == "1";
    }
    return s;
}

// A file that cannot be opened gives an empty string, which the route parser takes as no routes.
// The browser build has no call to this function, hence the attribute.
[[maybe_unused]] std::string ReadSmallFile(const char* path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Starts `argv` detached (it outlives no one and leaves no zombie): a child forks the
// program and exits at once; the grandchild is adopted by init.
bool SpawnDetached(const std::vector<std::string>& args) {
    // The pointers borrow the strings in `args`, which must stay unchanged until the fork.
    // Building the array first leaves the children with nothing but system calls to make.
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    // Both children leave through _exit, so the copied process neither runs the game's exit
    // handlers nor flushes its buffered output a second time.
    if (child == 0) {
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // The wait is short because the first child exits right after its own fork. True means that
    // the second fork worked; it does not tell whether execv found a program it could run.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string PathList() {
    const char* path = std::getenv("PATH");
    return path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
}

} // namespace

NetworkReachability DeviceNetworkStatus::Reachability() const {
    return Device::internetReachability();
}

NetworkReachability Device::internetReachability() {
    DeviceState& s = State();
    // The forced state is tested before the cache and leaves it alone, so switching it off can
    // bring back an answer up to two seconds old.
    if (s.forceOffline) {
        return NetworkReachability::NOT_REACHABLE;
    }
    const auto now = std::chrono::steady_clock::now();
    // A steady clock keeps the age right when the system time is changed. An answer read at 10.0 s
    // still serves at 11.9 s and is replaced at 12.1 s.
    if (!s.cached || now - s.readAt > std::chrono::seconds(2)) {
#if defined(__EMSCRIPTEN__)
        // A page sees no route tables; the browser only says whether it is online, and
        // not by which way, so online counts as the local network.
        const int online = BrowserOnline();
        s.reachability = online != 0 ? NetworkReachability::VIA_LOCAL_AREA_NETWORK
                                     : NetworkReachability::NOT_REACHABLE;
#else
        s.reachability = internal::ReachabilityFromRoutes(ReadSmallFile("/proc/net/route"),
                                                          ReadSmallFile("/proc/net/ipv6_route"));
#endif
        s.readAt = now;
        s.cached = true;
    }
    return s.reachability;
}

void Device::SetForceOffline(bool offline) {
    State().forceOffline = offline;
}

bool Device::forceOffline() {
    return State().forceOffline;
}

void Device::RefreshReachability() {
    State().cached = false;
}

Vec3 Device::acceleration() {
    return State().acceleration;
}

void Device::SetSimulatedAcceleration(const Vec3& g) {
    State().acceleration = g;
}

OpenResult Device::OpenURL(std::string_view url) {
    const std::string problem = internal::CheckOpenableUrl(url);
    if (!problem.empty()) {
        spdlog::warn("OpenURL refused '{}': {}", url, problem);
        return {false, problem};
    }
#if defined(__EMSCRIPTEN__)
    // A string_view need not end in NUL, so the address is copied before it is passed on as a C
    // string.
    const std::string address(url);
    const int opened = OpenInNewTab(address.c_str());
    if (opened == 0) {
        return {false, "the browser did not open a new tab (pop-ups blocked?)"};
    }
    return {true, "opened in a new tab"};
#endif
    // The path found here decides whether to go on and names the program in the message; the
    // opening itself is left to SDL_OpenURL.
    const std::string opener = internal::FindOnPath("xdg-open", PathList());
    if (opener.empty()) {
        return {false, "this desktop has no xdg-open to open addresses with"};
    }
    const std::string target(url);
    if (SDL_OpenURL(target.c_str()) != 0) {
        return {false, std::string("opening the address failed: ") + SDL_GetError()};
    }
    return {true, "opened with " + opener};
}

OpenResult Device::OpenNetworkSettings() {
#if defined(__EMSCRIPTEN__)
    return {false, "a web page cannot open the device's network settings"};
#endif
    struct Candidate {
        const char* program;
        const char* argument;
    };
    // Order is preference: the first program found on the path is used. The message at the end of
    // the function names these programs too and has to change with the table.
    static constexpr Candidate CANDIDATES[] = {
        {"gnome-control-center", "network"}, // "wifi" exists only with a wireless device
        {"nm-connection-editor", nullptr},
        {"kcmshell5", "kcm_networkmanagement"},
        {"systemsettings", "kcm_networkmanagement"},
    };
    const std::string paths = PathList();
    for (const Candidate& c : CANDIDATES) {
        const std::string full = internal::FindOnPath(c.program, paths);
        if (full.empty()) {
            continue;
        }
        // The full path goes first because execv takes it as the program file and does not search
        // PATH.
        std::vector<std::string> args{full};
        if (c.argument != nullptr) {
            args.emplace_back(c.argument);
        }
        if (SpawnDetached(args)) {
            return {true, "opened with " + full};
        }
        // A program that is installed but fails to start ends the search; the later candidates are
        // not tried.
        return {false, "starting " + full + " failed"};
    }
    return {false,
            "this desktop has no network settings program the game knows "
            "(looked for gnome-control-center, nm-connection-editor, kcmshell5, systemsettings)"};
}

} // namespace engine
