/*
 * Loads a scene in the background while activation is held back, then releases it and checks that
 * it becomes active and its first object wakes.
 */
#include "CoreFixture.h"

using namespace coretest;

TEST_F(CoreFixture, AsyncLoadClimbsToNinetyPercentAndWaitsForActivation) {
    engine::SceneDefinition def{
        "game",
        {[&](engine::Scene& s) { s.CreateObject("a").AddComponent<Recorder>(journal, "a"); },
         [](engine::Scene& s) { s.CreateObject("b"); },
         [](engine::Scene& s) { s.CreateObject("c"); }}};
    auto op = runtime.scenes().LoadSceneAsync(std::move(def));
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        progress.push_back(op->progress());
    }
    // Three build steps share the first 0.9, one step per frame here: 0.9 * 1 / 3 is 0.3 and all
    // three give 0.9. The rest comes only with activation.
    EXPECT_NEAR(progress[0], 0.3f, 1e-5);
    EXPECT_NEAR(progress[2], 0.9f, 1e-5);
    EXPECT_NEAR(progress[4], 0.9f, 1e-5);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(journal.empty()) << "objects of a held-back scene must not wake";
    EXPECT_EQ(runtime.scenes().activeScene().name(), "test");

    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(runtime.scenes().activeScene().name(), "game");
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "a:Awake");
}
