// The hand-over from the input system to the UI, driven by injected input.
#include "app/UiInputPump.h"

#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessInput.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiBuilder.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::Anchor;
using engine::ui::RectSettings;

// Everything but the fonts stays at its defaults. The tests look at clicks, the pointer and a
// field's text, never at drawn glyphs.
engine::ui::UiSystemSettings NoFonts() {
    engine::ui::UiSystemSettings s;
    s.loadFonts = false;
    return s;
}

class UiInputPumpTest : public ::testing::Test {
protected:
    // The pump runs from inside the UI system, which hands itself over. Input is added before the
    // UI that reads it. On the 720 by 1280 screen the button covers 100 to 300 on both axes, so
    // its centre is (200, 200).
    UiInputPumpTest() : ui(NoFonts()), pump(input), fake(input) {
        engine::Screen::Set(720, 1280, 96.0f);
        ui.SetInputPump([this](engine::ui::UiSystem& u) { pump(u); });
        runtime.AddSystem(input);
        runtime.AddSystem(ui);
        runtime.scenes().LoadScene({"pump", {}});
        canvas = &engine::ui::CreateCanvas("Canvas", {.matchWidthOrHeight = 1.0f});
        auto parts =
            engine::ui::CreateButton(canvas->transform(), "Button",
                                     RectSettings::At(Anchor::BOTTOM_LEFT, {100, 100}, {200, 200}));
        parts.button.onClick.Subscribe([this] { ++clicks; });
    }
    // The screen size is static state shared by the whole process, so it is put back for the tests
    // that follow.
    ~UiInputPumpTest() override {
        runtime.RemoveSystem(ui);
        runtime.RemoveSystem(input);
        engine::Screen::Set(540, 960, engine::Screen::DEFAULT_DPI);
    }
    // Injected input is seen by the UI only once a frame has run, so each step of a test is
    // followed by one.
    void Frame() { runtime.Step(1.0 / 60.0); }

    // Outlive the runtime, whose objects unregister from them.
    engine::InputSystem input;
    engine::ui::UiSystem ui;
    app::UiInputPump pump;
    engine::HeadlessInput fake;
    engine::Runtime runtime;
    engine::ui::Canvas* canvas = nullptr;
    int clicks = 0;
};

TEST_F(UiInputPumpTest, FingersPressButtonsAndACancelledFingerDoesNot) {
    struct Case {
        const char* name;
        engine::Vec2 at;
        bool cancel; // the system takes the finger away instead of it lifting
        int clicks;
    };
    // The last case guards the direction of y: 1280 - 1080 = 200, so a pump that turned the height
    // over would hit the button and count a click.
    const Case cases[] = {
        {"lift over the button", {200, 200}, false, 1},
        {"cancelled over the button", {200, 200}, true, 0},
        {"lift beside it", {400, 200}, false, 0},
        {"lift at the flipped height", {200, 1080}, false, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        fake.TouchDown(7, c.at);
        Frame();
        EXPECT_TRUE(ui.IsPointerOverUi() == (c.at.x < 300 && c.at.y < 300)) << c.name;
        Frame(); // stationary
        // Losing focus cancels the finger while it is still over the button, so the click must not
        // count although the place is right.
        c.cancel ? fake.LoseFocus() : fake.TouchUp(7);
        Frame();
        Frame();
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_FALSE(ui.IsPointerOverUi()) << c.name << ": the finger stays after it is gone";
    }
}

TEST_F(UiInputPumpTest, TheUiScreenFollowsTheDrawableSize) {
    Frame();
    EXPECT_EQ(ui.screenSize(), engine::Vec2(720, 1280));
    // Both sides double, so the button's centre goes from (200, 200) to (400, 400). The old button
    // ended at 300, so a press at 400 clicks only if the layout was scaled again.
    engine::Screen::Set(1440, 2560, 192.0f, 2.0f); // the window moved to a high-DPI display
    Frame();
    EXPECT_EQ(ui.screenSize(), engine::Vec2(1440, 2560));
    // The button scaled with the canvas: a finger at its new centre presses it.
    fake.TouchDown(1, {400, 400});
    Frame();
    fake.TouchUp(1);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputPumpTest, TypingReachesOnlyAFocusedField) {
    engine::ui::InputField& field = engine::ui::CreateInputField(
        canvas->transform(), "Name", RectSettings::At(Anchor::CENTER, {}, {400, 80}));
    Frame();
    fake.Type("lost");
    Frame();
    EXPECT_FALSE(input.textInputActive()) << "text entry is on with no field focused";
    EXPECT_EQ(field.text(), "");

    field.Focus();
    Frame();
    EXPECT_TRUE(input.textInputActive());
    fake.Type("abc");
    Frame();
    // Backspace turns "abc" into "ab", Home moves the caret to the front, and the x then goes in
    // before the a. The frames between keep the caret's move ahead of the typed letter.
    fake.KeyDown(engine::KeyCode::BACKSPACE);
    Frame();
    fake.KeyUp(engine::KeyCode::BACKSPACE);
    fake.KeyDown(engine::KeyCode::HOME);
    Frame();
    fake.Type("x");
    Frame();
    EXPECT_EQ(field.text(), "xab");

    field.Blur();
    Frame();
    EXPECT_FALSE(input.textInputActive());
}

} // namespace
