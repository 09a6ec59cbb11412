// The rare-find detector: what entering and leaving its range does, the four-step coil for
// the camera's aim, the list emptied by collection, and the radar it shares.
#include "game/finds/RareObjectDetector.h"

#include "FindsFixture.h"
#include "game/finds/RadarScript.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace findstest {
namespace {

using engine::GameObject;
using engine::Vec3;

// Builds by hand the small scene a detector needs: a radar with its model, a HUD image with its
// label, two sets of four bars and an eye at y = -2. Tests place finds around the eye, run Steps,
// and then read the detector's fields and the objects it switches.
class RareObjectDetectorTest : public FindsFixture {
protected:
    RareObjectDetectorTest() {
        // The scene starts from an empty rare map, so the finds in play are those a test makes
        // with Find().
        game::RareMapDataSO none;
        StartScene(none);
        engine::Scene& s = *made.scene;
        GameObject& radarObject = s.CreateObject("Radar");
        radarModel = &s.CreateObject("RadarModel", &radarObject.transform());
        // The model starts hidden, as do the image and the bars below, so anything a test later
        // sees as active was switched on by the code under test.
        radarModel->SetActive(false);
        // RadarScript sits on the parent object and switches the child model, so hiding the model
        // leaves the object that carries the script active.
        radar = &radarObject.AddComponent<game::RadarScript>();
        radar->m_radar = radarModel;
        mainImage = &s.CreateObject("DetectorImage");
        label = &s.CreateObject("DetectorLabel", &mainImage->transform());
        mainImage->SetActive(false);
        // The bars are made in pairs, and the same index in both lists means the same level.
        // BarsShown() relies on that pairing.
        for (int i = 0; i < 4; ++i) {
            GameObject& coil = s.CreateObject("CoilLevel");
            GameObject& hud = s.CreateObject("HudLevel");
            coil.SetActive(false);
            hud.SetActive(false);
            coilBars.push_back(&coil);
            hudBars.push_back(&hud);
        }
        GameObject& eye = s.CreateObject("Eye");
        eye.transform().SetPosition({0.0f, -2.0f, 0.0f}); // looks along +z
        detector = &eye.AddComponent<game::RareObjectDetector>();
        detector->m_camera = &eye.transform();
        detector->m_radar = radar;
        detector->m_mainImage = mainImage;
        detector->m_text = label;
        detector->m_coilLevels = coilBars;
        detector->m_coilLevelsV2 = hudBars;
        detector->m_range = 10.0f;
        // The detector is given the address of the vector, not its contents, so a find added later
        // becomes a candidate without another call.
        detector->m_candidates = &finds;
        // One step runs while there are no finds, so each test starts from a detector with nothing
        // in range.
        Steps(1);
    }

    // A find `metres` away at `degrees` off the camera's forward, turned about y.
    GameObject& Find(float degrees, float metres = 5.0f) {
        GameObject& f = made.scene->CreateObject("Find");
        const float r = glm::radians(degrees);
        // Angle 0 lies along +z, where the eye looks, and 90 degrees lies along +x: Find(90.0f,
        // 5.0f) lands at about (5, -2, 0). Adding the eye's position makes `metres` the true
        // distance from the eye and keeps the find level with it, so the angle comes from the turn
        // about y alone.
        f.transform().SetPosition(Vec3{std::sin(r), 0.0f, std::cos(r)} * metres +
                                  Vec3{0.0f, -2.0f, 0.0f});
        finds.push_back(&f);
        return f;
    }
    // Counts the lit HUD bars and checks on the way that each coil bar agrees with its HUD
    // partner. It tells how many are lit, not which ones.
    [[nodiscard]] int BarsShown() const {
        int n = 0;
        for (std::size_t i = 0; i < hudBars.size(); ++i) {
            EXPECT_EQ(hudBars[i]->activeSelf(), coilBars[i]->activeSelf()) << "bar " << i;
            n += hudBars[i]->activeSelf() ? 1 : 0;
        }
        return n;
    }
    // The list of played sounds is not cleared within a test, so this is a running total: a second
    // switch-on shows as 2.
    [[nodiscard]] int Pings() const {
        return static_cast<int>(std::count(played.begin(), played.end(), "radar"));
    }

    std::vector<GameObject*> finds;
    std::vector<GameObject*> coilBars, hudBars;
    GameObject* radarModel = nullptr;
    GameObject* mainImage = nullptr;
    GameObject* label = nullptr;
    game::RadarScript* radar = nullptr;
    game::RareObjectDetector* detector = nullptr;
};

TEST_F(RareObjectDetectorTest, TheFirstFindInRangeSwitchesOnAndTheLastToLeaveSwitchesOff) {
    GameObject& near = Find(0.0f, 5.0f);
    // At 14 metres it is beyond the range of 10, so only `near` may be listed after the step.
    GameObject& far = Find(0.0f, 14.0f); // outside the range
    Steps(1);
    EXPECT_EQ(detector->m_rareObjects, std::vector<GameObject*>{&near});
    EXPECT_TRUE(mainImage->activeSelf());
    EXPECT_TRUE(label->activeSelf());
    EXPECT_TRUE(radarModel->activeSelf());
    EXPECT_EQ(radar->m_subbers, 1);
    EXPECT_EQ(Notices(), std::vector<std::string>{"Rare item detected!"});
    EXPECT_EQ(Pings(), 1);
    EXPECT_EQ(game::RunStats::Current().rareDetected, 1);

    // A second find joins quietly; one already listed is not listed twice.
    far.transform().SetPosition({0.0f, -2.0f, 8.0f});
    Steps(1);
    // The step has already listed `near`; calling the handler again directly shows that the list
    // itself refuses duplicates, whatever the range check does.
    detector->OnFindEnter(near);
    EXPECT_EQ(detector->m_rareObjects.size(), 2u);
    // The ping, the notice and the radar's count belong to the change from an empty list to a
    // filled one, so a second find must leave them alone. Otherwise the radar count would need two
    // removals to get back to 0.
    EXPECT_EQ(Pings(), 1);
    EXPECT_EQ(radar->m_subbers, 1);

    // One leaves: still on. The other leaves: dark, level 0, the radar told.
    near.transform().SetPosition({0.0f, -2.0f, 30.0f});
    // `near` is now 30 metres away and `far` is still at 8, so the list shrinks to one and the
    // image has to stay on.
    Steps(1);
    EXPECT_TRUE(mainImage->activeSelf());
    EXPECT_EQ(detector->m_rareObjects, std::vector<GameObject*>{&far});
    far.transform().SetPosition({0.0f, -2.0f, 30.0f});
    Steps(1);
    EXPECT_TRUE(detector->m_rareObjects.empty());
    EXPECT_FALSE(mainImage->activeSelf());
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(detector->m_detectorLevel, 0);
    EXPECT_EQ(BarsShown(), 0);
    EXPECT_EQ(radar->m_subbers, 0);
    EXPECT_FALSE(radarModel->activeSelf());

    // Coming back pings again.
    near.transform().SetPosition({0.0f, -2.0f, 4.0f});
    Steps(1);
    EXPECT_EQ(Pings(), 2);
    // Three entries into range took place: `near`, `far`, and `near` again. The tally is 2, so it
    // counts switch-ons and not finds or entries.
    EXPECT_EQ(game::RunStats::Current().rareDetected, 2);
}

TEST_F(RareObjectDetectorTest, TheCoilShowsHowCloselyTheCameraPointsAtAFind) {
    // The rows pin the edges: 22.9 degrees is still level 4 and 23.0 is already 3, just as 68.9
    // gives 2 and 69.0 gives 1. An edge value belongs to the lower level. Beyond the last step the
    // level is 0, up to a find directly behind.
    const std::vector<std::pair<float, int>> cases = {{0.0f, 4},  {22.9f, 4}, {23.0f, 3},
                                                      {50.0f, 2}, {68.9f, 2}, {69.0f, 1},
                                                      {90.0f, 1}, {95.0f, 0}, {180.0f, 0}};
    for (const auto& [degrees, level] : cases) {
        EXPECT_EQ(game::RareObjectDetector::LevelForAngle(degrees), level) << degrees;
    }
    GameObject& f = Find(50.0f);
    Steps(1);
    EXPECT_EQ(detector->m_detectorLevel, 2);
    EXPECT_EQ(BarsShown(), 2);
    f.transform().SetPosition({0.0f, -2.0f, 5.0f}); // straight ahead
    Steps(1);
    EXPECT_EQ(detector->m_detectorLevel, 4);
    EXPECT_EQ(BarsShown(), 4);
    // At 95 degrees the find is slightly behind the camera but still 5 metres away. Aim and range
    // are thus told apart: the level falls to 0 while the find stays listed.
    const float r = glm::radians(95.0f);
    f.transform().SetPosition({std::sin(r) * 5.0f, -2.0f, std::cos(r) * 5.0f});
    Steps(1);
    EXPECT_EQ(detector->m_detectorLevel, 0);
    EXPECT_EQ(BarsShown(), 0);
    EXPECT_TRUE(mainImage->activeSelf()) << "still in range: the image stays";
}

TEST_F(RareObjectDetectorTest, TheLevelFollowsTheBetterAimedFindUntilItIsCollected) {
    GameObject& aimed = Find(10.0f);
    // Alone this one would give level 2, as the last part of the test shows; next to a find at 10
    // degrees the level is 4, so the best aim decides.
    Find(50.0f);
    Steps(1);
    EXPECT_EQ(detector->m_detectorLevel, 4);
    // The object stays in `finds` and keeps its position, so being inactive is the one thing that
    // can take it off the detector's list.
    aimed.SetActive(false); // collected: back in its pool
    Steps(1);
    EXPECT_EQ(detector->m_rareObjects.size(), 1u);
    EXPECT_EQ(detector->m_detectorLevel, 2);
    EXPECT_EQ(BarsShown(), 2);
    EXPECT_TRUE(mainImage->activeSelf());

    // finds[1] is the find at 50 degrees. Deactivating it empties the list without anything moving
    // out of range, and this must switch off just as leaving does.
    finds[1]->SetActive(false); // the list empties by collection
    Steps(1);
    EXPECT_TRUE(detector->m_rareObjects.empty());
    EXPECT_FALSE(mainImage->activeSelf());
    EXPECT_EQ(BarsShown(), 0);
    EXPECT_EQ(radar->m_subbers, 0);
    // If switching off were repeated on each step with an empty list, the radar's count would fall
    // below 0 and a later detector could not bring the model back with one report.
    Steps(3); // nothing more to switch off: the radar count stays at 0
    EXPECT_EQ(radar->m_subbers, 0);
}

TEST_F(RareObjectDetectorTest, TheRadarStaysWhileTheOtherDetectorStillReports) {
    // SetSubState adds its argument to a count shared by the detectors, and the model shows while
    // the count is above 0. Each +1 therefore needs exactly one matching -1.
    radar->SetSubState(1); // the cave detector reports
    EXPECT_TRUE(radarModel->activeSelf());
    GameObject& f = Find(0.0f);
    Steps(1);
    EXPECT_EQ(radar->m_subbers, 2);
    f.SetActive(false);
    Steps(1);
    // The count goes from 2 to 1 when the find is collected, so the detector withdraws its own
    // report and leaves the other one standing.
    EXPECT_EQ(radar->m_subbers, 1);
    EXPECT_TRUE(radarModel->activeSelf());
    radar->SetSubState(-1);
    EXPECT_FALSE(radarModel->activeSelf());
}

} // namespace
} // namespace findstest
