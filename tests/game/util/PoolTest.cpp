/*
 * Checks how an object pool prepares clones, hands them out and takes them back, using one pool
 * prepared with three clones and one prepared with none. The fixture puts the pooler in a scene
 * and runs a frame, so each test starts with the preparation done. Get and Return then move clones
 * between a pool's deactives and its actives, and the tests read both containers directly.
 */
#include "CoreFixture.h"
#include "game/util/ObjectPool.h"

using namespace coretest;
using engine::GameObject;

namespace {

class Pooler : public game::ObjectPool {
public:
    // Members are constructed before this body runs, so the registered addresses point at finished
    // pools that live as long as the component.
    Pooler() {
        pools.push_back(&ores);
        pools.push_back(&lamps);
    }
    game::Pool ores{engine::Prefab{"ore", {}}, 3};
    game::Pool lamps{engine::Prefab{"lamp", {}}, 0};
};

class PoolFixture : public CoreFixture {
protected:
    PoolFixture() {
        pooler = &scene->CreateObject("pooler").AddComponent<Pooler>();
        Frames(1);
    }
    Pooler* pooler = nullptr;
};

} // namespace

TEST_F(PoolFixture, PreparesEachPoolOnTheFirstFrameAsInactiveChildren) {
    EXPECT_EQ(pooler->ores.deactives.size(), 3u);
    EXPECT_TRUE(pooler->lamps.deactives.empty());
    for (GameObject* clone : pooler->ores.deactives) {
        EXPECT_FALSE(clone->activeSelf());
        EXPECT_EQ(clone->transform().parent(), &pooler->transform());
        // dicClones maps a clone's instance id to the key of the pool it belongs to.
        EXPECT_EQ(pooler->dicClones.at(clone->GetInstanceID()), pooler->ores.GetKey());
    }
}

TEST_F(PoolFixture, GetOnAnEmptyPoolMakesOneCloneEachTimeAndHandsItOutInactive) {
    GameObject& a = pooler->Get(pooler->lamps);
    GameObject& b = pooler->Get(pooler->lamps);
    EXPECT_NE(&a, &b);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(pooler->lamps.actives.size(), 2u);
    EXPECT_TRUE(pooler->lamps.deactives.empty());
}

TEST_F(PoolFixture, ReturnedClonesComeBackOldestFirst) {
    GameObject& a = pooler->Get(pooler->lamps);
    GameObject& b = pooler->Get(pooler->lamps);
    a.SetActive(true);
    pooler->Return(a);
    pooler->Return(b);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(pooler->lamps.actives.empty());
    // The queue holds a, then b, so each Get takes from the front.
    EXPECT_EQ(&pooler->Get(pooler->lamps), &a);
    EXPECT_EQ(&pooler->Get(pooler->lamps), &b);
}

TEST_F(PoolFixture, ReturnOfAForeignObjectIsIgnoredAndLeavesItUntouched) {
    GameObject& stranger = scene->CreateObject("stranger");
    pooler->Return(stranger);
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_EQ(pooler->ores.deactives.size(), 3u);
    EXPECT_EQ(pooler->getPool(-1), nullptr);
}

// A second return must not queue the clone twice: two later Gets would hand one object to
// two owners.
TEST_F(PoolFixture, ReturningTwiceQueuesTheCloneOnce) {
    GameObject& a = pooler->Get(pooler->lamps);
    pooler->Return(a);
    // Switched on again by hand, so the second Return must still switch it off although it adds
    // nothing to the queue.
    a.SetActive(true);
    pooler->Return(a);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(pooler->lamps.deactives.size(), 1u);
    EXPECT_EQ(&pooler->Get(pooler->lamps), &a);
    // The Get above emptied the queue, so this one has to make a new clone.
    EXPECT_NE(&pooler->Get(pooler->lamps), &a);
}

TEST_F(PoolFixture, PoolsHaveDistinctKeys) {
    EXPECT_NE(pooler->ores.GetKey(), pooler->lamps.GetKey());
    EXPECT_EQ(pooler->getPool(pooler->lamps.GetKey()), &pooler->lamps);
}
