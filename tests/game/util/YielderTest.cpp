/*
 * Checks that waits of equal duration share one cached object, and that a coroutine can await that
 * object repeatedly.
 */
#include "game/util/Yielder.h"

#include "CoreFixture.h"

using namespace coretest;

TEST(Yielder, SameDurationGivesTheSameWaitObject) {
    EXPECT_EQ(&game::Yielder::Get(1.0f), &game::Yielder::Get(1.0f));
    EXPECT_NE(&game::Yielder::Get(1.0f), &game::Yielder::Get(3.0f));
    EXPECT_FLOAT_EQ(game::Yielder::Get(3.0f).seconds, 3.0f);
}

namespace {
class Ticker : public engine::Behaviour {
public:
    int ticks = 0;
    engine::Routine Tick() {
        while (true) {
            // Each pass awaits the same object, so a finished wait must not count as already done.
            co_await game::Yielder::Get(1.0f);
            ++ticks;
        }
    }
};
} // namespace

TEST_F(CoreFixture, CachedWaitCanBeAwaitedOverAndOver) {
    auto& t = scene->CreateObject("t").AddComponent<Ticker>();
    Frames(1);
    t.StartRoutine(t.Tick());
    Frames(180);
    EXPECT_EQ(t.ticks, 3);
}
