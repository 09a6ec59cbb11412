// Cost of one TweenRunner::Update with many tweens running: the per-frame price of UI
// animation. A 60 Hz frame is 16.7 ms; the UI runs a few dozen tweens at once.

#include "engine/tween/TweenRunner.h"

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace {

// Half the tweens drive floats and half drive colours, so both value types and both easing curves
// are in the mix. The runner is given raw element addresses, so the vectors must keep their size
// while the tweens run.
void BM_UpdateTweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    engine::TweenRunner runner(engine::TweenRunnerSettings{.m_capacity = count});
    std::vector<float> floats(count);
    std::vector<glm::vec4> colours(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            // The duration grows by a millisecond per index, so the float tweens drift apart
            // instead of all turning round in the same frame: index 0 takes 0.5 s, index 100 takes
            // 0.6 s. Endless yoyo loops keep them running for the whole measurement.
            runner.To(&floats[i], 1.0f, 0.5f + 0.001f * static_cast<float>(i))
                .SetEase(engine::Ease::OUT_BACK)
                .SetLoops(-1, engine::LoopType::YOYO);
        } else {
            runner.To(&colours[i], glm::vec4(0.0f), 0.7f)
                .SetEase(engine::Ease::OUT_ELASTIC)
                .SetLoops(-1, engine::LoopType::YOYO);
        }
    }
    for (auto _ : state) {
        runner.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(floats.data());
        benchmark::DoNotOptimize(colours.data());
    }
    // An item is one tween in one update: 1000 iterations with 64 tweens count as 64000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_UpdateTweens)->Arg(64)->Arg(256)->Arg(1024);

// Popup-like sequences: a fade joined with a scale, then a call, looping.
void BM_UpdateSequences(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    engine::TweenRunner runner(engine::TweenRunnerSettings{.m_capacity = count * 4});
    std::vector<float> alpha(count);
    std::vector<glm::vec3> scale(count, glm::vec3(1.0f));
    int calls = 0;
    for (std::size_t i = 0; i < count; ++i) {
        engine::Sequence seq = runner.CreateSequence();
        seq.Append(runner.To(&alpha[i], 1.0f, 0.2f))
            .Join(runner.FromTo(&scale[i], glm::vec3(0.7f), glm::vec3(1.0f), 0.2f)
                      .SetEase(engine::Ease::OUT_BACK))
            .AppendCallback([&calls] { ++calls; });
        seq.SetLoops(-1, engine::LoopType::YOYO);
    }
    for (auto _ : state) {
        runner.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(alpha.data());
    }
    benchmark::DoNotOptimize(calls);
    // An item here is a whole sequence, not one of its tweens, so the rate does not compare
    // directly with BM_UpdateTweens.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_UpdateSequences)->Arg(16)->Arg(128);

} // namespace

BENCHMARK_MAIN();
