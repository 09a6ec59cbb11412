/*
 * Tests how lamps are saved as text records and read back. The store holds a count under
 * "lampNums" and, for each index from 0, one string for the position and one for the rotation.
 * Append writes after the current count and then raises it, while ReadAll walks up to the count
 * and leaves out what is absent or does not parse. The damaged cases write the keys directly to
 * get past Append, and every test has its own in-memory store.
 */
#include "game/model/LampRecords.h"

#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"

#include <cstdint>
#include <gtest/gtest.h>

using game::LampRecord;
using game::LampRecords;

namespace {
class LampRecordsTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    engine::Prefs::Scope scope{*store};
};
} // namespace

TEST_F(LampRecordsTest, WritesTheExactTextFormCutToHundredths) {
    // The cut goes downwards and not towards zero: 12.309 becomes 12.30, but -4.561 becomes -4.57.
    // In the same way 359.999 gives 359.99 and is not rounded up to 360.00.
    const LampRecord lamp{{12.309f, -4.561f, 0.0f}, {0.0f, 270.5f, 359.999f}};
    LampRecords::Append(std::span(&lamp, 1));
    EXPECT_EQ(store->GetInt("lampNums", -1), 1);
    EXPECT_EQ(store->GetString("lampPos0"), "(12.30, -4.57, 0.00)");
    EXPECT_EQ(store->GetString("lampRot0"), "(0.00, 270.50, 359.99)");
}

TEST_F(LampRecordsTest, AppendsAfterExistingRecordsAndReadsThemBack) {
    const std::vector<LampRecord> first{{{1, 2, 3}, {0, 90, 0}}};
    const std::vector<LampRecord> second{{{4, 5, 6}, {10, 0, 0}}, {{-7, -8, -9}, {0, 0, 45}}};
    LampRecords::Append(first);
    LampRecords::Append(second);
    // An empty append must change neither the count nor the keys; the check for "lampPos3" at the
    // end confirms that nothing was written past index 2.
    LampRecords::Append({});
    EXPECT_EQ(LampRecords::Count(), 3);
    const auto lamps = LampRecords::ReadAll();
    ASSERT_EQ(lamps.size(), 3u);
    // Index 2 is the second lamp of the second append, so the records keep the order in which they
    // were added.
    EXPECT_FLOAT_EQ(lamps[2].position.z, -9.0f);
    EXPECT_FLOAT_EQ(lamps[2].eulerAngles.z, 45.0f);
    EXPECT_FALSE(store->HasKey("lampPos3"));
}

TEST_F(LampRecordsTest, CorruptOrMissingRecordsAreSkipped) {
    store->SetInt("lampNums", 3);
    // One unreadable number discards the whole record, although its rotation is valid.
    store->SetString("lampPos0", "(1.00, oops, 2.00)");
    store->SetString("lampRot0", "(0.00, 0.00, 0.00)");
    store->SetString("lampPos1", "(5.00, -6.00, 7.00)");
    store->SetString("lampRot1", "(0.00, 180.00, 0.00)");
    // Record 2 is absent altogether.
    const auto lamps = LampRecords::ReadAll();
    // The result is packed: lamps[0] comes from stored record 1, so an index into the result is
    // not a record number.
    ASSERT_EQ(lamps.size(), 1u);
    EXPECT_FLOAT_EQ(lamps[0].position.x, 5.0f);
    EXPECT_FLOAT_EQ(lamps[0].eulerAngles.y, 180.0f);
}

// A damaged count: huge reads what is there without a huge allocation; negative restarts the
// records at 0 so that new lamps are restored again.
TEST_F(LampRecordsTest, ADamagedCountIsBoundedAndNewLampsStillComeBack) {
    store->SetInt("lampNums", INT32_MAX);
    store->SetString("lampPos0", "(1.00, 2.00, 3.00)");
    store->SetString("lampRot0", "(0.00, 0.00, 0.00)");
    // The count is cut to MAX_RECORDS, which bounds the walk in ReadAll. Just one record exists in
    // that range, so one lamp comes back.
    EXPECT_EQ(LampRecords::Count(), LampRecords::MAX_RECORDS);
    EXPECT_EQ(LampRecords::ReadAll().size(), 1u);

    store->SetInt("lampNums", -5);
    // A negative count reads as 0, so the next append writes index 0 again, over the record left
    // from the first half. That is why x reads 4 at the end and not 1.
    EXPECT_EQ(LampRecords::Count(), 0);
    const LampRecord lamp{{4, 5, 6}, {0, 90, 0}};
    LampRecords::Append(std::span(&lamp, 1));
    EXPECT_EQ(store->GetInt("lampNums", -1), 1);
    const auto lamps = LampRecords::ReadAll();
    ASSERT_EQ(lamps.size(), 1u);
    EXPECT_FLOAT_EQ(lamps[0].position.x, 4.0f);
}
