// The 3D click receiver: a finger going down on the object's shape clicks it once; beside
// it, behind a wall, on a HUD widget or with no camera nothing happens.
#include "game/ui/ButtonCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HeadlessInput.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

// Taps a chest in a small 3D scene with injected fingers and counts the clicks its receiver
// reports. The camera and the chest share x 0 and height 1, so the chest sits straight ahead in
// the middle of the 540 by 960 screen. A touch goes from the headless input through the input
// system to the UI pump, so the UI knows about a finger over a widget when the receiver is asked.
// ScreenOf turns a world point into the finger position, and Tap plays a whole touch over four
// steps. The clicks counter is shared, so tests either reset it or account for earlier clicks.
class ButtonColliderTest : public ::testing::Test {
protected:
    ButtonColliderTest() {
        engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
        runtime.AddSystem(input); // before the UI: the pump reads this frame's fingers
        runtime.AddSystem(uiSystem);
        uiSystem.SetScreenSize({540.0f, 960.0f});
        // Runs in the UI system and turns the frame's touches into pointers. The buffer is a
        // member, so it keeps its capacity between frames and only its contents are cleared.
        uiSystem.SetInputPump([this](ui::UiSystem& u) {
            fingers.clear();
            for (int i = 0; i < engine::Input::touchCount(); ++i) {
                const engine::Touch t = engine::Input::GetTouch(i);
                // The cast holds only while the touch phases and the pointer phases keep the same
                // numeric values.
                fingers.push_back({t.fingerId, t.position, static_cast<ui::PointerPhase>(t.phase)});
            }
            u.SubmitPointers(fingers);
        });
        scene = &runtime.scenes().LoadScene({"clicks", {}});
        engine::GameObject& eye = scene->CreateObject("Camera");
        eye.transform().SetPosition({0.0f, 1.0f, 0.0f});
        camera = &eye.AddComponent<engine::Camera>();
        // Matches the 540 by 960 screen given to the UI, so the projected points and the widgets
        // agree on proportions.
        camera->SetAspect(540.0f / 960.0f);

        engine::GameObject& chest = scene->CreateObject("Chest");
        chest.transform().SetPosition({0.0f, 1.0f, 6.0f});
        chest.AddComponent<engine::BoxCollider>(Vec3(1.0f));
        receiver = &chest.AddComponent<game::ButtonCollider>();
        receiver->onClick.Subscribe([this] { ++clicks; });
        // One step before the first tap lets the new objects start up.
        runtime.Step(STEP);
    }
    // The scene's objects go while the systems are still registered. The two systems are then
    // removed by hand, because both are declared after the runtime and would be destroyed before
    // it.
    ~ButtonColliderTest() override {
        scene->DestroyAll();
        runtime.RemoveSystem(uiSystem);
        runtime.RemoveSystem(input);
    }

    [[nodiscard]] Vec2 ScreenOf(const Vec3& world) const {
        const Vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The finger rests for two steps before it lifts, so a receiver that clicked on every step of
    // a touch would count 2 instead of 1.
    void Tap(Vec2 screen) {
        fake.TouchDown(7, screen);
        runtime.Step(STEP);
        runtime.Step(STEP);
        fake.TouchUp(7);
        runtime.Step(STEP);
        runtime.Step(STEP);
    }

    static constexpr double STEP = 0.02;
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld physics{runtime};
    engine::InputSystem input;
    engine::HeadlessInput fake{input};
    ui::UiSystem uiSystem{[] {
        ui::UiSystemSettings s;
        s.loadFonts = false;
        return s;
    }()};
    std::vector<ui::PointerInput> fingers;
    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
    game::ButtonCollider* receiver = nullptr;
    int clicks = 0;
};

TEST_F(ButtonColliderTest, AFingerOnTheShapeClicksOnceHowEverLongItStays) {
    struct Case {
        const char* name;
        Vec3 aim; // world point under the finger
        int clicks;
    };
    // The chest is a cube of side 1 around (0, 1, 6): x runs from -0.5 to 0.5, y from 0.5 to 1.5,
    // and the front face is at z 5.5. So (0.45, 1.4) on that face is a hit, while x 0.8 and y 1.7
    // miss.
    const Case cases[] = {
        {"centre", {0.0f, 1.0f, 6.0f}, 1},
        {"near the edge", {0.45f, 1.4f, 5.5f}, 1},
        {"beside it", {0.8f, 1.0f, 5.5f}, 0},
        {"above it", {0.0f, 1.7f, 5.5f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        Tap(ScreenOf(c.aim));
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonColliderTest, AShapeOnAChildCountsAndAWallInFrontHidesIt) {
    // The lid is centred 2 to the right of the chest and spans x 1.5 to 2.5, clear of the chest's
    // edge at 0.5. A click there can only have come through the child's shape.
    engine::GameObject& lid = scene->CreateObject("Lid", &receiver->transform());
    lid.transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    lid.AddComponent<engine::BoxCollider>(Vec3(1.0f));
    runtime.Step(STEP);
    Tap(ScreenOf({2.0f, 1.0f, 6.0f}));
    EXPECT_EQ(clicks, 1);

    // Stands at z 3, halfway between the camera and the chest, and covers the line to the chest's
    // centre.
    engine::GameObject& wall = scene->CreateObject("Wall");
    wall.transform().SetPosition({0.0f, 1.0f, 3.0f});
    wall.AddComponent<engine::BoxCollider>(Vec3(1.0f, 1.0f, 0.2f));
    runtime.Step(STEP);
    Tap(ScreenOf({0.0f, 1.0f, 6.0f}));
    // Still the one click from the lid; the tap on the wall added none.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonColliderTest, AFingerOnTheHudNeverReachesTheWorld) {
    ui::Canvas& canvas = ui::CreateCanvas("HUD", {}, scene);
    const Vec2 centre = ScreenOf({0.0f, 1.0f, 6.0f});
    auto button =
        ui::CreateButton(canvas.transform(), "Dig",
                         ui::RectSettings::At(ui::Anchor::CENTER, {0.0f, 0.0f}, {300.0f, 300.0f}));
    int pressed = 0;
    button.button.onClick.Subscribe([&] { ++pressed; });
    runtime.Step(STEP);
    // Makes sure that the button really is under the finger; otherwise zero clicks on the chest
    // would prove nothing about the HUD.
    ASSERT_EQ(uiSystem.RaycastAt(centre), &button.button.gameObject())
        << "the button covers the chest";
    Tap(centre);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonColliderTest, WithoutACameraNothingIsClicked) {
    camera->gameObject().SetActive(false);
    runtime.Step(STEP);
    // The middle of the screen, where the chest would be hit if the camera were active. PressAt is
    // called directly and has to report that nothing was pressed.
    EXPECT_FALSE(receiver->PressAt({270.0f, 480.0f}));
    EXPECT_EQ(clicks, 0);
}

} // namespace
