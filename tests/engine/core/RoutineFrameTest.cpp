// Routines a behaviour starts whenever something happens (a zone entered, a button pressed)
// must not cost a heap allocation each time: their frames are reused once they have ended.
#include "CoreFixture.h"
#include "support/AllocationCounter.h"

using namespace coretest;
using engine::Routine;
using testsupport::AllocationCounter;
namespace Wait = engine::Wait;

namespace {

class Watcher : public engine::Behaviour {
public:
    int checks = 0;
    int finished = 0;
    // A frame of its own size, with a child routine of another size inside.
    Routine Watch(int times) {
        for (int i = 0; i < times; ++i) {
            ++checks;
            co_await Wait::NextFrame();
        }
        co_await Settle();
        ++finished;
    }
    Routine Settle() {
        double samples[40] = {};
        for (int i = 0; i < 40; ++i) {
            samples[i] = i * 0.5;
        }
        co_await Wait::NextFrame();
        for (double s : samples) {
            total += s;
        }
    }
    double total = 0.0;
};

} // namespace

TEST_F(CoreFixture, RoutinesStartedAgainAndAgainReuseTheFramesOfEndedOnes) {
    Watcher& w = scene->CreateObject("zone").AddComponent<Watcher>();
    auto round = [&] {
        // Two at once, as two entries before the first check ends would start them.
        w.StartRoutine(w.Watch(3));
        w.StartRoutine(w.Watch(2));
        Frames(8);
    };
    round(); // the first frames of each size come from the heap
    AllocationCounter::Start();
    for (int r = 0; r < 20; ++r) {
        round();
    }
    EXPECT_EQ(AllocationCounter::Stop(), 0) << AllocationCounter::Where();
    EXPECT_EQ(w.finished, 42) << "every routine ran to its end";
    EXPECT_EQ(w.checks, 21 * 5);
    EXPECT_DOUBLE_EQ(w.total, 42 * 390.0); // the child's locals survived its wait
}
