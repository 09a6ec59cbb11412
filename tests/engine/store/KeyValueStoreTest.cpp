// Values: read back at once, kinds, what Save commits, reopening, write-back timing.
#include "engine/store/KeyValueStore.h"

#include "StoreTestSupport.h"

#include <bit>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using engine::KeyValueStore;
using storetest::ReportLog;
using storetest::SettingsFor;
using storetest::TempDir;

namespace {

// Every test of this suite runs once per backend listed in BOTH_BACKENDS, so it may only expect
// what all of them share. Make() and _log come from the base class.
class StoreValuesTest : public storetest::BackendTest {};

TEST_P(StoreValuesTest, WriteIsReadBackAtOnce) {
    auto store = Make();
    store->SetInt("user_money", 25);
    store->SetFloat("user_health", 42.5f);
    store->SetString("chest", "0110");
    // The fallbacks differ from the stored values, so a read that missed the write would show.
    // Nothing has been saved yet, hence three pending keys.
    EXPECT_EQ(store->GetInt("user_money", 10), 25);
    EXPECT_EQ(store->GetFloat("user_health", 100.0f), 42.5f);
    EXPECT_EQ(store->GetString("chest", "empty"), "0110");
    EXPECT_TRUE(store->HasKey("chest"));
    EXPECT_EQ(store->PendingCount(), 3u);
    EXPECT_EQ(_log.Count(), 0u);
}

TEST_P(StoreValuesTest, MissingKeyAndOtherKindReadAsTheFallback) {
    auto store = Make();
    EXPECT_FALSE(store->HasKey("never"));
    EXPECT_EQ(store->KindOf("never"), KeyValueStore::ValueKind::NONE);
    EXPECT_EQ(store->GetInt("never", 7), 7);
    EXPECT_EQ(store->GetFloat("never", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("never", "empty"), "empty");

    store->SetInt("n", 3);
    EXPECT_TRUE(store->HasKey("n"));
    // Kinds are not converted: the stored integer 3 does not read as 3.0 but gives the fallback
    // 9.0.
    EXPECT_EQ(store->GetFloat("n", 9.0f), 9.0f);
    EXPECT_EQ(store->GetString("n", "x"), "x");

    EXPECT_EQ(store->KindOf("n"), KeyValueStore::ValueKind::INT);

    store->SetString("n", "three"); // a later write of another kind replaces the value
    EXPECT_EQ(store->KindOf("n"), KeyValueStore::ValueKind::TEXT);
    EXPECT_EQ(store->GetInt("n", -1), -1);
    EXPECT_EQ(store->GetString("n"), "three");
}

TEST_P(StoreValuesTest, OnlyRealChangesArePending) {
    auto store = Make();
    store->SetInt("k", 0); // a new key is a change even when it holds the zero value
    EXPECT_EQ(store->PendingCount(), 1u);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(store->PendingCount(), 0u);

    // Writing the value already held is no change, so the count stays at zero after the save.
    store->SetInt("k", 0);
    EXPECT_EQ(store->PendingCount(), 0u);
    store->SetFloat("k", 0.0f); // same bits, other kind
    EXPECT_EQ(store->PendingCount(), 1u);
    store->SetFloat("k", 2.0f);
    store->SetFloat("k", 3.0f);
    // The key was already pending from the change of kind, and the two writes since then do not
    // raise the count, because it counts keys and not writes.
    EXPECT_EQ(store->PendingCount(), 1u) << "a key changed twice is committed once";
    // An empty string under a new key is still a change, just as the zero was.
    store->SetString("s", "");
    EXPECT_EQ(store->PendingCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreValuesTest, storetest::BOTH_BACKENDS,
                         storetest::BackendName);

// Values chosen where a lossy round trip would show: integer limits, floats that do not survive
// a trip through text or double carelessly, NaN (which SQLite stores as NULL), signed zero,
// empty and non-ASCII strings, a string and a key with a NUL byte inside.
struct RoundTrip {
    std::string m_key;
    KeyValueStore::Value m_value;
};

// The s suffix matters for the entries with a NUL byte: it keeps the full length, so "a\0b" has
// three characters, where a plain literal would end at the NUL. Keys have to stay distinct, or a
// later entry would overwrite an earlier one before it is checked.
std::vector<RoundTrip> RoundTrips() {
    using namespace std::string_literals;
    return {
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int zero", 0},
        {"float tenth", 0.1f},
        {"float smallest", std::numeric_limits<float>::denorm_min()},
        {"float max", std::numeric_limits<float>::max()},
        {"float infinity", -std::numeric_limits<float>::infinity()},
        {"float nan", std::numeric_limits<float>::quiet_NaN()},
        {"float negative zero", -0.0f},
        {"string empty", ""s},
        {"string chunk", "0120"s},
        {"string scripts", "Tiếng Việt, ไทย, 한국어, 日本語, हिन्दी"s},
        {"string with nul", "a\0b"s},
        {"", "the empty key"s},
        {"(7, -10, 14)", "000"s},
        {"key\0nul"s, 5},
    };
}

// The kind held by the variant selects the setter. Anything that is neither integer nor float is
// taken as a string, and std::get throws if it is not one.
void Put(KeyValueStore& store, const RoundTrip& entry) {
    if (const auto* i = std::get_if<std::int32_t>(&entry.m_value)) {
        store.SetInt(entry.m_key, *i);
    } else if (const auto* f = std::get_if<float>(&entry.m_value)) {
        store.SetFloat(entry.m_key, *f);
    } else {
        store.SetString(entry.m_key, std::get<std::string>(entry.m_value));
    }
}

void ExpectStored(const KeyValueStore& store, const RoundTrip& entry) {
    SCOPED_TRACE("key \"" + entry.m_key + "\"");
    // Ends only this helper, so the caller goes on with the remaining entries.
    ASSERT_TRUE(store.HasKey(entry.m_key));
    if (const auto* i = std::get_if<std::int32_t>(&entry.m_value)) {
        // Flipping the lowest bit gives a fallback that always differs from the stored value, so a
        // silent fallback cannot pass. Unlike adding 1, it cannot overflow: the largest value
        // 2147483647 becomes 2147483646.
        EXPECT_EQ(store.GetInt(entry.m_key, *i ^ 1), *i);
    } else if (const auto* f = std::get_if<float>(&entry.m_value)) {
        const float read = store.GetFloat(entry.m_key, 12345.0f);
        // NaN is unequal even to itself, so it is only checked to be some NaN.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(read));
        } else {
            // Compared by bits because -0.0f == 0.0f holds, and a lost sign would pass an ordinary
            // comparison.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*f)) << read;
        }
    } else {
        EXPECT_EQ(store.GetString(entry.m_key, "fallback"), std::get<std::string>(entry.m_value));
    }
}

TEST(StoreReopenTest, SavedValuesComeBackExactly) {
    TempDir dir;
    ReportLog log;
    {
        auto store = KeyValueStore::Open(SettingsFor(dir / "save.db", log));
        // A store that is not backed by the file would accept every write and make the rest of the
        // test pointless.
        ASSERT_TRUE(store->IsPersistent());
        for (const RoundTrip& entry : RoundTrips()) {
            Put(*store, entry);
        }
        ASSERT_TRUE(store->Save());
    }
    // The first store was closed with its scope, so these values can only come from the file.
    auto reopened = KeyValueStore::Open(SettingsFor(dir / "save.db", log));
    for (const RoundTrip& entry : RoundTrips()) {
        ExpectStored(*reopened, entry);
    }
    // Loaded values count as saved. Otherwise every start would write the whole store again.
    EXPECT_EQ(reopened->PendingCount(), 0u);
    EXPECT_EQ(log.Count(), 0u) << log.Last();
    EXPECT_TRUE(storetest::FilesStartingWith(dir.Path(), "save.db.damaged").empty());
}

TEST(StoreReopenTest, MissingFoldersAreCreated) {
    TempDir dir;
    ReportLog log;
    const auto path = dir / "deeper/still/save.db";
    // The temporary store is destroyed at the end of the statement, which saves and closes it
    // before the next line opens the same path.
    KeyValueStore::Open(SettingsFor(path, log))->SetInt("k", 4);
    EXPECT_EQ(KeyValueStore::Open(SettingsFor(path, log))->GetInt("k"), 4);
    EXPECT_EQ(log.Count(), 0u) << log.Last();
}

TEST(StoreReopenTest, ClosingTheStoreSavesWhatIsPending) {
    TempDir dir;
    ReportLog log;
    // No Save is called, so the value can only reach the file through the closing of the store.
    KeyValueStore::Open(SettingsFor(dir / "save.db", log))->SetInt("user_money", 31);
    EXPECT_EQ(KeyValueStore::Open(SettingsFor(dir / "save.db", log))->GetInt("user_money"), 31);
}

// A second store on the same file sees what the first committed, and only that.
TEST(StoreCommitTest, SaveCommitsWhatChangedSinceTheLastSave) {
    TempDir dir;
    ReportLog log;
    auto store = KeyValueStore::Open(SettingsFor(dir / "save.db", log));
    store->SetInt("a", 1);
    store->SetInt("b", 1);
    ASSERT_TRUE(store->Save());
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    {
        // Opened while the first store still holds b = 2 and c = 3 uncommitted. It has to see b =
        // 1 and no c.
        auto observer = KeyValueStore::Open(SettingsFor(dir / "save.db", log));
        EXPECT_EQ(observer->GetInt("a"), 1);
        EXPECT_EQ(observer->GetInt("b"), 1);
        EXPECT_FALSE(observer->HasKey("c"));
    }
    ASSERT_TRUE(store->Save());
    auto observer = KeyValueStore::Open(SettingsFor(dir / "save.db", log));
    EXPECT_EQ(observer->GetInt("b"), 2);
    EXPECT_EQ(observer->GetInt("c"), 3);
}

// Looks at the file through a second store, so values still pending in the store under test stay
// invisible. It only reads and has nothing to save on closing. Its separate log keeps its reports
// out of the test's own log.
bool CommittedOnDisk(const std::filesystem::path& path, std::string_view key) {
    ReportLog quiet;
    return KeyValueStore::Open(SettingsFor(path, quiet))->HasKey(key);
}

struct WriteBackCase {
    const char* m_name;
    // Zero turns timed writing off; it does not mean writing on every tick.
    float m_interval;           // seconds
    std::vector<float> m_ticks; // real seconds per frame
    bool m_written;
};

class StoreWriteBackTest : public ::testing::TestWithParam<WriteBackCase> {};

// Ticks add up until they reach the interval. The file is checked while the store is still open,
// so the save on closing cannot be mistaken for a timed one.
TEST_P(StoreWriteBackTest, WritesBackOnlyOnceItsIntervalHasPassed) {
    const WriteBackCase& c = GetParam();
    TempDir dir;
    ReportLog log;
    auto settings = SettingsFor(dir / "save.db", log);
    settings.m_writeBackSeconds = c.m_interval;
    auto store = KeyValueStore::Open(settings);
    store->SetInt("energy_level", 2);
    for (const float tick : c.m_ticks) {
        store->Tick(tick);
    }
    EXPECT_EQ(CommittedOnDisk(settings.m_path, "energy_level"), c.m_written);
    // The pending count has to agree with the file: a timed write clears it, and without one the
    // key stays pending.
    EXPECT_EQ(store->PendingCount(), c.m_written ? 0u : 1u);
}

// The sums decide each case: 4.9 s is short of 5 s, while 2.5 + 2.5 reaches it exactly and is
// enough. The 130 frames make about 2.17 s, which leaves room for rounding above the 2 s interval.
// In the last case the negative tick adds nothing, and 1.5 s is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreWriteBackTest,
    ::testing::Values(
        WriteBackCase{"ShortOfTheInterval", 5.0f, {1.0f, 1.0f, 1.0f, 1.0f, 0.9f}, false},
        WriteBackCase{"AtTheInterval", 5.0f, {2.5f, 2.5f}, true},
        WriteBackCase{"OneLongFrame", 5.0f, {7.0f}, true},
        WriteBackCase{"ManyFrames", 2.0f, std::vector<float>(130, 1.0f / 60.0f), true},
        WriteBackCase{"TurnedOff", 0.0f, {100.0f}, false},
        WriteBackCase{"BackwardTimeIgnored", 2.0f, {-5.0f, 1.5f}, false}),
    [](const auto& testCase) { return std::string(testCase.param.m_name); });

TEST(StoreWriteBackTest, AnExplicitSaveRestartsTheInterval) {
    TempDir dir;
    ReportLog log;
    auto settings = SettingsFor(dir / "save.db", log);
    settings.m_writeBackSeconds = 5.0f;
    auto store = KeyValueStore::Open(settings);
    store->Tick(4.0f);
    // Nothing is pending here, yet the save still has to restart the interval.
    ASSERT_TRUE(store->Save());
    store->SetInt("late", 1);
    // Without the restart the total would be 6 s and this tick would write. Counted from the save
    // it is 2 s, and the next tick brings it to the full 5 s.
    store->Tick(2.0f); // 6 s since start, 2 s since the save
    EXPECT_FALSE(CommittedOnDisk(settings.m_path, "late"));
    store->Tick(3.0f);
    EXPECT_TRUE(CommittedOnDisk(settings.m_path, "late"));
}

struct LifecycleCase {
    const char* m_name;
    // Delivers one application notice to the open store.
    std::function<void(KeyValueStore&)> m_notice;
    bool m_written;
};

class StoreLifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(StoreLifecycleTest, FlushesOnPauseAndQuit) {
    TempDir dir;
    ReportLog log;
    auto store = KeyValueStore::Open(SettingsFor(dir / "save.db", log));
    store->SetString("lampPos0", "(1.00, -2.50, 3.00)");
    GetParam().m_notice(*store);
    // The store is still open here, so only the notice can have caused the write.
    EXPECT_EQ(CommittedOnDisk(dir / "save.db", "lampPos0"), GetParam().m_written);
}

// Pause and quit must write at once, since the process may not get another chance. Resuming sends
// the same notice with false and must leave the value pending.
INSTANTIATE_TEST_SUITE_P(
    Notices, StoreLifecycleTest,
    ::testing::Values(
        LifecycleCase{"Pause", [](KeyValueStore& s) { s.OnApplicationPause(true); }, true},
        LifecycleCase{"Resume", [](KeyValueStore& s) { s.OnApplicationPause(false); }, false},
        LifecycleCase{"Quit", [](KeyValueStore& s) { s.OnApplicationQuit(); }, true}),
    [](const auto& testCase) { return std::string(testCase.param.m_name); });

} // namespace
