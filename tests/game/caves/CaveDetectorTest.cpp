// The cave detector's display: above or below by height steps (halves to even), the two
// closeness bars, reached markers removed, and the newest marker followed.
#include "game/caves/CaveDetector.h"

#include "EconomyFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "game/finds/RadarScript.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using game::CaveDetector;

TEST(CaveDetectorRules, HeightStepsRoundHalvesToEven) {
    struct Case {
        float steps; // player above the marker, in height steps
        int expected;
    };
    // The exact halves matter most: 0.5 and 2.5 go down to 0 and 2 while 1.5 goes up to 2.
    // Rounding halves away from zero would give 1 and 3 instead.
    for (const Case c : {Case{1.4f, 1}, Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{-0.5f, 0},
                         Case{-1.4f, -1}, Case{0.0f, 0}}) {
        // The player's height is built back from the steps: 1.5 steps of 3 m above -30 is -25.5,
        // and the 4.5 m difference divided by 3 is 1.5 again. These halves are exact in a float; a
        // step such as 0.1 could push them off the tie.
        EXPECT_EQ(CaveDetector::HeightSteps(-30.0f + c.steps * 3.0f, -30.0f, 3.0f), c.expected)
            << c.steps;
    }
}

TEST(CaveDetectorRules, BarsAndReach) {
    struct Bars {
        float steps; // distance in closeness steps
        int lit;
    };
    // Whole steps are the borders and belong to the farther side: with 20 m steps, 19.8 m lights
    // two bars, 20 m lights one and 40 m none.
    for (const Bars b : {Bars{0.0f, 2}, Bars{0.99f, 2}, Bars{1.0f, 1}, Bars{1.9f, 1}, Bars{2.0f, 0},
                         Bars{7.0f, 0}}) {
        EXPECT_EQ(CaveDetector::LitBars(b.steps * 20.0f, 20.0f), b.lit) << b.steps;
    }
    // The two reaches treat their border differently: with true exactly 2 m still counts, with
    // false 0.3 m no longer does.
    EXPECT_TRUE(CaveDetector::Reached(2.0f, true));
    EXPECT_FALSE(CaveDetector::Reached(2.01f, true));
    EXPECT_TRUE(CaveDetector::Reached(0.29f, false));
    EXPECT_FALSE(CaveDetector::Reached(0.3f, false));
    EXPECT_FALSE(CaveDetector::Reached(1.0f, false));
}

// Puts a detector on a player at the origin, with its display and radar wired by hand. Tests
// report markers by calling OnTriggerEnter and OnTriggerExit themselves, then run frames so the
// detector works out the display from its position. Height steps are 3 m and closeness steps 10 m
// here.
class CaveDetectorTest : public economytest::EconomyFixture {
protected:
    CaveDetectorTest() {
        engine::GameObject& player = Make("player", {0.0f, 0.0f, 0.0f});
        detector = &player.AddComponent<CaveDetector>();
        detector->m_stateRanges = 3.0f;
        detector->m_tierRanges = 10.0f;
        detector->m_main = &Make("main").AddComponent<engine::ui::Image>();
        detector->m_bg = &Make("bg").AddComponent<engine::ui::Image>();
        detector->m_top = &Make("top").AddComponent<engine::ui::Image>();
        detector->m_bottom = &Make("bottom").AddComponent<engine::ui::Image>();
        // One bar more than can ever light, so a test can check that the third stays dark.
        for (int k = 0; k < 3; ++k) {
            detector->m_tiers.push_back(&Make("tier").AddComponent<engine::ui::Image>());
        }
        detector->m_bgObj = &Make("bgObj");
        radarModel = &Make("radarModel");
        // Switched off first, so that finding it active later shows that a marker turned the radar
        // on.
        radarModel->SetActive(false);
        radar = &Make("radar").AddComponent<game::RadarScript>();
        radar->m_radar = radarModel;
        detector->m_radar = radar;
        // Runs after all fields are set; the hidden start is checked straight after this frame.
        Frames(1);
    }

    // Without a tag the object keeps its default one, and the detector then uses the short reach
    // of 0.3 m rather than the 2 m of an end marker.
    engine::SphereCollider& Marker(const engine::Vec3& at, const char* tag = nullptr) {
        engine::GameObject& o = Make("marker", at);
        if (tag != nullptr) {
            o.tag = tag;
        }
        auto& c = o.AddComponent<engine::SphereCollider>(0.5f);
        c.SetTrigger(true);
        return c;
    }
    int Lit() const {
        int n = 0;
        for (const engine::ui::Image* t : detector->m_tiers) {
            n += t->enabled() ? 1 : 0;
        }
        return n;
    }
    void Put(const engine::Vec3& at) { detector->transform().SetPosition(at); }

    CaveDetector* detector = nullptr;
    engine::GameObject* radarModel = nullptr;
    game::RadarScript* radar = nullptr;
};

TEST_F(CaveDetectorTest, StartsHiddenAndShowsAboveOrBelowWithBars) {
    EXPECT_FALSE(detector->m_main->enabled());
    EXPECT_FALSE(detector->m_bgObj->activeSelf());
    auto& marker = Marker({0.0f, -30.0f, 0.0f});
    detector->OnTriggerEnter(marker);
    detector->OnTriggerEnter(marker); // a second notice of the same marker changes nothing
    EXPECT_EQ(detector->m_caves.size(), 1u);
    EXPECT_EQ(radar->m_subbers, 1);
    EXPECT_TRUE(radarModel->activeSelf());

    struct Case {
        engine::Vec3 at;
        bool top, bottom;
        int lit;
    };
    // The first three positions are at most 4.5 m from the marker, under one closeness step, so
    // both bars stay lit while only the height changes. The last two are level with it, so neither
    // arrow shows while the bars go out.
    const Case cases[] = {
        {{0.0f, -30.0f + 1.4f * 3.0f, 0.0f}, false, true, 2},  // 1.4 steps above: below shows
        {{0.0f, -30.0f + 0.5f * 3.0f, 0.0f}, false, false, 2}, // 0.5 rounds to 0
        {{0.0f, -30.0f - 1.5f * 3.0f, 0.0f}, true, false, 2},  // 1.5 below: above shows
        {{19.0f, -30.0f, 0.0f}, false, false, 1},              // 1.9 distance steps
        {{20.0f, -30.0f, 0.0f}, false, false, 0},              // exactly 2 steps
    };
    for (const Case& c : cases) {
        Put(c.at);
        Frames(1);
        EXPECT_TRUE(detector->m_main->enabled());
        EXPECT_TRUE(detector->m_bgObj->activeSelf());
        EXPECT_EQ(detector->m_top->enabled(), c.top) << c.at.x << "," << c.at.y;
        EXPECT_EQ(detector->m_bottom->enabled(), c.bottom) << c.at.x << "," << c.at.y;
        EXPECT_EQ(Lit(), c.lit) << c.at.x << "," << c.at.y;
        EXPECT_FALSE(detector->m_tiers[2]->enabled()) << "only the first two bars are lit";
    }

    // No frame runs between the exit and the checks: the call itself must hide the display and
    // release the radar.
    detector->OnTriggerExit(marker);
    EXPECT_FALSE(detector->m_main->enabled());
    EXPECT_EQ(Lit(), 0);
    EXPECT_EQ(radar->m_subbers, 0) << "the radar request is given back once";
    EXPECT_FALSE(radarModel->activeSelf());
}

TEST_F(CaveDetectorTest, ReachedMarkersAreRemovedAndTheEarlierOneIsFollowedAgain) {
    // Entered first and 30 m below, so it is out of reach throughout and remains as the one to
    // fall back to.
    auto& far = Marker({0.0f, -30.0f, 0.0f});
    auto& near = Marker({0.0f, 0.0f, 0.29f});
    detector->OnTriggerEnter(far);
    detector->OnTriggerEnter(near);
    EXPECT_EQ(detector->Target(), &near) << "the later marker is followed";
    Frames(1); // 0.29 m from an untagged marker: reached and destroyed
    Frames(1);
    // The object behind near is destroyed by now, so that reference must not be used any more. Of
    // the two markers only far is left, ten height steps below the player.
    ASSERT_EQ(detector->m_caves.size(), 1u);
    EXPECT_EQ(detector->Target(), &far);
    EXPECT_TRUE(detector->m_bottom->enabled()) << "the earlier marker lies far below";
    EXPECT_EQ(radar->m_subbers, 1);

    auto& stays = Marker({0.0f, 0.0f, 0.3f});
    detector->OnTriggerEnter(stays);
    Frames(2);
    EXPECT_EQ(detector->Target(), &stays) << "0.3 m is not reached";

    auto& end = Marker({2.0f, 0.0f, 0.0f}, CaveDetector::END_TAG);
    // At 2.05 m it is just out of reach, while the other end marker sits exactly on the 2 m
    // border.
    auto& endFar = Marker({0.0f, 0.0f, -2.05f}, CaveDetector::END_TAG);
    detector->OnTriggerEnter(endFar);
    Frames(2);
    EXPECT_EQ(detector->Target(), &endFar) << "an end marker beyond 2 m stays";
    detector->OnTriggerEnter(end);
    Frames(2);
    EXPECT_EQ(detector->Target(), &endFar) << "an end marker at 2 m is reached";
    // Left are far, stays and endFar; the target falls back to endFar as the newest of them.
    EXPECT_EQ(detector->m_caves.size(), 3u);
}

TEST_F(CaveDetectorTest, OnlyCaveAndEndTagsOfTheMarkerLayerAreFollowed) {
    // Both filters are set only in this test. With the fixture's defaults untagged markers are
    // followed, as the other tests rely on.
    detector->m_markerLayer = 10;
    detector->m_cavesTagsOnly = true;
    struct Case {
        int layer;
        const char* tag;
        bool followed;
    };
    // The last two cases each break one condition, a wrong tag on the right layer and a right tag
    // on the wrong layer, so both must hold for a marker to be followed.
    for (const Case c :
         {Case{10, CaveDetector::CAVE_TAG, true}, Case{10, CaveDetector::END_TAG, true},
          Case{10, "X", false}, Case{0, CaveDetector::CAVE_TAG, false}}) {
        auto& marker = Marker({0.0f, -10.0f, 0.0f}, c.tag);
        // The layer has to be set before the enter call, because the target is checked right after
        // it without a frame.
        marker.gameObject().layer = c.layer;
        detector->OnTriggerEnter(marker);
        EXPECT_EQ(detector->Target() == &marker, c.followed) << c.layer << " " << c.tag;
        // Empties the list for the next case. It is also called for markers that were refused,
        // which must do no harm.
        detector->OnTriggerExit(marker);
    }
}

TEST_F(CaveDetectorTest, AMarkerSwitchedOffElsewhereIsDroppedAndTheDisplayHides) {
    // 5 m above the player is 1.67 height steps, which rounds to 2, so the upper arrow shows.
    auto& marker = Marker({0.0f, 5.0f, 0.0f});
    detector->OnTriggerEnter(marker);
    Frames(1);
    EXPECT_TRUE(detector->m_top->enabled());
    // The test sends no exit for this marker; the following frame has to drop it, hide the display
    // and give the radar request back.
    marker.gameObject().SetActive(false);
    Frames(1);
    EXPECT_TRUE(detector->m_caves.empty());
    EXPECT_FALSE(detector->m_hasCave);
    EXPECT_FALSE(detector->m_top->enabled());
    EXPECT_EQ(radar->m_subbers, 0);
}

} // namespace
