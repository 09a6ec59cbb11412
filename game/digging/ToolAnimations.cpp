/*
 * Builds the animator controllers for the shovel and the drill from tuning values. Each maker
 * fills a clip through AddTrack, one curve per animated property, then wraps it in states, a
 * parameter and transitions. Track paths name children of the model that carries the animator, so
 * "Swing", "Body" and "Body/Bit" must match the nodes BuildDigTools creates. That builder also
 * uses ShovelRestPose, which keeps the swing's first and last keys equal to the pose the model
 * stands in.
 */
#include "game/digging/ToolAnimations.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "game/digging/DiggingTuning.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace game {

namespace {

using engine::AnimatedProperty;

struct PoseKey {
    float time; // seconds
    ShovelPose pose;
};

void AddTrack(engine::AnimationClip& clip, const char* path, AnimatedProperty property,
              std::vector<engine::Keyframe> keys, engine::KeyInterpolation interpolation) {
    engine::ClipTrack track;
    track.path = path;
    track.property = property;
    track.curve = engine::AnimationCurve(std::move(keys), interpolation);
    clip.tracks.push_back(std::move(track));
}

} // namespace

ShovelPose ShovelRestPose() {
    return {{12.0f, -6.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
}

std::shared_ptr<engine::AnimatorController> MakeShovelController(const SwingTiming& t) {
    const ShovelPose rest = ShovelRestPose();
    // The wind-up peaks three quarters of the way to the hit, so the strike is a third as
    // long as the wind-up: slow out, fast in, which is what gives the swing its weight.
    const float windUp = t.hit * 0.75f;
    // The follow-through comes 12 percent of the clip after the hit, but no later than halfway to
    // soilOff, so its key stays between the two. With length 1.0, hit 0.4 and soilOff 0.5, the
    // first choice of 0.52 would pass soilOff, so the midpoint 0.45 is used.
    const float follow = std::min(t.hit + 0.12f * t.length, (t.hit + t.soilOff) * 0.5f);
    // The rows are in time order as long as 0 < hit < soilOff < end < length.
    const std::vector<PoseKey> keys = {
        {0.0f, rest},
        {windUp, {{-35.0f, -2.0f, -8.0f}, {0.02f, 0.10f, -0.18f}}}, // lifted and drawn back
        // Driven at the middle of the view, where the dig ray meets the ground.
        {t.hit, {{8.0f, -12.0f, 6.0f}, {-0.06f, 0.12f, 0.30f}}},
        {follow, {{20.0f, -13.0f, 8.0f}, {-0.07f, 0.05f, 0.35f}}},  // bites in and levers down
        {t.soilOff, {{2.0f, -9.0f, 3.0f}, {-0.03f, 0.09f, 0.16f}}}, // lifting the scoop
        {t.end, {{8.0f, -7.0f, 1.0f}, {0.0f, 0.03f, 0.05f}}},
        {t.length, rest},
    };
    auto swing = std::make_shared<engine::AnimationClip>();
    swing->name = "Swing";
    swing->length = t.length;
    swing->loop = false;
    const AnimatedProperty props[] = {AnimatedProperty::EULER_X,    AnimatedProperty::EULER_Y,
                                      AnimatedProperty::EULER_Z,    AnimatedProperty::POSITION_X,
                                      AnimatedProperty::POSITION_Y, AnimatedProperty::POSITION_Z};
    // Entries 0 to 2 of props read euler and 3 to 5 read position, so each half must stay in x, y,
    // z order: p = 4 is POSITION_Y and reads position[1].
    for (int p = 0; p < 6; ++p) {
        std::vector<engine::Keyframe> curve;
        for (const PoseKey& k : keys) {
            curve.push_back({k.time, p < 3 ? k.pose.euler[p] : k.pose.position[p - 3]});
        }
        AddTrack(*swing, "Swing", props[p], std::move(curve), engine::KeyInterpolation::SMOOTH);
    }
    // The events reuse the times of the pose keys, so each stays matched to its pose when the
    // timing is retuned.
    swing->events.push_back({t.hit, "PerformDig", 0.0f, 0, {}});
    swing->events.push_back({t.soilOff, "TurnOffSoil", 0.0f, 0, {}});
    swing->events.push_back({t.end, "EndDig", 0.0f, 0, {}});

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({"speed", engine::AnimatorParameterType::FLOAT, 1.0f});
    controller->states.push_back({"Idle", nullptr, 1.0f, ""});
    controller->states.push_back({"DigAnim", swing, 1.0f, "speed"});
    controller->defaultState = "Idle";
    engine::AnimatorTransition back;
    back.from = "DigAnim";
    back.to = "Idle";
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    back.duration = t.returnFade;
    controller->transitions.push_back(back);
    return controller;
}

std::shared_ptr<engine::AnimatorController> MakeDrillController(const DrillLook& look) {
    auto spin = std::make_shared<engine::AnimationClip>();
    spin->name = "DrillSpin";
    spin->length = look.spinPeriod;
    spin->loop = true;
    const float p = look.spinPeriod;
    // 360 degrees is the same orientation as 0 and the curve is linear, so the loop closes without
    // a jump or a change of speed.
    AddTrack(*spin, "Body/Bit", AnimatedProperty::EULER_Z, {{0.0f, 0.0f}, {p, 360.0f}},
             engine::KeyInterpolation::LINEAR);
    // Two shakes per turn, out of step with the spin so the two do not read as one motion.
    AddTrack(*spin, "Body", AnimatedProperty::POSITION_X,
             {{0.0f, 0.0f},
              {p * 0.25f, look.shake},
              {p * 0.5f, 0.0f},
              {p * 0.75f, -look.shake},
              {p, 0.0f}},
             engine::KeyInterpolation::SMOOTH);
    // Peaks near the thirds of the period while x peaks at the quarters, so the body wanders
    // instead of sliding along one line. A shake of 0.010 gives -0.006, then +0.006. Both curves
    // return to 0, which closes the loop.
    AddTrack(
        *spin, "Body", AnimatedProperty::POSITION_Y,
        {{0.0f, 0.0f}, {p * 0.33f, -look.shake * 0.6f}, {p * 0.66f, look.shake * 0.6f}, {p, 0.0f}},
        engine::KeyInterpolation::SMOOTH);

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({"drilling", engine::AnimatorParameterType::BOOL, 0.0f});
    controller->states.push_back({"Idle", nullptr, 1.0f, ""});
    controller->states.push_back({"Drill", spin, 1.0f, ""});
    controller->defaultState = "Idle";
    engine::AnimatorTransition on;
    on.from = "Idle";
    on.to = "Drill";
    on.duration = 0.1f;
    on.conditions.push_back({"drilling", engine::ConditionMode::IF_TRUE, 0.0f});
    engine::AnimatorTransition off;
    off.from = "Drill";
    off.to = "Idle";
    off.duration = 0.2f;
    off.conditions.push_back({"drilling", engine::ConditionMode::IF_FALSE, 0.0f});
    controller->transitions.push_back(on);
    controller->transitions.push_back(off);
    return controller;
}

} // namespace game
