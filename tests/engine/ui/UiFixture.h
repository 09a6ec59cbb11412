#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uitest {

constexpr double STEP = 1.0 / 60.0;

inline engine::ui::UiSystemSettings NoFonts() {
    engine::ui::UiSystemSettings s;
    s.loadFonts = false;
    return s;
}

// A UI system registered with a runtime that has one active scene, and a canvas on a
// 720 x 1280 screen (the reference size, so canvas units are pixels).
class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(const engine::ui::UiSystemSettings& settings = NoFonts()) : ui(settings) {
        runtime.AddSystem(ui);
        scene = &runtime.scenes().LoadScene({"ui", {}});
        ui.SetScreenSize({720.0f, 1280.0f});
        canvas = &engine::ui::CreateCanvas("Canvas", {.matchWidthOrHeight = 1.0f});
    }
    ~UiFixture() override { runtime.RemoveSystem(ui); }

    engine::Transform& root() { return canvas->transform(); }

    void Frame(std::vector<engine::ui::PointerInput> pointers = {}) {
        ui.SubmitPointers(pointers);
        runtime.Step(STEP);
    }
    void Finger(int id, engine::Vec2 p, engine::ui::PointerPhase phase) { Frame({{id, p, phase}}); }

    // Declared first so that it outlives the runtime, whose objects unregister from it.
    engine::ui::UiSystem ui;
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::Scene* scene = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};

} // namespace uitest
