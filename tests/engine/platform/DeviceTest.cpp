/*
 * Checks what the device layer reports and launches on a Linux desktop: network reachability,
 * simulated acceleration, address checks and the opening of outside programs. Reachability is
 * tested first on route table text passed straight to the parser, then against the tables of the
 * running machine. Launching is tested with FakeDesktop, which points PATH at a folder of small
 * scripts that record how they were called. Device keeps its settings for the whole process, so
 * tests that change one put it back, and the environment setting is tried in child processes.
 */
#include "engine/platform/Device.h"

#include "engine/platform/internal/DeviceProbes.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

using engine::Device;
using engine::NetworkReachability;
using engine::internal::ReachabilityFromRoutes;

// The column line that Linux prints at the top of its IPv4 table. The IPv6 table has none, so only
// the IPv4 texts start with it.
const char* IPV4_HEADER =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(Reachability, ReadFromTheRouteTables) {
    struct Case {
        const char* name;
        std::string ipv4;
        std::string ipv6;
        NetworkReachability expected;
    };
    // An entry for the loopback device with an all-zero destination, like a default route. It must
    // not count as a connection, or the local subnet case below would come out reachable.
    const std::string ipv6LoReject =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
    // A default route has destination and mask zero, and the lowest flag bit says that it is up:
    // 0003 is up with a gateway, while 0002 has the gateway but is down. In the case with two
    // networks the mobile route comes first with an equal metric, so taking the first line would
    // give the wrong answer. Empty and damaged tables must yield "not reachable".
    const Case cases[] = {
        {"cable default route",
         std::string(IPV4_HEADER) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
                                    "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         ipv6LoReject, NetworkReachability::VIA_LOCAL_AREA_NETWORK},
        {"only a local subnet",
         std::string(IPV4_HEADER) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         ipv6LoReject, NetworkReachability::NOT_REACHABLE},
        {"default route that is down",
         std::string(IPV4_HEADER) +
             "wlan0\t00000000\t0101A8C0\t0002\t0\t0\t600\t00000000\t0\t0\t0\n",
         "", NetworkReachability::NOT_REACHABLE},
        {"mobile data",
         std::string(IPV4_HEADER) +
             "wwan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         "", NetworkReachability::VIA_CARRIER_DATA},
        {"wifi beats mobile data",
         std::string(IPV4_HEADER) +
             "wwan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
             "wlp2s0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         "", NetworkReachability::VIA_LOCAL_AREA_NETWORK},
        {"IPv6 only", IPV4_HEADER,
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n" +
             ipv6LoReject,
         NetworkReachability::VIA_LOCAL_AREA_NETWORK},
        {"nothing at all", "", "", NetworkReachability::NOT_REACHABLE},
        {"damaged text", "garbage\n\n\t\t\n00000000", "zz 00", NetworkReachability::NOT_REACHABLE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReachabilityFromRoutes(c.ipv4, c.ipv6), c.expected) << c.name;
    }
}

TEST(Reachability, ForcedOfflineWins) {
    Device::SetForceOffline(true);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::NOT_REACHABLE);
    // Created while offline is forced and asked again at the end, which shows that it follows the
    // device's current answer and does not keep the one from its creation.
    const engine::DeviceNetworkStatus status; // what the game's services are handed
    EXPECT_FALSE(status.IsReachable());
    // The checks above are EXPECTs, so this line is reached even when one fails and later tests do
    // not inherit the forced state.
    Device::SetForceOffline(false);
    Device::RefreshReachability();
    // Whatever this machine has, the answer matches its own route tables.
    auto read = [](const char* path) {
        // A table that cannot be opened gives an empty string, which the parser accepts as having
        // no routes.
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    EXPECT_EQ(Device::internetReachability(),
              ReachabilityFromRoutes(read("/proc/net/route"), read("/proc/net/ipv6_route")));
    EXPECT_EQ(status.Reachability(), Device::internetReachability());
}

TEST(DeviceServices, DesktopHasNoAcceleration) {
    EXPECT_EQ(Device::acceleration(), engine::Vec3(0.0f));
    Device::SetSimulatedAcceleration({0.0f, -1.0f, 0.0f});
    EXPECT_EQ(Device::acceleration(), engine::Vec3(0.0f, -1.0f, 0.0f));
    // The simulated value belongs to the whole process; zero is what the first check of this test
    // expects to find.
    Device::SetSimulatedAcceleration(engine::Vec3(0.0f));
}

TEST(DeviceServices, OnlyWellFormedWebAndMailAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org", true},
        {"mailto:support@example.org", true},
        {"", false},
        {"example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://exa mple.org", false},
        {"https://example.org/\n", false},
        {":nothing", false},
    };
    for (const Case& c : cases) {
        // The check returns a reason for refusing, so an empty string means the address is
        // accepted.
        EXPECT_EQ(engine::internal::CheckOpenableUrl(c.url).empty(), c.ok) << c.url;
    }
    // The same refusal must come through the public call, with a message the caller can show.
    const engine::OpenResult refused = Device::OpenURL("file:///etc/passwd");
    EXPECT_FALSE(refused.opened);
    EXPECT_NE(refused.message.find("file"), std::string::npos) << refused.message;
}

// A PATH of fake desktop programs that write their arguments to a file.
class FakeDesktop : public ::testing::Test {
protected:
    // PATH is replaced, not extended, so programs installed on the machine cannot be found and a
    // test sees only those it adds.
    FakeDesktop() {
        const char* old = std::getenv("PATH");
        oldPath = old != nullptr ? old : "";
        ::setenv("PATH", dir.c_str(), 1);
    }
    ~FakeDesktop() override { ::setenv("PATH", oldPath.c_str(), 1); }
    void AddProgram(const std::string& name) {
        const std::filesystem::path p = dir / name;
        // The script sets its own PATH because the inherited one holds only the fake folder, where
        // mv does not exist. It writes to a temporary name and then renames, so a waiting test
        // never reads half a line. The unnamed stream closes at the end of this statement, before
        // the file is made executable and run.
        std::ofstream(p) << "#!/bin/sh\nPATH=/usr/bin:/bin\necho \"$0 $*\" > '"
                         << (dir / "called").string() << ".tmp'\nmv '" << (dir / "called").string()
                         << ".tmp' '" << (dir / "called").string() << "'\n";
        ::chmod(p.c_str(), 0755);
    }
    // The launched program runs on its own, so its record is polled for at most 200 * 10 ms = 2 s.
    // If it never appears, the result is an empty string and the caller's comparison fails without
    // hanging.
    std::string WaitForCall() {
        for (int i = 0; i < 200 && !std::filesystem::exists(dir / "called"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(dir / "called");
        std::string line;
        std::getline(in, line);
        return line;
    }
    // Must stay declared before dir, which is initialised from it; members are built in order of
    // declaration, and the constructor body already uses dir.
    testsupport::TempDir _folder{"desktop"};
    const std::filesystem::path dir = _folder.Path();
    std::string oldPath;
};

TEST_F(FakeDesktop, OpenUrlHandsTheAddressToXdgOpen) {
    // With an empty folder on PATH the launch must fail and name the program it lacked.
    const engine::OpenResult none = Device::OpenURL("https://example.org/a");
    EXPECT_FALSE(none.opened);
    EXPECT_NE(none.message.find("xdg-open"), std::string::npos);

    AddProgram("xdg-open");
    const engine::OpenResult r = Device::OpenURL("https://example.org/privacy?lang=en");
    EXPECT_TRUE(r.opened) << r.message;
    // The script records its own full path and then its arguments, so this also shows that the
    // query part arrives unchanged.
    EXPECT_EQ(WaitForCall(), (dir / "xdg-open").string() + " https://example.org/privacy?lang=en");
}

TEST_F(FakeDesktop, NetworkSettingsOpenWithTheFirstSettingsProgramTheDesktopHas) {
    struct Case {
        std::vector<std::string> programs;
        std::string expectedCall; // program and arguments; empty: nothing opens
    };
    // The third case adds kcmshell5 first yet expects gnome-control-center, so the preference is
    // the device's own and not the order of creation. "nm-connection-editor " ends in a space
    // because the script prints one before its empty argument list.
    const Case cases[] = {
        {{}, ""},
        {{"nm-connection-editor", "kcmshell5"}, "nm-connection-editor "},
        {{"kcmshell5", "gnome-control-center"}, "gnome-control-center network"},
        {{"systemsettings"}, "systemsettings kcm_networkmanagement"},
    };
    for (const Case& c : cases) {
        // Clears the programs and the call record of the previous case; a leftover record would
        // satisfy WaitForCall at once. The folder is made again under the same name because PATH
        // still points to it.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const std::string& p : c.programs) {
            AddProgram(p);
        }
        const engine::OpenResult r = Device::OpenNetworkSettings();
        if (c.expectedCall.empty()) {
            EXPECT_FALSE(r.opened);
            EXPECT_NE(r.message.find("no network settings program"), std::string::npos)
                << r.message;
            // Nothing was started, so waiting for a call would only use up the full two seconds.
            continue;
        }
        EXPECT_TRUE(r.opened) << r.message;
        // The arguments are joined to the folder as if part of a file name, which gives the same
        // text as the script's record.
        EXPECT_EQ(WaitForCall(), (dir / c.expectedCall).string());
    }
}

// The offline setting from the environment is read once, when the device is first asked:
// each case runs in a fresh copy of this program.
TEST(ReachabilityDeathTest, OfflineFromTheEnvironment) {
    // This style runs the test program again for each child, so the device has not been asked
    // before the variable is set, and the parent's environment stays as it was.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("OREVEIN_FORCE_OFFLINE", "1", 1);
            const bool offline = Device::forceOffline() && Device::internetReachability() ==
                                                               NetworkReachability::NOT_REACHABLE;
            std::_Exit(offline ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // "0" must mean not forced: the variable merely being present is not enough. Only the setting
    // is checked here, since reachability would depend on the machine. Exit code 0 again stands
    // for success.
    EXPECT_EXIT(
        {
            ::setenv("OREVEIN_FORCE_OFFLINE", "0", 1);
            std::_Exit(Device::forceOffline() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
