// The UI's per-frame costs on a HUD-sized canvas: building the draw list (layout plus
// geometry), delivering touches, and laying a changed text out again. Each reports its
// share of a 60 Hz frame (16.7 ms) in per cent as `frame_pct`.
#include "engine/core/Runtime.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextCheck.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace engine::ui;
using engine::Transform;

// Call it after the timing loop, when iterations() holds the full count. 1000 iterations in one
// second give 1000 / 6000 = 0.167 per second, inverted to 6: 1 ms is 6 per cent of a frame.
benchmark::Counter FramePercent(benchmark::State& state) {
    // Inverted rate: seconds per iteration, times 60 frames, times 100.
    return benchmark::Counter(static_cast<double>(state.iterations()) / 6000.0,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// About what the game shows at once: a dozen buttons, bars, a joystick and the language list.
struct HudScene {
    // Declared before `runtime`, so it is destroyed after it; the destructor unregisters it while
    // both still exist.
    UiSystem ui;
    engine::Runtime runtime;
    Canvas* canvas = nullptr;
    Text* counter = nullptr;

    HudScene() {
        runtime.AddSystem(ui);
        runtime.scenes().LoadScene({"bench", {}});
        ui.SetScreenSize({1080, 2340});
        canvas = &CreateCanvas("HUD", {.matchWidthOrHeight = ScreenFitMatch({1080, 2340})});
        Transform& root = canvas->transform();
        CreateJoystick(root, "Stick", {{0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}});
        // Three columns and four rows counted from the bottom right corner; `i / 3` must stay an
        // integer division to give the row. Button 7 is column 1, row 2, so it sits at (-180,
        // 340). The 150 step leaves 20 between buttons of 130. Labels alternate between Latin and
        // Thai, so text of both scripts is in the measured canvas.
        for (int i = 0; i < 12; ++i) {
            CreateButton(root, "Button" + std::to_string(i),
                         RectSettings::At(Anchor::BOTTOM_RIGHT,
                                          {-30.0f - 150.0f * static_cast<float>(i % 3),
                                           40.0f + 150.0f * static_cast<float>(i / 3)},
                                          {130, 130}),
                         {.label = i % 2 == 0 ? "DIG" : "ขุด", .shape = ImageShape::CIRCLE});
        }
        // Fills run 0.25, 0.5, 0.75 and 1, so partly filled bars and a full one are both drawn.
        for (int i = 0; i < 4; ++i) {
            CreateBar(root, "Bar" + std::to_string(i),
                      RectSettings::At(Anchor::TOP_LEFT,
                                       {30, -40.0f - 50.0f * static_cast<float>(i)}, {360, 36}),
                      {.fillAmount = 0.25f * static_cast<float>(i + 1)});
        }
        const auto languages = ShippedLanguages();
        // One row per shipped language, so the measured load grows with that list. Rows are 62
        // apart and 56 high: the third is at -424. Each label carries its own language tag.
        for (std::size_t i = 0; i < languages.size(); ++i) {
            CreateButton(root, std::string(languages[i].name),
                         RectSettings::At(Anchor::TOP, {0, -300.0f - 62.0f * static_cast<float>(i)},
                                          {320, 56}),
                         {.label = std::string(languages[i].displayName),
                          .fontSize = 30,
                          .language = std::string(languages[i].tag)});
        }
        // Kept in a member because BM_ChangedLabel rewrites its text on every iteration.
        counter = &CreateText(
            root, "Money", RectSettings::At(Anchor::TOP_RIGHT, {-30, -40}, {300, 60}),
            {.text = "12345$", .fontSize = 44, .horizontalAlign = HorizontalAlign::RIGHT});
        // Runs one frame here, so that the benchmarks do not time the scene's first step.
        runtime.Step(1.0 / 60.0);
    }
    ~HudScene() { runtime.RemoveSystem(ui); }
};

void BM_BuildDrawList(benchmark::State& state) {
    HudScene scene;
    DrawList list;
    scene.ui.BuildDrawList(list); // glyphs rasterised once
    for (auto _ : state) {
        scene.ui.BuildDrawList(list);
        // Makes the result count as used, so the compiler cannot drop the work that produced it.
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["frame_pct"] = FramePercent(state);
    // Sizes of the last list built, as plain values: they help tell a change in scene content from
    // a change in speed.
    state.counters["batches"] = static_cast<double>(list.batches().size());
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_BuildDrawList);

void BM_ProcessTwoFingers(benchmark::State& state) {
    HudScene scene;
    int frame = 0;
    // Both touches begin before the loop, so the timed part holds only moves of pointers 0 and 1.
    scene.ui.SubmitPointers(std::initializer_list<PointerInput>{
        {0, {200, 400}, PointerPhase::BEGAN}, {1, {900, 200}, PointerPhase::BEGAN}});
    scene.ui.ProcessInput();
    for (auto _ : state) {
        // Runs from 0 to 39 and then jumps back to 0, which keeps the positions changing but near
        // their start. Finger 0 moves along x, finger 1 along y.
        const float wobble = static_cast<float>(frame++ % 40);
        const PointerInput fingers[] = {{0, {200 + wobble, 400}, PointerPhase::MOVED},
                                        {1, {900, 200 + wobble}, PointerPhase::MOVED}};
        scene.ui.SubmitPointers(fingers);
        scene.ui.ProcessInput();
    }
    state.counters["frame_pct"] = FramePercent(state);
}
BENCHMARK(BM_ProcessTwoFingers);

// The money counter changes: one label shaped and laid out again.
void BM_ChangedLabel(benchmark::State& state) {
    HudScene scene;
    DrawList list;
    int money = 0;
    for (auto _ : state) {
        // The text differs on every pass ("0$", "1$", ...). The timing covers building this string
        // and the whole draw list, so compare it with BM_BuildDrawList to judge the label's share.
        scene.counter->text = std::to_string(money++) + "$";
        scene.ui.BuildDrawList(list);
    }
    state.counters["frame_pct"] = FramePercent(state);
}
BENCHMARK(BM_ChangedLabel);

} // namespace

BENCHMARK_MAIN();
