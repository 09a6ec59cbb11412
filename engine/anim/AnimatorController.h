#pragma once
// What an animator can do: its parameters, its states (each plays a clip at a speed, which a
// float parameter may scale) and the transitions between them. Shared by every animator
// that uses it; an Animator holds the state of one object. Made in code, or read from JSON:
//
//   { "parameters": [ { "name": "speed", "type": "float", "default": 1 },
//                     { "name": "drilling", "type": "bool" } ],
//     "default": "Idle",
//     "states": [ { "name": "Idle", "clip": "Idle" },
//                 { "name": "DigAnim", "clip": "Swing", "speedParameter": "speed" } ],
//     "transitions": [ { "from": "DigAnim", "to": "Idle", "exitTime": 1.0, "duration": 0.1 },
//                      { "from": "*", "to": "Drill", "duration": 0.2,
//                        "conditions": [ { "parameter": "drilling", "mode": "true" } ] } ] }
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationClip;

enum class AnimatorParameterType { FLOAT, INT, BOOL, TRIGGER };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::FLOAT;
    float defaultValue = 0.0f; // bools and triggers: 0 or 1
};

enum class ConditionMode {
    IF_TRUE, // bool is true, or trigger is set (the transition then consumes it)
    IF_FALSE,
    GREATER, // float or int above the threshold
    LESS,
    EQUALS, // int
    NOT_EQUAL,
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::IF_TRUE;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // may be null: the state only waits
    float speed = 1.0f;                        // playback speed of the clip
    std::string speedParameter;                // a float parameter multiplying the speed, or ""
};

struct AnimatorTransition {
    std::string from; // a state name, or "*" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalised time of `from` at which it may leave (1 = clip end)
    float duration = 0.1f; // seconds of cross-fade
    bool canTransitionToSelf = false; // "*" transitions only
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState; // "" for the first state

    [[nodiscard]] int FindState(std::string_view name) const;
    [[nodiscard]] int FindParameter(std::string_view name) const;
    // Empty when usable, else what is wrong (unknown states or parameters, bad speeds...).
    [[nodiscard]] std::string Validate() const;
};

using ClipLookup = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;

// Reads a controller from JSON; states name their clips, found through `clips`. Null with
// `error` naming what is wrong.
[[nodiscard]] std::shared_ptr<AnimatorController>
LoadAnimatorControllerJson(std::string_view json, const ClipLookup& clips, std::string& error);

} // namespace engine
