// How requests travel: refusals, completion order, threads, and the hand-over to the sinks.
#include "TerrainFixture.h"

#include <cmath>
#include <functional>
#include <limits>

namespace engine::terrain::testing {
namespace {

// Each case starts from a valid request and spoils one thing, so a refusal can only come from
// that. The reason is matched as a substring, which leaves the rest of the wording free.
TEST_F(TerrainTest, RefusedRequestsSayWhyAndNeverCallBack) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* m_reason;
        std::function<void(DigRequest&)> m_spoil;
    };
    const Case cases[] = {
        {"position", [&](DigRequest& r) { r.m_position.y = nan; }},
        {"size", [&](DigRequest& r) { r.m_size = -1.0f; }},
        {"size", [&](DigRequest& r) { r.m_size = inf; }},
        {"opacity", [&](DigRequest& r) { r.m_opacity = 100.5f; }},
        {"opacity", [&](DigRequest& r) { r.m_opacity = -3.0f; }},
        {"opacity", [&](DigRequest& r) { r.m_opacity = nan; }},
        {"stalagmite height", [&](DigRequest& r) { r.m_stalagmiteHeight = -8.0f; }},
        {"unknown brush", [&](DigRequest& r) { r.m_brush = static_cast<Brush>(9); }},
        {"unknown action", [&](DigRequest& r) { r.m_action = static_cast<DigAction>(12); }},
        {"texture index 8", [&](DigRequest& r) { r.m_textureIndex = 8; }},
        {"texture index -1",
         [&](DigRequest& r) {
             // Switched to a painting action, while the index 8 case above keeps DIG: both actions
             // have their texture index checked.
             r.m_action = DigAction::PAINT;
             r.m_textureIndex = -1;
         }},
        {"outside the world",
         [&](DigRequest& r) {
             r.m_position = {1000.0f, 0.0f, 0.0f};
         }},
        {"outside the world",
         [&](DigRequest& r) {
             r.m_position = {4.0f, -17.5f, 4.0f};
         }},
    };
    int called = 0;
    for (const Case& c : cases) {
        DigRequest r = Request({4.0f, 0.0f, 4.0f}, Brush::SPHERE, DigAction::DIG, 1.0f, 50.0f);
        // Set before the spoiling, so a refused request does carry a callback that could wrongly
        // run.
        r.m_onComplete = [&called] { ++called; };
        c.m_spoil(r);
        const DigResult result = m_terrain->Dig(std::move(r));
        EXPECT_FALSE(result.m_accepted) << c.m_reason;
        EXPECT_NE(result.m_reason.find(c.m_reason), std::string::npos)
            << "reason '" << result.m_reason << "' should mention " << c.m_reason;
    }
    // Lets any work that slipped through finish first; a count taken straight after Dig would miss
    // a late callback.
    ASSERT_TRUE(m_terrain->ProcessUntilIdle());
    EXPECT_EQ(called, 0);

    // A texture index only matters to actions that paint.
    DigRequest smooth =
        Request({4.0f, 0.0f, 4.0f}, Brush::SPHERE, DigAction::SMOOTH, 1.0f, 50.0f, 99);
    // Index 99 is far out of range, yet SMOOTH is accepted with it.
    EXPECT_TRUE(m_terrain->Dig(std::move(smooth)));
}

// A zero size or a zero opacity is valid, unlike the negative values refused above: the request is
// accepted and its callback runs, but no chunk gets stored.
TEST_F(TerrainTest, EmptyRequestsChangeNothingAndStillComplete) {
    // A baseline, since the sinks may already hold events from before these requests.
    const std::size_t eventsBefore = m_sinks.m_events.size();
    int called = 0;
    for (auto [size, opacity] : {std::pair{0.0f, 50.0f}, std::pair{4.0f, 0.0f}}) {
        DigRequest r = Request({4.0f, 0.0f, 4.0f}, Brush::SPHERE, DigAction::DIG, size, opacity);
        r.m_onComplete = [&called] { ++called; };
        ASSERT_TRUE(m_terrain->Dig(std::move(r)));
    }
    ASSERT_TRUE(m_terrain->ProcessUntilIdle());
    EXPECT_EQ(called, 2);
    EXPECT_EQ(m_terrain->stats().m_storedChunks, 0u);
    EXPECT_EQ(m_sinks.m_events.size(), eventsBefore) << "no chunk was re-meshed";
}

// Notes how many events existed when each request was sent and when its callback ran, then looks
// between the two marks for a collider update of the chunk that was dug.
TEST_F(TerrainTest, CallbacksRunInRequestOrderOnTheMainThreadAfterTheColliderUpdate) {
    struct Sent {
        glm::vec3 m_at;
        std::size_t m_eventsWhenSent;
    };
    std::vector<Sent> sent;
    std::vector<int> order;
    std::vector<std::size_t> callbackEvent;
    const std::thread::id main = std::this_thread::get_id();
    // Far-apart digs of different sizes, so their meshes finish in no particular order.
    for (int i = 0; i < 12; ++i) {
        // Two rows of six: requests 0 to 5 run from x = -6 to 6.5 at z = -2, and 6 to 11 repeat
        // those x values at z = 18.
        const glm::vec3 at{-6.0f + 2.5f * static_cast<float>(i % 6), -0.5f, i < 6 ? -2.0f : 18.0f};
        DigRequest r = Request(at, i % 2 ? Brush::ROUNDED_CUBE : Brush::SPHERE, DigAction::DIG,
                               i % 3 == 0 ? 2.5f : 0.8f, 60.0f);
        // The index is captured by value because the callback runs after the loop has moved on;
        // the rest are locals that outlive the processing below.
        r.m_onComplete = [&, i] {
            EXPECT_EQ(std::this_thread::get_id(), main);
            order.push_back(i);
            // Read before Note, so whatever Note adds falls outside this request's search window.
            callbackEvent.push_back(m_sinks.m_events.size());
            m_sinks.Note("callback");
        };
        // Marked before Dig is called, so collider updates from earlier work cannot count for this
        // request.
        sent.push_back({at, m_sinks.m_events.size()});
        const DigResult result = m_terrain->Dig(std::move(r));
        ASSERT_TRUE(result);
        // Ids start at 1 on a new terrain and rise by one per accepted request, so request 0 gets
        // id 1.
        EXPECT_EQ(result.m_id, static_cast<std::uint64_t>(i) + 1);
    }
    ASSERT_TRUE(m_terrain->ProcessUntilIdle());
    ASSERT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    for (int i = 0; i < 12; ++i) {
        const ChunkCoord chunk = m_terrain->ChunkAt(sent[static_cast<std::size_t>(i)].m_at);
        bool colliderFirst = false;
        // Half-open window: from the first event after sending up to, but not including, the
        // callback's mark.
        for (std::size_t e = sent[static_cast<std::size_t>(i)].m_eventsWhenSent;
             e < callbackEvent[static_cast<std::size_t>(i)]; ++e) {
            const auto& event = m_sinks.m_events[e];
            colliderFirst |= event.m_kind == "collider" && event.m_chunk == chunk;
        }
        EXPECT_TRUE(colliderFirst)
            << "request " << i << " completed before its chunk's collider changed";
    }
    // Covers the mesh and collider notifications as well as the callbacks' own notes.
    for (const auto& event : m_sinks.m_events) {
        EXPECT_EQ(event.m_thread, main) << event.m_kind;
    }
}

TEST_F(TerrainTest, CallbacksMaySendFurtherRequests) {
    std::vector<int> done;
    // A named std::function, so that the lambda can call itself through the reference it captures.
    // It must stay in scope until processing ends.
    std::function<void(int)> digAt = [&](int step) {
        DigRequest r =
            Request({2.0f + step, 0.0f, 4.0f}, Brush::SPHERE, DigAction::DIG, 1.0f, 70.0f);
        // The step is copied because digAt has returned, and its parameter is gone, by the time
        // this runs.
        r.m_onComplete = [&, step] {
            done.push_back(step);
            if (step < 4) {
                digAt(step + 1);
            }
        };
        ASSERT_TRUE(m_terrain->Dig(std::move(r)));
    };
    digAt(0);
    // One call has to see the whole chain through: the callback of step 0 sends step 1, and so on
    // until step 4 sends nothing. Idle therefore includes requests made by callbacks during the
    // processing.
    ASSERT_TRUE(m_terrain->ProcessUntilIdle());
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4}));
}

// No frame is processed between sending and destruction, so all twenty callbacks are still pending
// when the terrain goes. The spheres overlap, with centres 0.3 m apart from z = 4 to 9.7.
TEST_F(TerrainTest, DestroyingTheTerrainDropsPendingCallbacks) {
    int called = 0;
    for (int i = 0; i < 20; ++i) {
        DigRequest r =
            Request({4.0f, 0.0f, 4.0f + 0.3f * i}, Brush::SPHERE, DigAction::DIG, 2.0f, 50.0f);
        r.m_onComplete = [&called] { ++called; };
        ASSERT_TRUE(m_terrain->Dig(std::move(r)));
    }
    m_terrain.reset();
    EXPECT_EQ(called, 0);
}

// Checks that Create hands back an error text instead of a terrain, and that the text points to
// the spoilt setting.
TEST(TerrainSettingsTest, BadSettingsAreRefusedNamingTheField) {
    struct Case {
        const char* m_field;
        std::function<void(TerrainSettings&)> m_spoil;
    };
    const Case cases[] = {
        {"m_chunkVoxels", [](TerrainSettings& s) { s.m_chunkVoxels = 24; }},
        {"m_voxelSize", [](TerrainSettings& s) { s.m_voxelSize = 0.0f; }},
        {"whole number of chunks", [](TerrainSettings& s) { s.m_worldMax.x = 79.0f; }},
        {"m_worldMax.y", [](TerrainSettings& s) { s.m_worldMax.y = s.m_worldMin.y; }},
        {"m_band", [](TerrainSettings& s) { s.m_band = -1.0f; }},
        {"m_baseTexture", [](TerrainSettings& s) { s.m_baseTexture = 8; }},
    };
    jobs::JobPool pool({.m_workerCount = 1});
    // Checked first, so that a refusal in the loop comes from the one changed field and not from
    // the defaults.
    EXPECT_EQ(TerrainSettings{}.Validate(), "") << "the defaults are usable";
    for (const Case& c : cases) {
        TerrainSettings s;
        c.m_spoil(s);
        // Created with no sinks and no store, so the settings are the only thing left to complain
        // about.
        TerrainCreateResult created = Terrain::Create(s, pool, {}, nullptr);
        EXPECT_FALSE(created.m_terrain);
        EXPECT_NE(created.m_error.find(c.m_field), std::string::npos) << created.m_error;
    }
}

} // namespace
} // namespace engine::terrain::testing
