// Moles on the real ground allocate nothing per frame while they wander and while they chase:
// the crowd update, the destination sent every chasing frame, the walk's blend and the moles'
// sight checks all run on buffers made at start.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/terrain/Terrain.h"
#include "game/caves/CaveChestManager.h"
#include "game/mole/MoleCrowd.h"
#include "game/mole/MoleScript.h"
#include "game/mole/MoleWorldBuilder.h"
#include "game/scenes/TerrainHost.h"
#include "support/AllocationCounter.h"
#include "support/GameSceneRun.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;
using testsupport::AllocationCounter;

TEST(MoleAllocation, WanderingAndChasingFramesAllocateNothing) {
    testsupport::GameSceneRun run;
    ASSERT_EQ(run.error(), "");
    ASSERT_TRUE(run.StartAndSettle()) << run.error();
    engine::terrain::Terrain& ground = *run.made.terrain->terrain();
    // The caves open at start, one dig every half second: over before anything is counted.
    const game::CaveChestManager* caves = game::CaveChestManager::m_instance;
    ASSERT_NE(caves, nullptr);
    for (int i = 0;
         i < 600 && caves->openingsRequested() < static_cast<int>(caves->m_chests.size()); ++i) {
        run.Frames(1);
    }
    ASSERT_EQ(caves->openingsRequested(), static_cast<int>(caves->m_chests.size()));
    constexpr float Y = -65.0f;
    constexpr float R = 1.5f;
    for (float x = 3.0f; x <= 20.0f; x += 0.6f) {
        auto dig = engine::terrain::DigRequest::At({x, Y, 8.0f});
        dig.m_opacity = 100.0f;
        dig.m_size = R;
        ASSERT_TRUE(ground.Dig(std::move(dig)));
    }
    ASSERT_TRUE(ground.ProcessUntilIdle());
    run.Frames(1);
    ASSERT_TRUE(run.made.terrain->navMesh()->ProcessUntilReady());
    run.Frames(1);

    game::MoleSettings settings = run.data.moles.mole;
    settings.m_randomDesInterval = 0.4f; // several new destinations in the counted frames
    game::MoleScript& mole = game::CreateMole(run.runtime().scenes().activeScene(), settings,
                                              *run.made.moles.crowd, {5.0f, Y - R, 8.0f}, 5);
    run.Frames(60);
    ASSERT_TRUE(mole.awake());

    const Vec3 before = mole.transform().position();
    AllocationCounter::Start();
    run.Frames(120);
    long n = AllocationCounter::Stop();
    EXPECT_EQ(n, 0) << "wandering:\n" << AllocationCounter::Where();
    EXPECT_GT(glm::length(mole.transform().position() - before), 0.5f) << "it did not wander";

    // The player at the tunnel's far end, in plain sight.
    engine::GameObject& body = *run.made.player;
    auto* controller = body.GetComponent<engine::CharacterController>();
    controller->SetEnabled(false);
    body.transform().SetPosition(mole.transform().position() + Vec3(5.0f, 0.1f, 0.0f));
    controller->SetEnabled(true);
    run.Frames(3);
    ASSERT_TRUE(mole.chasing());
    AllocationCounter::Start();
    run.Frames(20);
    n = AllocationCounter::Stop();
    EXPECT_EQ(n, 0) << "chasing:\n" << AllocationCounter::Where();
    EXPECT_TRUE(mole.chasing()) << "the counted frames were not all of a chase";
}

} // namespace
