// The terrain's records in the real save database: dug ground survives closing and reopening
// the file, together with the values written beside it.
#include "engine/terrain/SaveChunkStore.h"

#include "TerrainFixture.h"
#include "engine/store/KeyValueStore.h"
#include "support/TempDir.h"

#include <filesystem>

namespace engine::terrain::testing {
namespace {

namespace fs = std::filesystem;

class SaveChunkStoreTest : public TerrainTest {
protected:
    // Replaces the base SetUp without calling it, so m_terrain stays null and m_settings keeps its
    // defaults. Each test that needs a terrain builds one with Make over its own store.
    void SetUp() override {
        m_storeSettings.m_path = m_dir / "save.db";
        m_storeSettings.m_writeBackSeconds = 0.0f;
    }

    testsupport::TempDir _folder{"terrain-save"};
    // Initialised from _folder, so it has to be declared after it.
    const fs::path m_dir = _folder.Path();
    StoreSettings m_storeSettings;
};

TEST_F(SaveChunkStoreTest, DugGroundAndValuesSurviveReopeningTheSave) {
    std::vector<float> before;
    {
        // The inner scope matters: leaving it destroys the terrain, then the chunk store, then the
        // database handle, so the second Open below starts from the file and not from live
        // objects.
        auto kv = KeyValueStore::Open(m_storeSettings);
        ASSERT_TRUE(kv->IsPersistent());
        SaveChunkStore chunks(*kv);
        auto terrain = Make(SmallWorld(), &chunks);
        ASSERT_TRUE(terrain->Dig(
            Request({4.0f, -8.0f, 4.0f}, Brush::SPHERE, DigAction::DIG, 2.2f, 100.0f, 3)));
        ASSERT_TRUE(terrain->ProcessUntilIdle());
        // Set before PersistAll and never flushed by hand, so the zero pending count below can be
        // put down to the terrain write.
        kv->SetString("(0, -10, 0)", "0102");
        const PersistResult saved = terrain->PersistAll();
        ASSERT_TRUE(saved) << saved.m_error;
        EXPECT_GT(saved.m_chunksWritten, 0u);
        EXPECT_EQ(kv->PendingCount(), 0u) << "the terrain write commits pending values with it";
        before = Samples(*terrain, {0, -12, 0}, {8, -4, 8});
    }
    auto kv = KeyValueStore::Open(m_storeSettings);
    EXPECT_EQ(kv->GetString("(0, -10, 0)"), "0102");
    SaveChunkStore chunks(*kv);
    auto terrain = Make(SmallWorld(), &chunks);
    const LoadReport report = terrain->LoadPersisted();
    EXPECT_TRUE(report.m_ok);
    EXPECT_TRUE(report.m_problems.empty());
    // A load that found no records could also report no problems, so this shows that something was
    // really read.
    EXPECT_GT(report.m_chunksLoaded, 0u);
    // Same box and same spacing as before, so the vectors line up sample by sample. The comparison
    // has no tolerance.
    EXPECT_EQ(Samples(*terrain, {0, -12, 0}, {8, -4, 8}), before);
}

TEST_F(SaveChunkStoreTest, AStoreOnMemoryStillKeepsTheRecordsForTheRun) {
    auto kv = KeyValueStore::CreateInMemory();
    SaveChunkStore chunks(*kv);
    const std::uint8_t bytes[] = {1, 2, 3};
    const ChunkRecordView record{"1,2,3", bytes};
    ASSERT_TRUE(chunks.WriteRecords(std::span(&record, 1)));
    std::vector<ChunkRecord> read;
    ASSERT_TRUE(chunks.ReadAll(read));
    // Must be an ASSERT, because read[0] below would be out of bounds on an empty result.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].m_key, "1,2,3");
    EXPECT_EQ(read[0].m_bytes, (std::vector<std::uint8_t>{1, 2, 3}));
}

} // namespace
} // namespace engine::terrain::testing
