#pragma once
// A named animation: curves that move transforms (the animator's object or its children by
// path) or named float properties, and events placed at times of the clip. Written in code,
// or read from JSON:
//
//   { "name": "DigAnim", "length": 0.8, "loop": false,
//     "tracks": [ { "path": "Blade", "property": "localEulerAngles.x", "interpolation": "smooth",
//                   "keys": [[0, 0], [0.3, -60], [0.8, 0]] },
//                 { "property": "float:alpha", "keys": [[0, 0], [0.2, 1]] } ],
//     "events": [ { "time": 0.35, "name": "PerformDig" }, { "time": 0.8, "name": "EndDig" } ] }
//
// Properties: localPosition.x|y|z, localEulerAngles.x|y|z (degrees), localScale.x|y|z, and
// float:NAME for a value the animator hands to whatever is bound to NAME (UI opacity...).
#include "engine/anim/AnimationCurve.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatedProperty {
    POSITION_X,
    POSITION_Y,
    POSITION_Z,
    EULER_X,
    EULER_Y,
    EULER_Z,
    SCALE_X,
    SCALE_Y,
    SCALE_Z,
    FLOAT, // a named float (see Animator::BindFloat)
};

struct ClipTrack {
    std::string path; // "" for the animator's own object, "Arm/Blade" for a grandchild
    AnimatedProperty property = AnimatedProperty::POSITION_X;
    std::string floatName; // FLOAT only
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0.0f; // seconds into the clip
    std::string name;  // what the animator's listeners subscribe to
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f; // seconds
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<AnimationEvent> events; // any order; the animator sorts a copy by time

    // Empty when the clip can be used, else what is wrong with it.
    [[nodiscard]] std::string Validate() const;
};

// Reads one clip from JSON text; null with `error` naming the field that is wrong.
[[nodiscard]] std::shared_ptr<AnimationClip> LoadAnimationClipJson(std::string_view json,
                                                                   std::string& error);
// "localEulerAngles.x" and the like; false for an unknown name.
[[nodiscard]] bool ParseAnimatedProperty(std::string_view text, AnimatedProperty& property,
                                         std::string& floatName);

} // namespace engine
