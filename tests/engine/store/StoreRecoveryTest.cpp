// Saves that cannot be used are moved aside, never deleted; saves that cannot be written
// leave the game running on memory. Each says so once.
#include "StoreTestSupport.h"
#include "engine/store/KeyValueStore.h"
#include "support/FaultyVfs.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <sys/wait.h>

using engine::BlobView;
using engine::KeyValueStore;
using storetest::FaultyVfs;
using storetest::FilesStartingWith;
using storetest::ReadBytes;
using storetest::ReportLog;
using storetest::SettingsFor;
using storetest::TempDir;
using storetest::WriteBytes;

namespace fs = std::filesystem;

namespace {

// The same seed gives the same bytes, so files can be compared after a move. From seed 1 the first
// state is 1015568748, whose top byte is 60, while an SQLite file starts with 'S', which is 83.
std::vector<std::uint8_t> Noise(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return bytes;
}

// A real save with enough in it to span many pages.
void MakeSave(const fs::path& path) {
    ReportLog log;
    auto store = KeyValueStore::Open(SettingsFor(path, log));
    // These values carry 60,000 bytes of text and the chunks below another 163,840, so the damage
    // cases that cut or overwrite the file have plenty to hit.
    for (int i = 0; i < 300; ++i) {
        store->SetString("key " + std::to_string(i),
                         std::string(200, static_cast<char>('a' + i % 26)));
    }
    const auto chunk = Noise(8192, 7);
    // All keys are built before the first view of one is taken: a growing vector moves its
    // strings, which would leave a view of an earlier key dangling.
    std::vector<std::string> keys;
    for (int i = 0; i < 20; ++i) {
        keys.push_back("chunk " + std::to_string(i));
    }
    std::vector<BlobView> records;
    for (const auto& key : keys) {
        records.push_back({key, chunk});
    }
    // The batch commits the pending strings with it, so no Save() is needed before the store
    // closes at the end of the function.
    ASSERT_TRUE(store->WriteBlobs("terrain", records));
}

// keepLog: the connection closes without folding its write-ahead log into the file, as a
// process that died would leave it.
void RunSql(const fs::path& path, const char* sql, bool keepLog = false) {
    // sqlite3_open creates a missing file, which is how the cases that do not call MakeSave get
    // their database.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keepLog ? 1 : 0, nullptr);
    char* error = nullptr;
    // SQLite allocates the message on failure and leaves the pointer null on success, so it is
    // tested before printing; sqlite3_free accepts null.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// One way to spoil a save. m_make gets a path in an empty folder and must leave a file there that
// the store refuses to use; m_name becomes part of the test's name, so it has to be unique and
// made of letters and digits.
struct DamageCase {
    const char* m_name;
    std::function<void(const fs::path& save)> m_make;
};

std::vector<DamageCase> DamageCases() {
    return {
        {"GarbageBytes", [](const fs::path& save) { WriteBytes(save, Noise(4096, 1)); }},
        {"TextFile",
         [](const fs::path& save) {
             const std::string text = "money=100\nthis is not a database\n";
             WriteBytes(save, {text.begin(), text.end()});
         }},
        {"TruncatedSave",
         [](const fs::path& save) {
             MakeSave(save);
             // The front two fifths stay, with the SQLite header in them, so the file still starts
             // like a real database while the pages behind are gone.
             fs::resize_file(save, fs::file_size(save) * 2 / 5);
         }},
        {"OverwrittenPages",
         [](const fs::path& save) {
             MakeSave(save);
             auto bytes = ReadBytes(save);
             const auto noise = Noise(3 * 4096, 3);
             // Bytes 4096 to 16383 become noise and the first 4096 stay, so the header still reads
             // well and the damage lies deeper. The save must be at least 16384 bytes long for the
             // copy to fit.
             std::copy(noise.begin(), noise.end(), bytes.begin() + 4096);
             WriteBytes(save, bytes);
         }},
        {"OtherProgramsDatabase",
         [](const fs::path& save) {
             // A sound SQLite database, but not one of the game's: being readable is not enough to
             // be taken as a save.
             RunSql(save, "CREATE TABLE settings (name TEXT, value TEXT); "
                          "INSERT INTO settings VALUES ('volume', '3');");
         }},
        {"NewerLayoutVersion",
         [](const fs::path& save) {
             MakeSave(save);
             // The default closing folds the log in, so the new version number stands in the
             // database file itself.
             RunSql(save, "PRAGMA user_version = 2;");
         }},
        {"NewerLayoutInItsLog",
         [](const fs::path& save) {
             MakeSave(save);
             // Here the new number is left in the write-ahead log and the main file still carries
             // the old one. A check that looked at the main file alone would accept this save.
             RunSql(save, "PRAGMA user_version = 2;", true);
         }},
        {"OurIdButNoTables",
         [](const fs::path& save) {
             // Both identifying numbers are set but the tables are not there, so the numbers alone
             // must not be enough for the store to accept the file.
             RunSql(save, "PRAGMA application_id = 1330791766; PRAGMA user_version = 1; "
                          "CREATE TABLE unrelated (x);");
         }},
        {"GarbageWithSideFiles",
         [](const fs::path& save) {
             // The side files have to move along with the save. Left behind, the old log would lie
             // beside the fresh save under the name SQLite looks for.
             WriteBytes(save, Noise(8192, 4));
             WriteBytes(fs::path(save.string() + "-wal"), Noise(5000, 5));
             WriteBytes(fs::path(save.string() + "-shm"), Noise(32768, 6));
         }},
    };
}

class StoreDamagedFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(StoreDamagedFileTest, IsMovedAsideAndAFreshSaveWorks) {
    TempDir dir;
    const fs::path save = dir / "save.db";
    GetParam().m_make(save);
    // Taken before the store opens, since opening moves the files. Side files are recorded where
    // they exist: GarbageWithSideFiles gives three entries, TextFile one under the empty suffix.
    std::map<std::string, std::vector<std::uint8_t>> before; // suffix -> bytes
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (fs::exists(save.string() + suffix)) {
            before[suffix] = ReadBytes(save.string() + suffix);
        }
    }

    ReportLog log;
    {
        auto store = KeyValueStore::Open(SettingsFor(save, log));
        const auto& notice = store->Notice();
        ASSERT_TRUE(notice.m_recoveredFromDamage) << log.Last();
        EXPECT_FALSE(notice.m_memoryOnly);
        EXPECT_TRUE(store->IsPersistent());
        // One message for the whole recovery, however many files were moved; the notice and the
        // log must carry the same text.
        ASSERT_EQ(log.Count(), 1u);
        EXPECT_EQ(notice.m_message, log.Last());
        EXPECT_NE(log.Last().find(save.string()), std::string::npos) << log.Last();
        EXPECT_NE(log.Last().find(notice.m_movedTo.string()), std::string::npos) << log.Last();
        EXPECT_EQ(notice.m_movedTo.parent_path(), dir.Path());
        // rfind with position 0 matches at the very start or not at all, so this is a test for the
        // prefix.
        EXPECT_EQ(notice.m_movedTo.filename().string().rfind("save.db.damaged-", 0), 0u);

        // Nothing of the old file is lost: it and its side files are where the notice says,
        // the file and its log byte for byte. (The -shm file is only an index of the log,
        // which every reader of a log updates.)
        for (const auto& [suffix, bytes] : before) {
            // Side files keep their suffix behind the new name, so SQLite would still find the log
            // of the moved save when it is opened there.
            const fs::path moved = notice.m_movedTo.string() + suffix;
            ASSERT_TRUE(fs::exists(moved)) << moved;
            if (suffix != std::string("-shm")) {
                EXPECT_EQ(ReadBytes(moved), bytes) << moved;
            }
        }

        // The fresh store starts empty and saves.
        EXPECT_FALSE(store->HasKey("key 1"));
        store->SetInt("user_money", 55);
        EXPECT_TRUE(store->Save());
    }
    auto reopened = KeyValueStore::Open(SettingsFor(save, log));
    // The value comes back from disk and the notice is clear, so the replacement is itself
    // accepted as a good save.
    EXPECT_EQ(reopened->GetInt("user_money"), 55);
    EXPECT_FALSE(reopened->Notice().m_recoveredFromDamage);
    EXPECT_EQ(log.Count(), 1u) << "reopening the fresh save reports nothing: " << log.Last();
    // One damaged save set; SQLite may have opened side files for it that went along.
    std::size_t movedSaves = 0;
    // The side files share the prefix of the moved save, so names ending in -wal or -shm count as
    // 0 and a save with both of them still counts as one.
    for (const fs::path& moved : FilesStartingWith(dir.Path(), "save.db.damaged-")) {
        const std::string name = moved.filename().string();
        movedSaves += name.ends_with("-wal") || name.ends_with("-shm") ? 0 : 1;
    }
    EXPECT_EQ(movedSaves, 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreDamagedFileTest, ::testing::ValuesIn(DamageCases()),
                         [](const auto& testCase) { return std::string(testCase.param.m_name); });

TEST(StoreDamagedFileTest, AnEmptyFileIsANewSaveAndStaysInPlace) {
    TempDir dir;
    WriteBytes(dir / "save.db", {});
    ReportLog log;
    // The store returned by Open is a temporary that closes at the end of this statement. The
    // value reaches the file through that close, without a Save(), and the next line reads it
    // back.
    KeyValueStore::Open(SettingsFor(dir / "save.db", log))->SetInt("k", 1);
    EXPECT_EQ(KeyValueStore::Open(SettingsFor(dir / "save.db", log))->GetInt("k"), 1);
    EXPECT_EQ(log.Count(), 0u) << log.Last();
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "save.db.damaged").empty());
}

// Rows changed behind the game's back (an editor, a damaged page that still parses) never
// load as a different number: what does not fit its kind loads as text.
TEST(StoreDamagedFileTest, RowsThatDoNotFitTheirKindLoadAsText) {
    TempDir dir;
    ReportLog log;
    {
        // The inner block closes the store before the rows are edited, so the edits meet a
        // finished save and the store below has to load them from disk.
        auto store = KeyValueStore::Open(SettingsFor(dir / "save.db", log));
        store->SetInt("wide", 1);
        store->SetInt("lowest", 1);
        store->SetInt("texty", 1);
        store->SetFloat("huge", 1.0f);
        store->SetFloat("wordy", 1.0f);
        ASSERT_TRUE(store->Save());
    }
    // 4294967301 is 2^32 + 5, so cutting it to 32 bits would quietly give 5. -2147483648 is the
    // lowest 32-bit integer and still fits. 1e300 is far above the largest float, about 3.4e38.
    RunSql(dir / "save.db", "UPDATE kv SET value = 4294967301 WHERE key = 'wide';"
                            "UPDATE kv SET value = -2147483648 WHERE key = 'lowest';"
                            "UPDATE kv SET value = 'ten' WHERE key = 'texty';"
                            "UPDATE kv SET value = 1e300 WHERE key = 'huge';"
                            "UPDATE kv SET value = 'x' WHERE key = 'wordy';");
    auto store = KeyValueStore::Open(SettingsFor(dir / "save.db", log));
    using Kind = KeyValueStore::ValueKind;
    EXPECT_EQ(store->KindOf("wide"), Kind::TEXT);
    // The value is now text, so GetInt falls back to the default passed in, while GetString still
    // shows the number as it was written.
    EXPECT_EQ(store->GetInt("wide", -1), -1);
    EXPECT_EQ(store->GetString("wide"), "4294967301");
    EXPECT_EQ(store->GetInt("lowest", 0), INT32_MIN);
    EXPECT_EQ(store->KindOf("texty"), Kind::TEXT);
    // Too large for a float but still a number: it loads as infinity, not as text and not as the
    // default 0.
    EXPECT_EQ(store->GetFloat("huge", 0.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->KindOf("wordy"), Kind::TEXT);
    // Odd rows are no reason to give up the whole save: nothing is reported and the other values
    // stay usable.
    EXPECT_EQ(log.Count(), 0u) << log.Last();
}

TEST(StoreDamagedFileTest, TwoDamagedSavesInARowKeepOneNameEach) {
    TempDir dir;
    ReportLog log;
    // Two different contents, so that a second move landing on the first file would show in the
    // bytes.
    const auto first = Noise(2048, 10);
    const auto second = Noise(2048, 11);
    WriteBytes(dir / "save.db", first);
    // The path is copied out before the temporary store closes at the end of the statement. By
    // then a fresh save.db stands in the old place, and the next write spoils that one.
    const fs::path movedFirst =
        KeyValueStore::Open(SettingsFor(dir / "save.db", log))->Notice().m_movedTo;
    WriteBytes(dir / "save.db", second);
    const fs::path movedSecond =
        KeyValueStore::Open(SettingsFor(dir / "save.db", log))->Notice().m_movedTo;
    ASSERT_FALSE(movedFirst.empty());
    ASSERT_FALSE(movedSecond.empty());
    // The two moves follow each other closely, so the new name must stay unique even then.
    EXPECT_NE(movedFirst, movedSecond);
    EXPECT_EQ(ReadBytes(movedFirst), first);
    EXPECT_EQ(ReadBytes(movedSecond), second);
    EXPECT_EQ(log.Count(), 2u);
}

// Checks inside a child process report the failing line through the exit code.
#define CHILD_CHECK(condition)                                                                     \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "child check failed at line %d: %s\n", __LINE__, #condition);     \
            return 1;                                                                              \
        }                                                                                          \
    } while (false)

// Has to differ from 0 and 1, which the children return for passed and failed.
constexpr int CHILD_CANNOT_DROP_ROOT = 77;

// Opening where nothing can be written: memory only, one message, values still usable.
int ExpectMemoryOnly(const engine::StoreSettings& settings, const ReportLog& log) {
    // Problems come back as a return value of 1, not as a gtest failure, because some callers run
    // this in a child process whose gtest state the parent never sees. Callers in the test process
    // compare the result with 0 themselves.
    auto store = KeyValueStore::Open(settings);
    CHILD_CHECK(store->Notice().m_memoryOnly);
    CHILD_CHECK(!store->Notice().m_recoveredFromDamage);
    CHILD_CHECK(!store->IsPersistent());
    CHILD_CHECK(log.Count() == 1);
    CHILD_CHECK(log.Last().find("memory only") != std::string::npos);
    store->SetInt("user_money", 12);
    CHILD_CHECK(store->GetInt("user_money") == 12);
    // A store that was memory only from the start reports success here. One that loses its disk
    // during play returns false instead, as DiskFillingDuringPlayKeepsValuesAndRetries shows.
    CHILD_CHECK(store->Save());
    std::vector<std::uint8_t> chunk = {1, 2, 3};
    CHILD_CHECK(store->WriteBlobs("terrain", std::vector<BlobView>{{"c", chunk}}));
    int records = 0;
    // A record of the right size adds 1 and one of a wrong size adds 100, so a sum of 1 means
    // exactly one record, with 3 bytes.
    CHILD_CHECK(store->ReadBlobs(
        "terrain", [&](const BlobView& r) { records += r.m_data.size() == 3 ? 1 : 100; }));
    CHILD_CHECK(records == 1);
    // Neither a long stretch of play nor quitting may repeat the message, so the count is checked
    // again afterwards.
    store->Tick(100.0f);
    store->OnApplicationQuit();
    CHILD_CHECK(log.Count() == 1);
    return 0;
}

void ExpectChildPassed(int status) {
    // The exit code has a meaning only after a normal exit, so this comes first. The assertion and
    // the skip below return from this helper alone: the caller's remaining lines still run, and
    // AnUnreadableSaveIsNeitherMovedNorReplaced needs that to restore its permissions.
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == CHILD_CANNOT_DROP_ROOT) {
        GTEST_SKIP() << "cannot drop root here, so a read-only folder would still be writable";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's message above";
}

TEST(StoreUnwritableTest, FolderThatCannotBeCreated) {
    TempDir dir;
    // A regular file stands where a folder is needed. Creating a folder beneath it fails even for
    // root, so this test needs no child process.
    WriteBytes(dir / "a-file", {1});
    ReportLog log;
    EXPECT_EQ(ExpectMemoryOnly(SettingsFor(dir / "a-file/saves/save.db", log), log), 0);
    EXPECT_NE(log.Last().find("cannot be created"), std::string::npos) << log.Last();
}

TEST(StoreUnwritableTest, ReadOnlyFolder) {
    TempDir dir;
    // The child may run as another user after dropping root, and that user needs read and search
    // rights here to reach the folder inside.
    fs::permissions(dir.Path(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const fs::path folder = dir / "readonly";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    ExpectChildPassed(storetest::RunInChild([&] {
        // Root ignores the missing write permission, so the child gives root up first. Doing it in
        // a child leaves the rights of the test process as they were.
        if (!storetest::DropRootIfAny()) {
            return CHILD_CANNOT_DROP_ROOT;
        }
        // The log belongs to the child: after the fork the parent cannot see what is added to it,
        // so the checks on it run here.
        ReportLog log;
        const int result = ExpectMemoryOnly(SettingsFor(folder / "save.db", log), log);
        CHILD_CHECK(!fs::exists(folder / "save.db"));
        return result;
    }));
}

// The player's progress in a save that can still be read is what the run starts from.
TEST(StoreUnwritableTest, ReadOnlyFolderHoldingASaveStartsFromIt) {
    TempDir dir;
    fs::permissions(dir.Path(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const fs::path folder = dir / "readonly";
    fs::create_directory(folder);
    {
        ReportLog log;
        auto store = KeyValueStore::Open(SettingsFor(folder / "save.db", log));
        store->SetInt("user_money", 777);
        std::vector<std::uint8_t> chunk(100, 9);
        ASSERT_TRUE(store->WriteBlobs("terrain", std::vector<BlobView>{{"chunk", chunk}}));
    }
    // Read after the block above has closed the store, so these are the bytes of a finished save.
    const auto bytes = ReadBytes(folder / "save.db");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    ExpectChildPassed(storetest::RunInChild([&] {
        if (!storetest::DropRootIfAny()) {
            return CHILD_CANNOT_DROP_ROOT;
        }
        ReportLog log;
        auto store = KeyValueStore::Open(SettingsFor(folder / "save.db", log));
        CHILD_CHECK(store->Notice().m_memoryOnly);
        CHILD_CHECK(log.Count() == 1);
        CHILD_CHECK(log.Last().find("starting from what the save holds") != std::string::npos);
        // The value and the 100-byte record both come from the file, so memory only does not mean
        // starting empty.
        CHILD_CHECK(store->GetInt("user_money") == 777);
        std::size_t size = 0;
        CHILD_CHECK(
            store->ReadBlobs("terrain", [&](const BlobView& r) { size = r.m_data.size(); }));
        CHILD_CHECK(size == 100);
        store->SetInt("user_money", 778);
        CHILD_CHECK(store->GetInt("user_money") == 778);
        // Save() succeeds although the file cannot take the new 778; the comparison after the
        // child ends shows that the file kept its bytes.
        CHILD_CHECK(store->Save());
        return 0;
    }));
    EXPECT_EQ(ReadBytes(folder / "save.db"), bytes) << "the read-only save is left untouched";
}

TEST(StoreUnwritableTest, DiskFullWhenTheSaveIsCreated) {
    TempDir dir;
    ReportLog log;
    auto settings = SettingsFor(dir / "save.db", log);
    settings.m_vfsName = FaultyVfs::Name();
    // 0 refuses writes from the first one on, and -1 below lifts the limit. The setting is static,
    // so it would carry over into later tests if left in place.
    FaultyVfs::FailWritesAfter(0);
    // The result is kept and checked after the limit is lifted, so a failed check inside the
    // helper cannot skip the reset.
    const int result = ExpectMemoryOnly(settings, log);
    FaultyVfs::FailWritesAfter(-1);
    EXPECT_EQ(result, 0);
    EXPECT_NE(log.Last().find("full"), std::string::npos) << log.Last();
}

// A save holding progress, closed cleanly (no log beside it).
std::vector<std::uint8_t> SaveWithProgress(const fs::path& path) {
    ReportLog log;
    {
        auto store = KeyValueStore::Open(SettingsFor(path, log));
        store->SetInt("user_money", 777);
        store->SetInt("level_INVENTORY", 3);
        std::vector<std::uint8_t> chunk(100, 9);
        EXPECT_TRUE(store->WriteBlobs("terrain", std::vector<BlobView>{{"chunk", chunk}}));
    }
    // Exactly one file may be left. Tests that compare this listing later would otherwise take a
    // leftover log for something their own store made.
    EXPECT_EQ(FilesStartingWith(path.parent_path(), "save.db"), std::vector<fs::path>{path});
    return ReadBytes(path);
}

// A save that exists but cannot be written at the start (the disk is full) is not a new
// game: the run plays from what it holds, in memory, and the file and its folder stay as
// they were, without empty side files.
TEST(StoreUnwritableTest, DiskFullAtTheStartPlaysFromTheSaveAndLeavesItAlone) {
    TempDir dir;
    const fs::path path = dir / "save.db";
    const auto bytes = SaveWithProgress(path);

    ReportLog log;
    auto settings = SettingsFor(path, log);
    settings.m_vfsName = FaultyVfs::Name();
    // Set after SaveWithProgress, which needs a disk that accepts writes.
    FaultyVfs::FailWritesAfter(0);
    {
        auto store = KeyValueStore::Open(settings);
        EXPECT_TRUE(store->Notice().m_memoryOnly);
        EXPECT_FALSE(store->Notice().m_recoveredFromDamage);
        EXPECT_EQ(store->GetInt("user_money"), 777);
        EXPECT_EQ(store->GetInt("level_INVENTORY"), 3);
        std::size_t size = 0;
        EXPECT_TRUE(
            store->ReadBlobs("terrain", [&](const BlobView& r) { size = r.m_data.size(); }));
        EXPECT_EQ(size, 100u);
        ASSERT_EQ(log.Count(), 1u);
        EXPECT_NE(log.Last().find("starting from what the save holds"), std::string::npos)
            << log.Last();
        // 900 lives in memory alone: the last part of the test opens the save again and finds 777.
        store->SetInt("user_money", 900);
        EXPECT_EQ(store->GetInt("user_money"), 900);
        store->OnApplicationQuit();
    }
    // The limit is lifted after the block has closed the store, so quitting and closing also ran
    // against the full disk and had no chance to change the file.
    FaultyVfs::FailWritesAfter(-1);
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(FilesStartingWith(dir.Path(), "save.db"), std::vector<fs::path>{path});

    // A log of its own, since the first one already holds the message about the full disk and this
    // opening must add none.
    ReportLog quiet;
    auto again = KeyValueStore::Open(SettingsFor(path, quiet));
    EXPECT_TRUE(again->IsPersistent());
    EXPECT_EQ(again->GetInt("user_money"), 777);
    EXPECT_EQ(quiet.Count(), 0u) << quiet.Last();
}

// A save the player cannot read (its permissions) is not damage: it is neither moved aside
// nor replaced by a fresh game, and no side files are made beside it.
TEST(StoreUnwritableTest, AnUnreadableSaveIsNeitherMovedNorReplaced) {
    TempDir dir;
    // The folder is writable for everyone, so the child could rename the save or create files
    // beside it. That they stay as they were is then the store's doing, not that of the folder's
    // permissions.
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::others_all);
    const fs::path path = dir / "save.db";
    const auto bytes = SaveWithProgress(path);
    // No permission bits at all, so the file is closed to its owner too, which matters when the
    // tests do not run as root.
    fs::permissions(path, fs::perms::none);
    ExpectChildPassed(storetest::RunInChild([&] {
        if (!storetest::DropRootIfAny()) {
            return CHILD_CANNOT_DROP_ROOT;
        }
        ReportLog log;
        {
            auto store = KeyValueStore::Open(SettingsFor(path, log));
            CHILD_CHECK(store->Notice().m_memoryOnly);
            CHILD_CHECK(!store->Notice().m_recoveredFromDamage);
            CHILD_CHECK(log.Count() == 1);
            CHILD_CHECK(log.Last().find("cannot be read") != std::string::npos);
            store->SetInt("user_money", 5);
            store->OnApplicationQuit();
        }
        CHILD_CHECK(FilesStartingWith(dir.Path(), "save.db") == std::vector<fs::path>{path});
        return 0;
    }));
    // The parent needs its read permission back before it can compare the bytes.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(FilesStartingWith(dir.Path(), "save.db"), std::vector<fs::path>{path});
}

TEST(StoreUnwritableTest, DiskFillingDuringPlayKeepsValuesAndRetries) {
    TempDir dir;
    ReportLog log;
    auto settings = SettingsFor(dir / "save.db", log);
    settings.m_vfsName = FaultyVfs::Name();
    settings.m_writeBackSeconds = 5.0f;
    // The disk still accepts writes here, so the store starts out persistent and loses the disk
    // later.
    auto store = KeyValueStore::Open(settings);
    ASSERT_TRUE(store->IsPersistent());

    FaultyVfs::FailWritesAfter(0);
    // The counter is static and may already hold refusals from earlier tests, so the growth is
    // compared, not the total.
    const int refusedBefore = FaultyVfs::RefusedWrites();
    store->SetInt("user_money", 90);
    EXPECT_FALSE(store->Save());
    EXPECT_GT(FaultyVfs::RefusedWrites(), refusedBefore);
    EXPECT_TRUE(store->Notice().m_memoryOnly);
    EXPECT_EQ(store->GetInt("user_money"), 90);
    // A failed save keeps the value pending, which is what lets a later write-back pick it up.
    EXPECT_EQ(store->PendingCount(), 1u);
    store->SetInt("user_money", 91);
    store->Tick(5.0f); // the write-back retries, quietly
    EXPECT_FALSE(store->Save());
    std::vector<std::uint8_t> chunk(10, 1);
    EXPECT_FALSE(store->WriteBlobs("terrain", std::vector<BlobView>{{"c", chunk}}));
    // Four attempts have failed by now, two saves, one write-back and one batch, and together they
    // gave one message.
    EXPECT_EQ(log.Count(), 1u) << log.Last();
    EXPECT_NE(log.Last().find("tried again"), std::string::npos) << log.Last();

    FaultyVfs::FailWritesAfter(-1);
    // Another 5 seconds make the write-back due again. It succeeds without a call to Save(),
    // clears the memory-only notice and adds the second message.
    store->Tick(5.0f);
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_FALSE(store->Notice().m_memoryOnly);
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_NE(log.Last().find("written again"), std::string::npos) << log.Last();
    store.reset();

    ReportLog quiet;
    auto reopened = KeyValueStore::Open(SettingsFor(dir / "save.db", quiet));
    // 91 was set while the disk was full. Values wait for the retry, but the batch refused at that
    // time does not: its caller got false and would have to write it again.
    EXPECT_EQ(reopened->GetInt("user_money"), 91);
    int records = 0;
    EXPECT_TRUE(reopened->ReadBlobs("terrain", [&](const BlobView&) { ++records; }));
    EXPECT_EQ(records, 0) << "the refused batch left nothing behind";
    EXPECT_EQ(quiet.Count(), 0u) << quiet.Last();
}

} // namespace
