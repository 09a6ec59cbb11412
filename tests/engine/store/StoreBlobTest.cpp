// The blob table the terrain saves its changed chunks into.
#include "StoreTestSupport.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <map>

using engine::BlobView;
using engine::KeyValueStore;
using storetest::ReportLog;
using storetest::SettingsFor;
using storetest::TempDir;

namespace {

using Records = std::map<std::string, std::vector<std::uint8_t>>;

// A linear congruential generator: equal arguments give equal bytes, so a test can rebuild what it
// wrote. The top byte of each state is used because the low bits repeat in short cycles. Seed 0
// starts from state 1, steps to 1015568748 and gives 60 as its first byte.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = seed * 2654435761u + 1u;
    for (auto& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

bool Write(KeyValueStore& store, std::string_view ns, const Records& records) {
    std::vector<BlobView> views;
    for (const auto& [key, data] : records) {
        views.push_back({key, data});
    }
    return store.WriteBlobs(ns, views);
}

Records ReadAll(KeyValueStore& store, std::string_view ns) {
    Records read;
    std::vector<std::string> order;
    EXPECT_TRUE(store.ReadBlobs(ns, [&](const BlobView& record) {
        read.emplace(std::string(record.m_key),
                     std::vector<std::uint8_t>(record.m_data.begin(), record.m_data.end()));
        // The map sorts its own keys and would hide the order in which the store delivered them,
        // so that order is kept apart.
        order.emplace_back(record.m_key);
    }));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "records come in key order";
    return read;
}

class StoreBlobTest : public storetest::BackendTest {};

TEST_P(StoreBlobTest, BatchesReplaceByKeyWithinTheirNamespace) {
    using namespace std::string_literals;
    auto store = Make();
    // The s suffix keeps the packed key at its full 8 bytes; a plain literal would end at the
    // first NUL and leave a key of one byte.
    const Records first = {
        {"chunk 0 0 0", Pattern(70000, 1)},
        {"\x01\x00\x00\x00\xff\xff\xff\xff"s, Pattern(12, 2)}, // packed coordinates, NUL inside
        {"empty chunk", {}},
    };
    ASSERT_TRUE(Write(*store, "terrain", first));
    // The same key in a second namespace must come through the later write to terrain unchanged.
    ASSERT_TRUE(Write(*store, "other", {{"chunk 0 0 0", Pattern(5, 9)}}));
    EXPECT_EQ(ReadAll(*store, "terrain"), first);

    Records second = {{"chunk 0 0 0", Pattern(300, 3)}, {"chunk 1 0 0", Pattern(40, 4)}};
    ASSERT_TRUE(Write(*store, "terrain", second));
    // One key is replaced, by 300 bytes where 70000 stood, and one is added, so four records are
    // expected.
    Records expected = first;
    for (const auto& [key, data] : second) {
        expected[key] = data;
    }
    EXPECT_EQ(ReadAll(*store, "terrain"), expected);
    EXPECT_EQ(ReadAll(*store, "other"), (Records{{"chunk 0 0 0", Pattern(5, 9)}}));
    EXPECT_TRUE(ReadAll(*store, "nothing here").empty());
    EXPECT_EQ(_log.Count(), 0u) << _log.Last();
}

TEST_P(StoreBlobTest, ABatchCommitsThePendingValuesWithIt) {
    auto store = Make();
    store->SetString("(0, 0, 0)", "0020");
    ASSERT_TRUE(Write(*store, "terrain", {{"chunk 0 0 0", Pattern(64, 5)}}));
    // Save() was not called: the batch itself took the pending value along.
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(store->GetString("(0, 0, 0)"), "0020");
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreBlobTest, storetest::BOTH_BACKENDS, storetest::BackendName);

TEST(StoreBlobReopenTest, RecordsAndTheirValuesSurviveAReopenTogether) {
    TempDir dir;
    ReportLog log;
    Records chunks;
    // Each chunk has its own size, 16384 to 16447 bytes, and its own seed, so records swapped
    // between keys would not compare equal.
    for (int i = 0; i < 64; ++i) {
        chunks["chunk " + std::to_string(i)] =
            Pattern(16384 + static_cast<std::size_t>(i), static_cast<std::uint8_t>(i));
    }
    {
        auto store = KeyValueStore::Open(SettingsFor(dir / "save.db", log));
        store->SetInt("lampNums", 2);
        ASSERT_TRUE(Write(*store, "terrain", chunks));
        // Nothing of the store's own saving runs between the batch and this check.
        auto observer = KeyValueStore::Open(SettingsFor(dir / "save.db", log));
        EXPECT_EQ(observer->GetInt("lampNums"), 2);
        EXPECT_EQ(ReadAll(*observer, "terrain").size(), chunks.size());
    }
    auto reopened = KeyValueStore::Open(SettingsFor(dir / "save.db", log));
    EXPECT_EQ(ReadAll(*reopened, "terrain"), chunks);
    EXPECT_EQ(log.Count(), 0u) << log.Last();
}

} // namespace
