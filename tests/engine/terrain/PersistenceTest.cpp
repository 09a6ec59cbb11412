// Persisting changed chunks and loading them back, including damaged records.
#include "TerrainFixture.h"

#include <functional>

namespace engine::terrain::testing {
namespace {

// The store belongs to the fixture and not to a terrain, so a second terrain can load what the
// first one persisted.
class PersistenceTest : public TerrainTest {
protected:
    // GoogleTest calls SetUp after the constructor, so the pointer has to be set here for the
    // fixture's own terrain to be made over this store.
    PersistenceTest() { m_storeForSetUp = &m_store; }
    // A fresh terrain over the same store, loaded and meshed, with its own sinks.
    std::unique_ptr<Terrain> Reload(RecordingSinks& sinks, LoadReport& report) {
        // Loading comes before the meshing, so the meshes in sinks already show the persisted
        // edits. The terrain delivers to sinks for as long as it lives; callers declare sinks
        // first so that it is destroyed last.
        std::unique_ptr<Terrain> t = Make(m_settings, &m_store, &sinks);
        report = t->LoadPersisted();
        EXPECT_TRUE(t->ProcessUntilIdle());
        return t;
    }
    // Mixes the kinds of change a record has to carry: dug and added ground, and a paint that
    // reaches beyond the dug sphere. The digs at y = 0 and 1 also change the ground surface, not
    // just buried chunks.
    void DigSome() {
        DigAndWait(Request({4.0f, -8.0f, 4.0f}, Brush::SPHERE, DigAction::DIG, 2.2f, 100.0f, 2));
        DigAndWait(Request({4.0f, -8.0f, 4.0f}, Brush::SPHERE, DigAction::PAINT, 3.0f, 40.0f, 6));
        DigAndWait(
            Request({12.0f, 0.0f, 12.0f}, Brush::ROUNDED_CUBE, DigAction::DIG, 1.5f, 50.0f, 4));
        DigAndWait(Request({12.0f, 1.0f, 4.0f}, Brush::STALAGMITE, DigAction::ADD, 1.0f, 70.0f, 1));
    }

    MemoryChunkStore m_store;
};

TEST_F(PersistenceTest, PersistThenLoadReproducesTheFieldAndMeshesExactly) {
    DigSome();
    const PersistResult saved = m_terrain->PersistAll();
    ASSERT_TRUE(saved) << saved.m_error;
    // Nothing was persisted before, so every stored chunk still counts as changed and has to be
    // written, one record each.
    EXPECT_EQ(saved.m_chunksWritten, m_terrain->stats().m_storedChunks);
    EXPECT_EQ(m_store.records().size(), saved.m_chunksWritten);

    RecordingSinks sinks;
    LoadReport report;
    std::unique_ptr<Terrain> loaded = Reload(sinks, report);
    EXPECT_TRUE(report.m_ok);
    EXPECT_TRUE(report.m_problems.empty());
    EXPECT_EQ(report.m_chunksLoaded, saved.m_chunksWritten);
    // Compares floats for equality on purpose: a record must bring back the exact samples, not
    // close ones. The box takes in the cave as well as the digs at the surface.
    EXPECT_EQ(Samples(*loaded, {-2, -12, -2}, {16, 3, 16}),
              Samples(*m_terrain, {-2, -12, -2}, {16, 3, 16}));
    ASSERT_EQ(sinks.m_meshes.size(), m_sinks.m_meshes.size());
    // With equal map sizes, finding each original chunk in the reloaded map proves that both hold
    // the same set; at() throws if one is absent.
    for (const auto& [coord, mesh] : m_sinks.m_meshes) {
        const ChunkMesh& other = sinks.m_meshes.at(coord);
        ASSERT_EQ(other.m_positions, mesh.m_positions);
        ASSERT_EQ(other.m_textureWeights, mesh.m_textureWeights);
        ASSERT_EQ(other.m_indices, mesh.m_indices);
    }
}

TEST_F(PersistenceTest, OnlyChunksChangedSinceTheLastPersistAreWritten) {
    DigSome();
    ASSERT_TRUE(m_terrain->PersistAll());
    const PersistResult again = m_terrain->PersistAll();
    EXPECT_TRUE(again);
    // The first persist must have cleared the changed marks, even though the chunks stay stored in
    // the terrain.
    EXPECT_EQ(again.m_chunksWritten, 0u);

    // A small dig inside one chunk (4 m chunks from -8 m: x 12..16, y -4..0, z 12..16).
    DigAndWait(Request({14.0f, -2.0f, 14.0f}, Brush::SPHERE, DigAction::DIG, 0.75f, 100.0f));
    // The sphere spans x and z 13.25 to 14.75 and y -2.75 to -1.25, more than a metre from the
    // chunk's faces. A larger or shifted dig would touch neighbours and raise the count.
    const PersistResult one = m_terrain->PersistAll();
    EXPECT_EQ(one.m_chunksWritten, 1u);
}

TEST_F(PersistenceTest, AFailedWriteLosesNothing) {
    DigSome();
    m_store.FailNextWrite("disk full");
    const PersistResult failed = m_terrain->PersistAll();
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.m_error.find("disk full"), std::string::npos);
    // The failure leaves no record behind, not even for other chunks of the same call.
    EXPECT_TRUE(m_store.records().empty());
    const PersistResult retried = m_terrain->PersistAll();
    EXPECT_TRUE(retried);
    // The full count shows that the failed call left all its chunks marked as changed. Had it
    // cleared the marks first, the retry would write too few.
    EXPECT_EQ(retried.m_chunksWritten, m_terrain->stats().m_storedChunks);
}

TEST_F(PersistenceTest, PersistIncludesRequestsNotYetMeshed) {
    ASSERT_TRUE(
        m_terrain->Dig(Request({4.0f, -8.0f, 4.0f}, Brush::SPHERE, DigAction::DIG, 2.0f, 100.0f)));
    // PersistAll has to take in the request that is still under way, or the reloaded terrain would
    // be solid at the dig's centre.
    ASSERT_TRUE(m_terrain->PersistAll()); // no ProcessFinished in between
    RecordingSinks sinks;
    LoadReport report;
    std::unique_ptr<Terrain> loaded = Reload(sinks, report);
    EXPECT_GT(loaded->FieldValue({4.0f, -8.0f, 4.0f}), 0.0f);
}

TEST_F(PersistenceTest, ADamagedRecordLoadsAsBaseShapeWhileItsNeighboursKeepTheirEdits) {
    // Two neighbouring chunks dug across their seam at x = 4 (chunk x 2 | chunk x 3).
    struct Case {
        const char* m_name;
        const char* m_problem;
        std::function<void(std::vector<std::uint8_t>&)> m_damage;
    };
    // Each damage aims at one check, and m_problem is the text its report must contain. The
    // single-byte cases touch the header: the start at byte 0, the version at 4, the settings at 8
    // and the sample size at 12.
    const Case cases[] = {
        {"truncated", "damaged", [](auto& b) { b.resize(b.size() / 2); }},
        {"bad header", "bad header", [](auto& b) { b[0] = 'X'; }},
        {"too short for a header", "bad header", [](auto& b) { b.resize(7); }},
        {"corrupt compressed data", "damaged",
         [](auto& b) {
             // Starts past the header bytes that the other cases change, so the header is still
             // accepted and the fault comes to light in the compressed data.
             for (std::size_t i = 20; i < b.size(); i += 7) {
                 b[i] ^= 0x5a;
             }
         }},
        {"wrong sample size", "bytes of samples", [](auto& b) { b[12] ^= 0x04; }},
        {"other settings", "other terrain settings", [](auto& b) { b[8] ^= 0xff; }},
        {"wrong version", "version", [](auto& b) { b[4] = 9; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Each case needs an empty store and a fresh terrain, so SetUp is called again by hand.
        // Otherwise edits and damaged records of the previous case would still be there.
        m_store.records().clear();
        SetUp();
        DigAndWait(Request({4.0f, -8.0f, 4.0f}, Brush::SPHERE, DigAction::DIG, 2.0f, 100.0f, 3));
        ASSERT_TRUE(m_terrain->PersistAll());
        // Taken before the damage, from the side of the hole at x = 4 and beyond, which the
        // damaged chunk does not cover.
        const std::vector<float> right = Samples(*m_terrain, {4, -10, 2}, {8, -6, 6});

        // Chunk (2, 1, 3) holds x 0..4, y -12..-8, z 4..8 (part of the hole's left half).
        const std::string damagedKey = "2,1,3";
        ASSERT_TRUE(m_store.records().count(damagedKey)) << "the dig should have stored that chunk";
        c.m_damage(m_store.records()[damagedKey]);

        RecordingSinks sinks;
        LoadReport report;
        std::unique_ptr<Terrain> loaded = Reload(sinks, report);
        // One unreadable record is listed as a problem but does not fail the load as a whole.
        EXPECT_TRUE(report.m_ok);
        ASSERT_EQ(report.m_problems.size(), 1u);
        EXPECT_NE(report.m_problems[0].find(damagedKey), std::string::npos) << report.m_problems[0];
        EXPECT_NE(report.m_problems[0].find(c.m_problem), std::string::npos)
            << report.m_problems[0];
        EXPECT_EQ(report.m_chunksLoaded, m_store.records().size() - 1);

        EXPECT_EQ(Samples(*loaded, {4, -10, 2}, {8, -6, 6}), right)
            << "the neighbours keep the hole";
        // The point is sqrt(3) = 1.73 m from the dig's centre, so it was open before the damage.
        // Negative means solid, so the chunk fell back to its base shape.
        EXPECT_LT(loaded->FieldValue({3.0f, -9.0f, 5.0f}), 0.0f)
            << "the damaged chunk is solid again";
        // Just as far from the centre, but in chunk (2, 2, 2), whose record was left alone.
        EXPECT_GT(loaded->FieldValue({3.0f, -7.0f, 3.0f}), 0.0f)
            << "its lower neighbour is still open";
    }
}

TEST_F(PersistenceTest, RecordsWithForeignKeysAreReportedAndSkipped) {
    DigSome();
    ASSERT_TRUE(m_terrain->PersistAll());
    // A real record's bytes, so that the keys are what is wrong: the first is no coordinate at
    // all, the second reads as one but lies outside the world.
    const std::vector<std::uint8_t> any = m_store.records().begin()->second;
    m_store.records()["not a chunk"] = any;
    m_store.records()["99,0,0"] = any;
    RecordingSinks sinks;
    LoadReport report;
    std::unique_ptr<Terrain> loaded = Reload(sinks, report);
    ASSERT_EQ(report.m_problems.size(), 2u);
    // The store's size includes the two foreign records, so all the genuine ones must have loaded.
    EXPECT_EQ(report.m_chunksLoaded, m_store.records().size() - 2);
    EXPECT_EQ(Samples(*loaded, {-2, -12, -2}, {16, 3, 16}),
              Samples(*m_terrain, {-2, -12, -2}, {16, 3, 16}));
}

} // namespace
} // namespace engine::terrain::testing
