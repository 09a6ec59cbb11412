/*
 * Checks the data side of animation without a scene: how curves evaluate between and beyond their
 * keys, and how clips and controllers are read from JSON. Both loaders return null on failure and
 * put the reason in the error string, so the tests look at the pointer first and the message
 * second. The controller loader also takes a lookup that turns clip names into loaded clips.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using engine::AnimationCurve;
using engine::KeyInterpolation;

TEST(AnimationCurve, InterpolatesAndHoldsItsEnds) {
    AnimationCurve linear({{1.0f, 10.0f}, {0.0f, 0.0f}, {2.0f, 0.0f}}); // keys in any order
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.0f), 0.0f);
    // A quarter of the way from (0, 0) to (1, 10) gives 2.5, and halfway down from (1, 10) to (2,
    // 0) gives 5. Times outside the keys take the value of the nearest end key, which is 0 on both
    // sides here.
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 5.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(9.0f), 0.0f);

    // A step curve holds the earlier key until the next key's time is reached, and that time
    // itself already belongs to the new key.
    AnimationCurve step({{0.0f, 1.0f}, {1.0f, 2.0f}}, KeyInterpolation::STEP);
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 2.0f);

    // Smooth: passes the keys, eases out of the flat end keys, and is symmetric here.
    AnimationCurve smooth({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}}, KeyInterpolation::SMOOTH);
    EXPECT_FLOAT_EQ(smooth.Evaluate(1.0f), 1.0f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), smooth.Evaluate(1.5f), 1e-6f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f); // ends flat, peak flat: the Hermite midpoint
    // With both slopes zero the segment is 3t² - 2t³: 0.028 at t = 0.1, below the straight line,
    // and 0.972 at t = 0.9, above it.
    EXPECT_LT(smooth.Evaluate(0.1f), 0.1f);       // slow out of the flat start
    EXPECT_GT(smooth.Evaluate(0.9f), 0.9f);       // and flat into the peak
}

TEST(AnimationClipJson, ReadsTracksAndEvents) {
    std::string error;
    const auto clip = engine::LoadAnimationClipJson(R"({
        "name": "DigAnim", "length": 0.8, "loop": false,
        "tracks": [ { "path": "Blade", "property": "localEulerAngles.x", "interpolation": "smooth",
                      "keys": [[0, 0], [0.3, -60], [0.8, 0]] },
                    { "property": "float:alpha", "keys": [[0, 0], [0.2, 1]] } ],
        "events": [ { "time": 0.35, "name": "PerformDig", "int": 2 }, { "time": 0.8, "name": "EndDig" } ] })",
                                                    error);
    // ASSERT rather than EXPECT, because the lines below dereference the clip.
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->name, "DigAnim");
    EXPECT_FLOAT_EQ(clip->length, 0.8f);
    ASSERT_EQ(clip->tracks.size(), 2u);
    EXPECT_EQ(clip->tracks[0].path, "Blade");
    EXPECT_EQ(clip->tracks[0].property, engine::AnimatedProperty::EULER_X);
    EXPECT_EQ(clip->tracks[0].curve.interpolation, KeyInterpolation::SMOOTH);
    EXPECT_FLOAT_EQ(clip->tracks[0].curve.Evaluate(0.3f), -60.0f);
    EXPECT_EQ(clip->tracks[1].property, engine::AnimatedProperty::FLOAT);
    // The property string "float:alpha" is split in two: the kind becomes FLOAT and the rest is
    // kept as the name that the value is published under.
    EXPECT_EQ(clip->tracks[1].floatName, "alpha");
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].name, "PerformDig");
    EXPECT_EQ(clip->events[0].intParameter, 2);
}

TEST(AnimationClipJson, BadClipsSayWhatIsWrong) {
    // Maps each bad document to a fragment its error must contain. The first two spell out the
    // full "animation clip: " prefix; the others give only the part that points at the field, with
    // zero-based indexes such as tracks[0].keys[0], or the offending name.
    const std::map<std::string, std::string> cases = {
        {R"({"length": 1})", "animation clip: name: expected a string, but the field is missing"},
        {R"({"name": "A"})", "animation clip: length: expected a number, but the field is missing"},
        {R"({"name": "A", "length": -1})", "positive"},
        {R"({"name": "A", "length": 1, "tracks": [{"property": "rotation.w", "keys": [[0, 1]]}]})",
         "tracks[0].property: expected localPosition.x|y|z, localEulerAngles.x|y|z, "
         "localScale.x|y|z or float:NAME, got \"rotation.w\""},
        {R"({"name": "A", "length": 1, "tracks": [{"property": "localScale.x", "interpolation": "cubic", "keys": [[0, 1]]}]})",
         "tracks[0].interpolation: expected one of \"linear\", \"step\" or \"smooth\", got "
         "\"cubic\""},
        {R"({"name": "A", "length": 1, "tracks": [{"property": "localScale.x", "keys": []}]})",
         "tracks[0].keys: expected a non-empty array, got []"},
        {R"({"name": "A", "length": 1, "tracks": [{"property": "localScale.x", "keys": [[0]]}]})",
         "tracks[0].keys[0]: expected two numbers [x, y], got [0]"},
        {R"({"name": "A", "length": 1, "events": [{"time": 2, "name": "Late"}]})", "'Late'"},
        {R"({"name": "A", "length": 1, "events": [{"name": "NoTime"}]})",
         "events[0].time: expected a number, but the field is missing"},
    };
    for (const auto& [json, expected] : cases) {
        std::string error;
        // The JSON is streamed into both checks, since the loop would otherwise not show which
        // case failed.
        EXPECT_EQ(engine::LoadAnimationClipJson(json, error), nullptr) << json;
        EXPECT_NE(error.find(expected), std::string::npos) << json << " gave: " << error;
    }
}

TEST(AnimatorControllerJson, ReadsStatesTransitionsAndParameters) {
    auto swing = std::make_shared<engine::AnimationClip>();
    swing->name = "Swing";
    swing->length = 0.5f;
    // Resolves a state's clip name while the controller loads. Null for an unknown name is what
    // the loader reports as "expected a loaded clip", as the "Nope" case below relies on.
    const engine::ClipLookup clips =
        [&](const std::string& n) -> std::shared_ptr<const engine::AnimationClip> {
        return n == "Swing" ? swing : nullptr;
    };
    std::string error;
    const auto c = engine::LoadAnimatorControllerJson(R"({
        "parameters": [ { "name": "speed", "type": "float", "default": 1 },
                        { "name": "drilling", "type": "bool", "default": false },
                        { "name": "hit", "type": "trigger" } ],
        "default": "Idle",
        "states": [ { "name": "Idle" }, { "name": "DigAnim", "clip": "Swing", "speedParameter": "speed" } ],
        "transitions": [ { "from": "DigAnim", "to": "Idle", "exitTime": 1.0, "duration": 0.1 },
                         { "from": "*", "to": "DigAnim", "conditions": [ { "parameter": "hit", "mode": "true" } ] } ] })",
                                                      clips, error);
    ASSERT_NE(c, nullptr) << error;
    // States keep their order in the document, so DigAnim, listed second, has index 1.
    EXPECT_EQ(c->FindState("DigAnim"), 1);
    // Compares pointers: the state must share the clip the lookup returned, not hold a copy.
    EXPECT_EQ(c->states[1].clip, swing);
    EXPECT_EQ(c->parameters[2].type, engine::AnimatorParameterType::TRIGGER);
    ASSERT_EQ(c->transitions.size(), 2u);
    // No separate flag exists in the JSON; giving "exitTime" is what turns hasExitTime on, and the
    // any-state transition without one leaves it off.
    EXPECT_TRUE(c->transitions[0].hasExitTime);
    EXPECT_FALSE(c->transitions[1].hasExitTime);

    const std::map<std::string, std::string> bad = {
        {R"({"states": [ { "name": "A", "clip": "Nope" } ]})",
         "animator controller: states[0].clip: expected a loaded clip, got \"Nope\""},
        {R"({"states": []})", "no states"},
        {R"({"states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "B", "exitTime": 1 } ]})",
         "no state 'B'"},
        {R"({"states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "A" } ]})",
         "neither conditions nor an exit time"},
        {R"({"parameters": [ { "name": "p", "type": "vector" } ], "states": [ { "name": "A" } ]})",
         "parameters[0].type: expected one of \"float\", \"int\", \"bool\" or \"trigger\", got "
         "\"vector\""},
        {R"({"states": [ { "name": "A", "speedParameter": "missing" } ]})",
         "'missing' is not a float parameter"},
        {R"({"states": [ { "name": "A" }, { "name": "A" } ]})", "two states are called 'A'"},
        {R"({"states": [ { "speed": 2 } ]})",
         "states[0].name: expected a string, but the field is missing"},
    };
    for (const auto& [json, expected] : bad) {
        // The error string is shared by all the cases here, but their expected fragments differ,
        // so text left from an earlier case would not satisfy a later one.
        EXPECT_EQ(engine::LoadAnimatorControllerJson(json, clips, error), nullptr) << json;
        EXPECT_NE(error.find(expected), std::string::npos) << json << " gave: " << error;
    }
}

} // namespace
