#include "engine/platform/Window.h"

#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <string>

namespace {

std::unique_ptr<engine::Window> MakeWindow(bool gles = false) {
    engine::WindowSettings settings;
    settings.openGlEs = gles;
    settings.msaaSamples = 0;
    std::string error;
    auto window = engine::Window::Create(settings, error);
    EXPECT_NE(window, nullptr) << error;
    return window;
}

TEST(Window, OpensPortraitWithACoreContextAndTellsTheScreen) {
    auto window = MakeWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->width(), 540);
    EXPECT_EQ(window->height(), 960);
    EXPECT_GE(window->drawableWidth(), 540);
    EXPECT_EQ(engine::Screen::width(), window->drawableWidth());
    EXPECT_EQ(engine::Screen::height(), window->drawableHeight());
    EXPECT_GT(engine::Screen::dpi(), 0.0f);
    EXPECT_GE(epoxy_gl_version(), 33);
    EXPECT_FALSE(epoxy_is_desktop_gl() == 0);
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_NE(profile & GL_CONTEXT_CORE_PROFILE_BIT, 0);
}

TEST(Window, OpensAnEsContextOnRequest) {
    auto window = MakeWindow(true);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isGles());
    EXPECT_EQ(epoxy_is_desktop_gl(), 0);
    EXPECT_GE(epoxy_gl_version(), 30);
}

void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(Window, TurnsSystemEventsIntoTheFramesInput) {
    auto window = MakeWindow();
    ASSERT_NE(window, nullptr);
    engine::InputSystem input;
    window->PollEvents(&input); // drain what the window manager sent on opening
    input.BeginFrame(0.016f);
    const float w = static_cast<float>(window->drawableWidth());
    const float h = static_cast<float>(window->drawableHeight());

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    Push(key);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 3;
    finger.tfinger.fingerId = 11;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f; // from the top
    Push(finger);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 10;
    motion.motion.xrel = 4;
    motion.motion.yrel = 2;
    Push(motion);
    SDL_Event fromTouch = motion; // the touch screen's own pretend mouse is ignored
    fromTouch.motion.which = SDL_TOUCH_MOUSEID;
    fromTouch.motion.x = 400;
    Push(fromTouch);

    const engine::WindowEvents events = window->PollEvents(&input);
    EXPECT_FALSE(events.quitRequested);
    input.BeginFrame(0.016f);

    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::W));
    EXPECT_EQ(engine::Input::GetAxisRaw("Vertical"), 1.0f);
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.x, 0.25f * w);
    EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.y, 0.75f * h); // origin bottom-left
    const float scale = w / static_cast<float>(window->width());
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().x, 100.0f * scale);
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().y, h - 10.0f * scale);
    EXPECT_FLOAT_EQ(engine::Input::GetAxisRaw("Mouse Y"), -0.2f * scale); // moved down

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_TRUE(window->PollEvents(&input).quitRequested);
}

} // namespace
