// Pointer events: order, capture, several fingers, the "over UI" answer, and the widgets
// that ride on them (joystick, slider, toggle, input field).
#include "UiFixture.h"

#include <string>
#include <vector>

namespace uitest {
namespace {

using engine::Vec2;
using namespace engine::ui;
using P = PointerPhase;

// Writes every pointer event it hears as "name:Event".
class EventLog final : public engine::Component,
                       public PointerEnterHandler,
                       public PointerExitHandler,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler {
public:
    // The log belongs to the caller and is held by reference, so it must outlive the component's
    // last event. Several components can share one log, which makes the order of events between
    // objects comparable.
    EventLog(std::vector<std::string>& log, std::string label)
        : _log(log), _label(std::move(label)) {}
    void OnPointerEnter(const PointerEventData& e) override { Log("Enter", e); }
    void OnPointerExit(const PointerEventData& e) override { Log("Exit", e); }
    void OnPointerDown(const PointerEventData& e) override { Log("Down", e); }
    void OnPointerUp(const PointerEventData& e) override { Log("Up", e); }
    void OnPointerClick(const PointerEventData& e) override { Log("Click", e); }

private:
    // Finger 0 gets no suffix, which keeps the one-finger tests short; finger 1 pressing A would
    // read "A:Down#1".
    void Log(const char* what, const PointerEventData& e) {
        _log.push_back(_label + ":" + what +
                       (e.fingerId != 0 ? "#" + std::to_string(e.fingerId) : ""));
    }
    std::vector<std::string>& _log;
    std::string _label;
};

class EventSystemTest : public UiFixture {
protected:
    // A logged 200 x 100 image centred at `centre`.
    Image& Target(const char* name, Vec2 centre) {
        // BOTTOM_LEFT places the element's lower left corner, so half the size is taken off the
        // centre: centre (200, 300) gives x 100 to 300 and y 250 to 350.
        Image& image =
            CreateImage(root(), name,
                        RectSettings::At(Anchor::BOTTOM_LEFT, centre - Vec2(100, 50), {200, 100}));
        // The object's name doubles as its label in the log.
        image.gameObject().AddComponent<EventLog>(log, name);
        return image;
    }
    // Shared by all EventLog components of a test, in the order the events arrive.
    std::vector<std::string> log;
    // Targets at a and b cover x 100 to 300 and 400 to 600, so they do not touch, and the point
    // called nowhere lies above both.
    const Vec2 a{200, 300};
    const Vec2 b{500, 300};
    const Vec2 nowhere{360, 1000};
};

TEST_F(EventSystemTest, PressAndReleaseOverTheTargetClicks) {
    Target("A", a);
    Finger(0, a, P::BEGAN);
    // Three pixels of movement stay inside the target, so the press still counts as a click.
    Finger(0, a + Vec2(3, 0), P::MOVED);
    Finger(0, a + Vec2(3, 0), P::ENDED);
    // The exit comes last: a lifted finger no longer hovers over anything, so the target is left
    // without the finger moving away.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));
}

TEST_F(EventSystemTest, DraggingOffBeforeReleaseExitsAndDoesNotClick) {
    Target("A", a);
    Finger(0, a, P::BEGAN);
    Finger(0, nowhere, P::MOVED);
    // A frame without movement adds nothing to the log; the exit is reported once, when the finger
    // leaves.
    Finger(0, nowhere, P::STATIONARY);
    Finger(0, nowhere, P::ENDED);
    // A still gets the release, because whatever heard the down must hear the matching up. The
    // click is missing because the finger was no longer over A.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Exit", "A:Up"}));
}

TEST_F(EventSystemTest, TheFingerStaysCapturedByWhatItPressed) {
    Target("A", a);
    Target("B", b);
    Finger(0, a, P::BEGAN);
    // Hover follows the finger even while A holds the press. Within this one frame the old target
    // is left before the new one is entered.
    Finger(0, b, P::MOVED);
    Finger(0, b, P::ENDED);
    // B is entered and left, but the press, the release and no click belong to A.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up",
                                             "B:Exit"}));
}

TEST_F(EventSystemTest, ParentsHearEnterAndExitAndTheNearestPressHandlerGetsTheDown) {
    // The panel covers x 60 to 660 and the icon in its middle x 310 to 410, so (360, 640) hits the
    // icon first.
    Image& panel = CreateImage(root(), "Panel", RectSettings::At(Anchor::CENTER, {}, {600, 600}));
    panel.gameObject().AddComponent<EventLog>(log, "Panel");
    Image& icon =
        CreateImage(panel.transform(), "Icon", RectSettings::At(Anchor::CENTER, {}, {100, 100}));
    Finger(0, {360, 640}, P::BEGAN);
    Finger(0, {360, 640}, P::ENDED);
    // The icon handles nothing, so its parent is pressed and clicked.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:Enter", "Panel:Down", "Panel:Up", "Panel:Click",
                                             "Panel:Exit"}));
    log.clear();
    // With a handler of its own the icon now takes the press, and the panel no longer sees down,
    // up or click. Enter still reaches both, child before parent.
    icon.gameObject().AddComponent<EventLog>(log, "Icon");
    Finger(0, {360, 640}, P::BEGAN);
    Finger(0, {600, 640}, P::MOVED); // off the icon, still on the panel
    // The release lands on the panel, but the press belongs to the icon. The icon gets its up, and
    // neither of them gets a click.
    Finger(0, {600, 640}, P::ENDED);
    EXPECT_EQ(log, (std::vector<std::string>{"Icon:Enter", "Panel:Enter", "Icon:Down", "Icon:Exit",
                                             "Icon:Up", "Panel:Exit"}));
}

TEST_F(EventSystemTest, TwoFingersOnTwoButtonsPressBoth) {
    auto left = CreateButton(root(), "Left",
                             RectSettings::At(Anchor::BOTTOM_LEFT, a - Vec2(100, 50), {200, 100}));
    auto right = CreateButton(root(), "Right",
                              RectSettings::At(Anchor::BOTTOM_LEFT, b - Vec2(100, 50), {200, 100}));
    int leftClicks = 0;
    int rightClicks = 0;
    left.button.onClick.Subscribe([&] { ++leftClicks; });
    right.button.onClick.Subscribe([&] { ++rightClicks; });
    // Each call lists all fingers of that frame. A finger that is still down must be repeated as
    // STATIONARY, since one that is left out counts as vanished and is cancelled.
    Frame({{0, a, P::BEGAN}});
    Frame({{0, a, P::STATIONARY}, {1, b, P::BEGAN}});
    // The second press must not take over or release the first: each finger keeps its own pressed
    // object.
    EXPECT_TRUE(left.button.isPressed());
    EXPECT_TRUE(right.button.isPressed());
    EXPECT_EQ(left.button.state(), SelectableState::PRESSED);
    EXPECT_EQ(right.button.state(), SelectableState::PRESSED);
    EXPECT_TRUE(ui.IsPointerOverUi(0));
    EXPECT_TRUE(ui.IsPointerOverUi(1));
    // The first finger lifts; the second keeps its button down.
    Frame({{0, a, P::ENDED}, {1, b, P::STATIONARY}});
    // Only the lifted finger's button clicks. The other one is still held and has not counted yet.
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);
    EXPECT_FALSE(left.button.isPressed());
    EXPECT_TRUE(right.button.isPressed());
    // Finger 0 ended in the frame before, so it is no longer listed.
    Frame({{1, b, P::ENDED}});
    EXPECT_EQ(rightClicks, 1);
}

TEST_F(EventSystemTest, AFingerThatVanishesIsCancelledWithoutAClick) {
    Target("A", a);
    Finger(0, a, P::BEGAN);
    Frame({}); // the platform stopped reporting it (focus lost)
    // The up is still sent, so a pressed object is not left hanging, but no click follows although
    // the finger was over A to the end.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Up", "A:Exit"}));
    log.clear();
    // The same finger id can start afresh after it vanished. An explicit CANCELED then has to give
    // the same sequence as the silent loss above.
    Finger(0, a, P::BEGAN);
    Finger(0, a, P::CANCELED);
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Up", "A:Exit"}));
}

TEST_F(EventSystemTest, OverUiAnswersPerFingerForTheWholeFrameItLifts) {
    // The three images fill three quarters of the 720 x 1280 screen, 360 x 640 each. The upper
    // right quarter stays empty, and each case taps one quarter.
    CreateImage(root(), "Opaque", RectSettings::At(Anchor::BOTTOM_LEFT, {0, 0}, {360, 640}));
    // An invisible touch area counts; a graphic that is no raycast target does not.
    CreateImage(root(), "Invisible", RectSettings::At(Anchor::BOTTOM_LEFT, {360, 0}, {360, 640}),
                {.color = {0, 0, 0, 0}});
    CreateImage(root(), "Decoration", RectSettings::At(Anchor::BOTTOM_LEFT, {0, 640}, {360, 640}),
                {.raycastTarget = false});
    struct Case {
        Vec2 at;
        bool over;
    };
    const Case cases[] = {
        {{100, 100}, true}, {{500, 100}, true}, {{100, 900}, false}, {{500, 900}, false}};
    for (const Case& c : cases) {
        Finger(3, c.at, P::BEGAN);
        EXPECT_EQ(ui.IsPointerOverUi(3), c.over) << c.at.x << "," << c.at.y;
        // Without an argument the question is not tied to one finger; with a single finger down
        // both forms must agree.
        EXPECT_EQ(ui.IsPointerOverUi(), c.over);
        EXPECT_FALSE(ui.IsPointerOverUi(4)) << "no such finger";
        Finger(3, c.at, P::ENDED);
        EXPECT_EQ(ui.IsPointerOverUi(3), c.over) << "still answered in the frame it lifts";
        // An empty frame moves time on by one, after which the lifted finger is forgotten.
        Frame({});
        EXPECT_FALSE(ui.IsPointerOverUi(3)) << "gone the frame after";
    }
}

TEST_F(EventSystemTest, NonInteractableButtonsAndGroupsDoNotClick) {
    auto button = CreateButton(
        root(), "B", RectSettings::At(Anchor::BOTTOM_LEFT, a - Vec2(100, 50), {200, 100}));
    int clicks = 0;
    button.button.onClick.Subscribe([&] { ++clicks; });
    // A full tap at the button's middle. It takes two frames, press and release.
    auto tap = [&] {
        Finger(0, a, P::BEGAN);
        Finger(0, a, P::ENDED);
    };
    tap();
    EXPECT_EQ(clicks, 1);
    button.button.interactable = false;
    tap();
    // Press() called from code obeys the interactable flag as well, so neither the tap nor this
    // call may raise the count above 1.
    button.button.Press();
    EXPECT_EQ(clicks, 1);
    button.button.interactable = true;
    // The group sits on the canvas, an ancestor of the button. The button's own flag is true again
    // at this point, so the block and the DISABLED state can only come from above.
    CanvasGroup& group = canvas->gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.button.state(), SelectableState::DISABLED);
    group.interactable = true;
    tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ButtonTintFollowsItsStateOnTheRealClock) {
    auto button = CreateButton(
        root(), "B", RectSettings::At(Anchor::BOTTOM_LEFT, a - Vec2(100, 50), {200, 100}),
        {.colors = {.pressed = {0.5f, 0.5f, 0.5f, 1.0f}, .fadeSeconds = 0.05f}});
    // One frame without a finger, so that the normal tint has been applied before it is compared.
    Frame();
    EXPECT_EQ(button.image.tint, button.button.colors.normal);
    engine::Time::SetTimeScale(0.0f); // the game is paused; the button still reacts
    Finger(0, a, P::BEGAN);
    // The fade needs 0.05 seconds, so several frames with the finger held have to pass before the
    // tint reaches its pressed value.
    for (int i = 0; i < 6; ++i) {
        Finger(0, a, P::STATIONARY);
    }
    EXPECT_NEAR(button.image.tint.r, 0.5f, 1e-4f);
    // State feedback goes into tint, separate from color, so a press never overwrites the colour
    // set on the image.
    EXPECT_EQ(button.image.color, palette::BLUE) << "the colour the game set is untouched";
    // The time scale is global and would otherwise stay at zero for later tests. The checks above
    // are EXPECTs, which carry on after a failure, so this line is still reached.
    engine::Time::SetTimeScale(1.0f);
}

// --- Joystick

class JoystickTest : public UiFixture {
protected:
    // Builds a stick whose touch area is the left half of the screen at full height, from the
    // anchors (0, 0) to (0.5, 1). With a radius of 100, a finger 50 pixels off the centre reads as
    // 0.5.
    Joystick& Make(JoystickMode mode) {
        JoystickStyle style;
        style.settings.mode = mode;
        style.ringSize = 200.0f; // radius 100
        style.restPosition = {200, 300};
        return CreateJoystick(root(), "Stick", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}}, style);
    }
};

TEST_F(JoystickTest, FixedStickReportsItsDeflectionAsAVectorOfAtMostLengthOne) {
    Joystick& stick = Make(JoystickMode::FIXED);
    const Vec2 centre{200, 300};
    struct Case {
        Vec2 finger;
        Vec2 value;
    };
    const Case cases[] = {
        {centre, {0, 0}},
        {centre + Vec2(50, 0), {0.5f, 0}},
        {centre + Vec2(0, -25), {0, -0.25f}},
        {centre + Vec2(60, 80), {0.6f, 0.8f}},   // exactly on the rim
        {centre + Vec2(300, 400), {0.6f, 0.8f}}, // far outside: clamped to length 1, same direction
        {centre + Vec2(-500, 0), {-1, 0}},       // beyond the area: still tracked (captured)
    };
    // One press serves all cases. The finger is only moved between them, so the stick keeps it
    // captured even where a case lies outside the area.
    Finger(0, centre, P::BEGAN);
    for (const Case& c : cases) {
        // Offset divided by radius gives the value: (60, 80) has length 100 and reads (0.6, 0.8).
        // (300, 400) has length 500, five times the radius, and is scaled back to the same vector.
        Finger(0, c.finger, P::MOVED);
        EXPECT_NEAR(stick.value().x, c.value.x, 1e-4f);
        EXPECT_NEAR(stick.value().y, c.value.y, 1e-4f);
        // The small margin allows for float rounding when a long vector is brought back to length
        // 1.
        EXPECT_LE(glm::length(stick.value()), 1.0f + 1e-5f);
    }
    EXPECT_TRUE(stick.isHeld());
    Finger(0, centre + Vec2(-500, 0), P::ENDED);
    EXPECT_EQ(stick.value(), Vec2(0.0f));
    EXPECT_FALSE(stick.isHeld());
    EXPECT_EQ(stick.handle->anchoredPosition, Vec2(0.0f)) << "the knob returns to the centre";
}

TEST_F(JoystickTest, FloatingStickStartsWhereTheFingerLandsAndGoesBack) {
    Joystick& stick = Make(JoystickMode::FLOATING);
    // Read before the touch, since a floating stick moves its ring to the finger.
    const Vec2 rest = stick.background->anchoredPosition;
    const Vec2 land{120, 700};
    Finger(0, land, P::BEGAN);
    // The ring's centre is now under the finger, so landing far from the rest position is no
    // deflection yet.
    EXPECT_EQ(stick.value(), Vec2(0.0f));
    // 30 pixels up over a radius of 100 reads as 0.3.
    Finger(0, land + Vec2(0, 30), P::MOVED);
    EXPECT_NEAR(stick.vertical(), 0.3f, 1e-4f);
    EXPECT_NEAR(stick.horizontal(), 0.0f, 1e-4f);
    // A second finger on the area does not take the stick over.
    Frame({{0, land + Vec2(0, 30), P::STATIONARY}, {1, {300, 200}, P::BEGAN}});
    Frame({{0, land + Vec2(0, 30), P::STATIONARY}, {1, {330, 200}, P::MOVED}});
    EXPECT_NEAR(stick.vertical(), 0.3f, 1e-4f);
    // The lift of the second finger must not release the stick, which belongs to finger 0.
    Frame({{0, land + Vec2(0, 30), P::STATIONARY}, {1, {330, 200}, P::ENDED}});
    EXPECT_TRUE(stick.isHeld());
    Finger(0, land + Vec2(0, 30), P::ENDED);
    EXPECT_EQ(stick.value(), Vec2(0.0f));
    EXPECT_EQ(stick.background->anchoredPosition, rest);
}

TEST_F(JoystickTest, DynamicStickDragsItsRingAlong) {
    Joystick& stick = Make(JoystickMode::DYNAMIC);
    const Vec2 land{150, 400};
    Finger(0, land, P::BEGAN);
    // The finger is 250 from the ring's centre, 150 more than the radius, so the ring follows by
    // 150 and the stick stays at full deflection. The finger is also past the area's edge at x =
    // 360, yet still captured.
    Finger(0, land + Vec2(250, 0), P::MOVED);
    EXPECT_NEAR(stick.horizontal(), 1.0f, 1e-4f);
    // Pulling back by one radius from the new ring centre reads as the centre.
    Finger(0, land + Vec2(150, 0), P::MOVED);
    // A ring that had stayed at the landing point would still read 1 here, since 150 is beyond its
    // radius.
    EXPECT_NEAR(stick.horizontal(), 0.0f, 1e-3f);
}

// --- Slider, toggle, input field

class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, SliderFollowsTheFingerAndClampsToItsRange) {
    SliderStyle style;
    // Whole numbers on a range of 0 to 10 give eleven steps, so finger positions are rounded to
    // the nearest one.
    style.value = {.minValue = 0.0f, .maxValue = 10.0f, .value = 5.0f, .wholeNumbers = true};
    auto parts = CreateSlider(root(), "Sens",
                              RectSettings::At(Anchor::BOTTOM_LEFT, {100, 100}, {400, 60}), style);
    std::vector<float> heard;
    parts.slider.onValueChanged.Subscribe([&](float v) { heard.push_back(v); });
    // The press alone already sets the value; no drag is needed. The track runs from x = 100 to
    // 500, and 120 of 400 gives 3.
    Finger(0, {100 + 120, 130}, P::BEGAN); // 30 % of the way
    EXPECT_EQ(parts.slider.value(), 3.0f);
    // 339 of 400 on a range of 10 is 8.475, which rounds down.
    Finger(0, {100 + 339, 130}, P::MOVED); // 84.75 % rounds to 8
    EXPECT_EQ(parts.slider.value(), 8.0f);
    // Far beyond the track's end, but the finger is captured, so the value goes to the maximum.
    Finger(0, {900, 130}, P::MOVED);
    EXPECT_EQ(parts.slider.value(), 10.0f);
    Finger(0, {900, 130}, P::ENDED);
    // One entry per change. The release at an unchanged position adds no second 10.
    EXPECT_EQ(heard, (std::vector<float>{3.0f, 8.0f, 10.0f}));
    auto* fill = parts.fill.rectTransform();
    // The fill shows the value through its right anchor, as a fraction of the range: 10 of 10 is
    // 1.
    EXPECT_EQ(fill->anchorMax.x, 1.0f);
    // Values set from code are rounded too: 2.4 becomes 2, and the fill moves to 0.2 even though
    // listeners are not told.
    parts.slider.SetValue(2.4f, false);
    EXPECT_EQ(parts.slider.value(), 2.0f);
    EXPECT_NEAR(fill->anchorMax.x, 0.2f, 1e-6f);
    EXPECT_EQ(heard.size(), 3u) << "SetValue without notify stays quiet";
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsOneOfItsTwoLooks) {
    auto parts =
        CreateToggle(root(), "Music", RectSettings::At(Anchor::BOTTOM_LEFT, {100, 100}, {120, 60}),
                     {.isOn = true});
    Frame();
    EXPECT_TRUE(parts.onLook.activeSelf());
    EXPECT_FALSE(parts.offLook.activeSelf());
    std::vector<bool> heard;
    // Subscribed after the start value was set, so the list holds only what the tap causes.
    parts.toggle.onValueChanged.Subscribe([&](bool on) { heard.push_back(on); });
    // The toggle covers x 100 to 220 and y 100 to 160, so this is its middle.
    Finger(0, {160, 130}, P::BEGAN);
    Finger(0, {160, 130}, P::ENDED);
    EXPECT_FALSE(parts.toggle.isOn());
    EXPECT_FALSE(parts.onLook.activeSelf());
    EXPECT_TRUE(parts.offLook.activeSelf());
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(WidgetTest, IntegerFieldTakesDigitsAndOneLeadingMinus) {
    InputFieldStyle style;
    style.field.contentType = InputContentType::INTEGER_NUMBER;
    InputField& field = CreateInputField(
        root(), "Coin", RectSettings::At(Anchor::BOTTOM_LEFT, {100, 100}, {400, 80}), style);
    std::vector<std::string> ends;
    field.onEndEdit.Subscribe([&](const std::string& s) { ends.push_back(s); });
    // Text input is wanted only while a field has focus, so it must be off before the tap and on
    // after it.
    EXPECT_FALSE(ui.textInputWanted());
    Finger(0, {300, 140}, P::BEGAN);
    Finger(0, {300, 140}, P::ENDED);
    ASSERT_TRUE(field.isFocused());
    EXPECT_TRUE(ui.textInputWanted());
    EXPECT_EQ(ui.focusedField()->contentType, InputContentType::INTEGER_NUMBER);
    // Characters are checked one at a time: the first minus is at the start and stays, while the
    // letters, the inner minus and the space are dropped and the digits are kept.
    ui.SubmitText("-1a2-b3 ");
    // Submitted text and keys are read back only after a frame has run.
    Frame();
    EXPECT_EQ(field.text(), "-123");
    // Input is applied in the order given: the backspace removes the 3, HOME puts the caret before
    // the existing minus, and the new minus is tried there.
    ui.SubmitKey(UiKey::BACKSPACE);
    ui.SubmitKey(UiKey::HOME);
    ui.SubmitText("-");
    Frame();
    EXPECT_EQ(field.text(), "-12") << "a second minus is refused";
    // The caret is still at the start, so without END the digits would go in front of the minus.
    ui.SubmitKey(UiKey::END);
    ui.SubmitText("500");
    Frame();
    EXPECT_EQ(field.text(), "-12500");
    // The visible text follows the field's own text, and the placeholder is hidden as long as
    // there is something to show.
    EXPECT_EQ(field.textComponent->text, "-12500");
    EXPECT_FALSE(field.placeholder->gameObject().activeSelf());
    // A touch elsewhere ends the editing.
    Finger(0, {600, 900}, P::BEGAN);
    Finger(0, {600, 900}, P::ENDED);
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(ui.textInputWanted());
    // Ending the edit reports the final text once. The single edits before it did not raise this
    // event.
    EXPECT_EQ(ends, (std::vector<std::string>{"-12500"}));
    ui.SubmitText("9");
    Frame();
    EXPECT_EQ(field.text(), "-12500") << "typing goes nowhere without focus";
}

TEST_F(WidgetTest, StandardFieldEditsCodePointsAndSubmitsOnEnter) {
    InputField& field = CreateInputField(
        root(), "Name", RectSettings::At(Anchor::BOTTOM_LEFT, {100, 100}, {400, 80}),
        {.field = {.characterLimit = 5}});
    // Focus set from code works like a tap: the field takes the submitted text.
    field.Focus();
    // The newline is dropped and does not use up the limit. The letters Đ, á, !, x and y make five
    // code points, so z is refused. In UTF-8 those five take seven bytes, so a limit counted in
    // bytes would cut the text earlier.
    ui.SubmitText("Đá\n!xyz");
    Frame();
    EXPECT_EQ(field.text(), "Đá!xy") << "control characters dropped, the limit counts code points";
    std::string submitted;
    field.onSubmit.Subscribe([&](const std::string& s) { submitted = s; });
    // Four backspaces take away y, x, ! and á, one code point each, so that only the first letter
    // is left.
    ui.SubmitKey(UiKey::BACKSPACE);
    ui.SubmitKey(UiKey::BACKSPACE);
    ui.SubmitKey(UiKey::BACKSPACE);
    ui.SubmitKey(UiKey::BACKSPACE);
    // ENTER comes after the backspaces in the same frame, so the submitted text is already the
    // shortened one. It also gives up the focus.
    ui.SubmitKey(UiKey::ENTER);
    Frame();
    EXPECT_EQ(field.text(), "Đ") << "backspace removes a whole two-byte letter";
    EXPECT_EQ(submitted, "Đ");
    EXPECT_FALSE(field.isFocused());
}

} // namespace
} // namespace uitest
