// The graphics setting: the first start measures the frame time and stores the level it
// picks; a stored level is applied at once and never measured again; the settings popup's
// button steps through the levels, stores each and names it.
#include "game/settings/GraphicsQuality.h"

#include "SettingsFixture.h"
#include "engine/ui/Text.h"
#include "game/model/IGraphicsQuality.h"

#include <gtest/gtest.h>
#include <vector>

namespace settingstest {
namespace {

using game::GraphicsQuality;
using game::PrefData;

// Stands in for the window's renderer: keeps what it was asked.
class FakeRenderer final : public game::IGraphicsQuality {
public:
    // Registers itself as the renderer in force. The fixture holds it as a member, so it is in
    // place before a test calls StartGame, and it clears Instance before the base fixture's
    // destructor loads its last scene.
    FakeRenderer() { Instance = this; }
    ~FakeRenderer() override { Instance = nullptr; }
    // A copy's destructor would set Instance to null while the first object was still in use, so
    // copying is ruled out.
    FakeRenderer(const FakeRenderer&) = delete;
    FakeRenderer& operator=(const FakeRenderer&) = delete;
    void ApplyGraphics(const game::GraphicsLevel& level) override { applied.push_back(level); }
    std::vector<game::GraphicsLevel> applied;
};

// Searches depth first below root and returns the first match, or null when nothing carries the
// name. Root's own name is not compared, so a caller passes the parent of what it looks for.
const engine::GameObject* FindNamed(const engine::Transform& root, const std::string& name) {
    for (const engine::Transform* child : root.children()) {
        if (child->gameObject().name == name) {
            return &child->gameObject();
        }
        if (const engine::GameObject* found = FindNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

class GraphicsQualityTest : public SettingsFixture {
protected:
    // Feeds frames of one exact length, so the measured frame time is known: n frames add up to n
    // * seconds of game time.
    void StepFrames(int n, double seconds) {
        for (int i = 0; i < n; ++i) {
            runtime.Step(seconds);
        }
    }
    FakeRenderer renderer;
};

TEST_F(GraphicsQualityTest, TheFirstStartPicksTheLevelItsFrameTimeKeepsUpWith) {
    struct Case {
        double frameSeconds;
        int level;
    };
    for (const Case c :
         {Case{1.0 / 60.0, GraphicsQuality::HIGH}, Case{1.0 / 30.0, GraphicsQuality::MEDIUM},
          Case{1.0 / 8.0, GraphicsQuality::LOW}}) {
        // The pass before stored its own pick. Without this reset, the second pass would find a
        // stored level and not measure at all.
        engine::Prefs::SetInt(game::PrefKeys::GRAPHICS_QUALITY, -1); // none chosen yet
        // The fake outlives each scene, so the levels applied in the last pass must go before this
        // one counts its own.
        renderer.applied.clear();
        PrefData::SetSettingLanguageIndex(0);
        StartGame();
        GraphicsQuality* quality = GraphicsQuality::Instance;
        ASSERT_NE(quality, nullptr);
        EXPECT_TRUE(quality->measuring());
        // Hitches while the game loads count for nothing.
        StepFrames(GraphicsQuality::SKIPPED_FRAMES - 5, 1.0);
        // StartGame ran a frame of its own, so these one-second frames still end short of
        // SKIPPED_FRAMES and no level may have been picked yet.
        EXPECT_TRUE(quality->measuring());
        EXPECT_TRUE(renderer.applied.empty());
        // The division gives the frames that fill the measuring time; the extra 8 cover the
        // skipped frames still to come and the fraction the cast drops. With a measureSeconds of
        // 3, frames of 1/30 s need about 90, so about 98 are run.
        const int frames = static_cast<int>(quality->m_tuning.measureSeconds / c.frameSeconds) + 8;
        StepFrames(frames, c.frameSeconds);
        EXPECT_FALSE(quality->measuring()) << c.frameSeconds;
        EXPECT_EQ(quality->level(), c.level) << c.frameSeconds;
        EXPECT_EQ(PrefData::GraphicsQuality(), c.level);
        // Exactly one call shows that the pick is applied once and not again on the spare frames.
        // It also guards the applied[0] reads below.
        ASSERT_EQ(renderer.applied.size(), 1u);
        // The level constants double as indices into graphicsLevels, so their order must match the
        // order of that table.
        const game::GraphicsLevel& wanted =
            quality->m_tuning.graphicsLevels[static_cast<std::size_t>(c.level)];
        EXPECT_EQ(renderer.applied[0].shadows, wanted.shadows);
        EXPECT_EQ(renderer.applied[0].lamps, wanted.lamps);
        EXPECT_EQ(renderer.applied[0].resolutionScale, wanted.resolutionScale);
    }
}

TEST_F(GraphicsQualityTest, AStoredLevelIsAppliedAtOnceAndTheButtonStepsThroughTheLevels) {
    PrefData::SetSettingLanguageIndex(0);
    PrefData::SetGraphicsQuality(GraphicsQuality::MEDIUM);
    StartGame();
    GraphicsQuality& quality = *GraphicsQuality::Instance;
    EXPECT_FALSE(quality.measuring());
    ASSERT_EQ(renderer.applied.size(), 1u);
    EXPECT_EQ(renderer.applied[0].lamps, quality.m_tuning.graphicsLevels[1].lamps);
    // This is 50 seconds of game time at the frame length that the first start answers with LOW.
    StepFrames(400, 1.0 / 8.0); // slow frames change nothing once a level is stored
    EXPECT_EQ(quality.level(), GraphicsQuality::MEDIUM);
    EXPECT_EQ(renderer.applied.size(), 1u);

    setting->Show();
    // Gives the show animation time to end before the button is tapped.
    Run(1.5);
    const engine::GameObject* graphics = FindNamed(setting->transform(), "Graphics");
    ASSERT_NE(graphics, nullptr);
    const auto* label = graphics->GetComponentInChildren<engine::ui::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Graphics: medium");
    // Starting from MEDIUM, the steps go up to HIGH, wrap round to LOW and come back to MEDIUM, so
    // three taps visit every level once.
    const int expected[] = {GraphicsQuality::HIGH, GraphicsQuality::LOW, GraphicsQuality::MEDIUM};
    const char* names[] = {"Graphics: high", "Graphics: low", "Graphics: medium"};
    for (int i = 0; i < 3; ++i) {
        TapObject(*graphics);
        Run(0.2);
        EXPECT_EQ(quality.level(), expected[i]);
        EXPECT_EQ(PrefData::GraphicsQuality(), expected[i]);
        EXPECT_EQ(label->text, names[i]);
    }
    // One call from the start and one for each of the three taps.
    EXPECT_EQ(renderer.applied.size(), 4u);
    EXPECT_EQ(renderer.applied.back().lamps, quality.m_tuning.graphicsLevels[1].lamps);
}

} // namespace
} // namespace settingstest
