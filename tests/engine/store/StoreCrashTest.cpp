// What a process killed with SIGKILL leaves in the save: every commit, and nothing else.
#include "StoreTestSupport.h"
#include "engine/store/KeyValueStore.h"
#include "support/FaultyVfs.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>

using engine::BlobView;
using engine::KeyValueStore;
using storetest::ReportLog;
using storetest::SettingsFor;
using storetest::TempDir;

namespace {

struct KillCase {
    const char* m_name;
    bool m_syncEveryCommit;
    std::function<void(KeyValueStore&)> m_beforeKill; // after the writes, before SIGKILL
    bool m_survives;
};

class StoreKillTest : public ::testing::TestWithParam<KillCase> {};

// The child opens the save only after the fork and never closes it: SIGKILL ends it in
// the middle of whatever SQLite was holding.
TEST_P(StoreKillTest, CommittedWritesSurviveAndOthersDoNot) {
    const KillCase& c = GetParam();
    TempDir dir;
    ReportLog log;
    auto settings = SettingsFor(dir / "save.db", log);
    settings.m_writeBackSeconds = 2.0f;
    settings.m_syncEveryCommit = c.m_syncEveryCommit;
    {
        auto store = KeyValueStore::Open(settings);
        store->SetInt("user_money", 5);
    }

    const int status = storetest::RunInChild([&] {
        auto store = KeyValueStore::Open(settings);
        store->SetInt("user_money", 25);
        store->SetString("chest", "0110");
        c.m_beforeKill(*store);
        store->SetInt("written_after", 1); // never committed
        std::raise(SIGKILL);
        return 1; // not reached
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child should have been killed";
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto reopened = KeyValueStore::Open(settings);
    EXPECT_EQ(log.Count(), 0u) << "the killed process left a usable save: " << log.Last();
    EXPECT_EQ(reopened->GetInt("user_money"), c.m_survives ? 25 : 5);
    EXPECT_EQ(reopened->HasKey("chest"), c.m_survives);
    EXPECT_FALSE(reopened->HasKey("written_after"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreKillTest,
    ::testing::Values(
        KillCase{"Save", false, [](KeyValueStore& s) { ASSERT_TRUE(s.Save()); }, true},
        KillCase{"SaveSyncingEveryCommit", true, [](KeyValueStore& s) { ASSERT_TRUE(s.Save()); },
                 true},
        KillCase{"WriteBackDue", false,
                 [](KeyValueStore& s) {
                     s.Tick(1.0f);
                     s.Tick(1.0f);
                 },
                 true},
        KillCase{"Pause", false, [](KeyValueStore& s) { s.OnApplicationPause(true); }, true},
        KillCase{"BlobBatch", false,
                 [](KeyValueStore& s) {
                     const std::vector<std::uint8_t> chunk(3000, 7);
                     ASSERT_TRUE(s.WriteBlobs("terrain", std::vector<BlobView>{{"c", chunk}}));
                 },
                 true},
        KillCase{"NothingCommitted", false, [](KeyValueStore&) {}, false},
        KillCase{"WriteBackNotYetDue", false, [](KeyValueStore& s) { s.Tick(1.9f); }, false}),
    [](const auto& testCase) { return std::string(testCase.param.m_name); });

// A commit that fails part-way (the disk fills while its pages are written) leaves the save as
// the previous commit made it, even when the process dies right after.
TEST(StoreKillTest, AFlushThatFailsPartWayLeavesThePreviousSaveWhole) {
    TempDir dir;
    ReportLog log;
    auto settings = SettingsFor(dir / "save.db", log);
    settings.m_vfsName = storetest::FaultyVfs::Name();
    constexpr int KEYS = 400;

    const int status = storetest::RunInChild([&] {
        auto store = KeyValueStore::Open(settings);
        for (int i = 0; i < KEYS; ++i) {
            store->SetString("key " + std::to_string(i), std::string(100, 'a'));
        }
        if (!store->Save()) {
            return 2;
        }
        for (int i = 0; i < KEYS; ++i) {
            store->SetString("key " + std::to_string(i), std::string(100, 'b'));
        }
        // Enough room for a few pages of the new commit, not for all of them.
        storetest::FaultyVfs::FailWritesAfter(5 * 4096);
        if (store->Save() || storetest::FaultyVfs::RefusedWrites() == 0) {
            return 3;
        }
        std::raise(SIGKILL);
        return 4;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);

    auto reopened = KeyValueStore::Open(settings);
    int old = 0;
    for (int i = 0; i < KEYS; ++i) {
        old += reopened->GetString("key " + std::to_string(i)) == std::string(100, 'a') ? 1 : 0;
    }
    EXPECT_EQ(old, KEYS);
    EXPECT_EQ(log.Count(), 0u) << log.Last();
}

} // namespace
