/*
 * Looks up an animator controller's states and parameters by name, checks that they fit together,
 * and reads a controller from JSON. The loader fills parameters, states, default state and
 * transitions through small readers that return false on failure and leave the message in the
 * shared DataReader. States get their clips during reading, through the caller's lookup. Links by
 * name between the parts are resolved only in Validate, once everything is present.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/data/DataObject.h"

#include <array>
#include <cmath>
#include <fmt/format.h>

namespace engine {

// Gives the first state with exactly this name, or -1. Validate relies on "first" to find
// duplicates.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The result is an index into parameters, or -1, which must be tested before the cast to an
// unsigned index.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns the first fault found. States come before transitions, so that by the time a
// transition's ends are looked up each state name is known to be present and unique.
std::string AnimatorController::Validate() const {
    if (states.empty()) {
        return "the controller has no states";
    }
    // An empty default stands for the first state, which exists because an empty state list was
    // refused above.
    if (!defaultState.empty() && FindState(defaultState) < 0) {
        return "the default state '" + defaultState + "' is not a state";
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        if (s.name.empty()) {
            return "state " + std::to_string(i) + " has no name";
        }
        // A repeated name is found at its second use: with Idle, Dig, Idle the lookup for index 2
        // returns 0, and the mismatch is reported.
        if (FindState(s.name) != static_cast<int>(i)) {
            return "two states are called '" + s.name + "'";
        }
        // Zero is allowed and holds the state still. The negated test also refuses NaN.
        if (!(s.speed >= 0.0f) || !std::isfinite(s.speed)) {
            return "state '" + s.name + "' has a negative or invalid speed";
        }
        if (!s.speedParameter.empty()) {
            const int p = FindParameter(s.speedParameter);
            // The p < 0 test must come first, as it keeps -1 from being used as an index.
            if (p < 0 ||
                parameters[static_cast<std::size_t>(p)].type != AnimatorParameterType::FLOAT) {
                return "state '" + s.name + "': speed parameter '" + s.speedParameter +
                       "' is not a float parameter";
            }
        }
        // A state without a clip is valid and only waits. A clip shared by several states is
        // checked once for each of them.
        if (s.clip) {
            if (const std::string e = s.clip->Validate(); !e.empty()) {
                return "state '" + s.name + "': " + e;
            }
        }
    }
    for (const AnimatorTransition& t : transitions) {
        const std::string what = "transition '" + t.from + "' -> '" + t.to + "'";
        // "*" is a wildcard only as a source. As a target it is looked up like any other name.
        if (t.from != "*" && FindState(t.from) < 0) {
            return what + ": no state '" + t.from + "'";
        }
        if (FindState(t.to) < 0) {
            return what + ": no state '" + t.to + "'";
        }
        // A duration of 0 passes and means no fade; NaN is refused.
        if (!(t.duration >= 0.0f)) {
            return what + ": negative duration";
        }
        // Either one is enough: an exit time alone lets a state leave by itself, and conditions
        // alone let it leave at any moment.
        if (!t.hasExitTime && t.conditions.empty()) {
            return what +
                   ": has neither conditions nor an exit time, so it would fire at once, always";
        }
        for (const AnimatorCondition& c : t.conditions) {
            if (FindParameter(c.parameter) < 0) {
                return what + ": no parameter '" + c.parameter + "'";
            }
        }
    }
    return {};
}

namespace {

// The spellings accepted in JSON. The array's size is written out, so a new type needs both its
// row and a higher count.
constexpr std::array<data::EnumName<AnimatorParameterType>, 4> PARAMETER_TYPES{{
    {"float", AnimatorParameterType::FLOAT},
    {"int", AnimatorParameterType::INT},
    {"bool", AnimatorParameterType::BOOL},
    {"trigger", AnimatorParameterType::TRIGGER},
}};

constexpr std::array<data::EnumName<ConditionMode>, 6> CONDITION_MODES{{
    {"true", ConditionMode::IF_TRUE},
    {"false", ConditionMode::IF_FALSE},
    {"greater", ConditionMode::GREATER},
    {"less", ConditionMode::LESS},
    {"equals", ConditionMode::EQUALS},
    {"notEqual", ConditionMode::NOT_EQUAL},
}};

bool ReadParameter(data::DataObject& p, AnimatorParameter& param) {
    if (!p.String("name", param.name) ||
        !p.Enum<AnimatorParameterType>("type", PARAMETER_TYPES, param.type, data::Need::OPTIONAL)) {
        return false;
    }
    // A bool's default may be written as true or false, any other's as a number.
    const data::Json* def = p.Get("default", "a number or true or false", data::Need::OPTIONAL);
    // Defaults of all types share one float, so true is stored as 1 and false as 0.
    if (def != nullptr && def->is_boolean()) {
        param.defaultValue = def->get<bool>() ? 1.0f : 0.0f;
        return true;
    }
    // Without a "default" the parameter keeps 0, and that counts as success.
    return def == nullptr || p.reader().Float(*def, p.Path("default"), param.defaultValue);
}

bool ReadState(data::DataObject& s, const ClipLookup& clips, AnimatorState& state) {
    std::string clipName;
    if (!s.String("name", state.name) || !s.Float("speed", state.speed, {}, data::Need::OPTIONAL) ||
        !s.String("speedParameter", state.speedParameter, data::Text::ANY, data::Need::OPTIONAL) ||
        !s.String("clip", clipName, data::Text::ANY, data::Need::OPTIONAL)) {
        return false;
    }
    // Has() separates a missing clip, which makes a state that only waits, from a named one that
    // must be found. Even "clip": "" goes through the lookup.
    if (s.Has("clip")) {
        // Calling an empty std::function would throw, so without a lookup each named clip counts
        // as not loaded.
        state.clip = clips ? clips(clipName) : nullptr;
        if (!state.clip) {
            return s.Fail("clip", fmt::format("expected a loaded clip, got \"{}\", which is not "
                                              "loaded",
                                              clipName));
        }
    }
    return true;
}

bool ReadTransition(data::DataObject& t, AnimatorTransition& tr) {
    if (!t.String("from", tr.from) || !t.String("to", tr.to) ||
        !t.Float("duration", tr.duration, {}, data::Need::OPTIONAL) ||
        !t.Bool("canTransitionToSelf", tr.canTransitionToSelf, data::Need::OPTIONAL) ||
        !t.Float("exitTime", tr.exitTime, {}, data::Need::OPTIONAL)) {
        return false;
    }
    // The value alone cannot tell whether an exit time was given: a written 1.0 and a missing
    // field both leave exitTime at 1. Only the field's presence turns the exit time on.
    tr.hasExitTime = t.Has("exitTime");
    return t.Objects(
        "conditions",
        [&](data::DataObject& k, std::size_t) {
            // The defaults make {"parameter": "drilling"} a complete condition: mode IF_TRUE,
            // threshold 0.
            AnimatorCondition cond;
            if (!k.String("parameter", cond.parameter) ||
                !k.Enum<ConditionMode>("mode", CONDITION_MODES, cond.mode, data::Need::OPTIONAL) ||
                !k.Float("threshold", cond.threshold, {}, data::Need::OPTIONAL)) {
                return false;
            }
            tr.conditions.push_back(std::move(cond));
            return true;
        },
        0, data::Need::OPTIONAL);
}

} // namespace

// Fields the reader does not know are let through, as they always were.
std::shared_ptr<AnimatorController>
LoadAnimatorControllerJson(std::string_view text, const ClipLookup& clips, std::string& error) {
    data::DataReader r("animator controller");
    data::Json doc;
    if (!r.Parse(text, doc)) {
        error = r.error();
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    data::DataObject root(r, doc);
    // The sections are read in this order wherever they stand in the file, and the first failure
    // skips the rest. A transition may name states that the file lists after it.
    root.Objects(
        "parameters",
        [&](data::DataObject& p, std::size_t) {
            AnimatorParameter param;
            if (!ReadParameter(p, param)) {
                return false;
            }
            c->parameters.push_back(std::move(param));
            return true;
        },
        0, data::Need::OPTIONAL) &&
        root.Objects(
            "states",
            [&](data::DataObject& s, std::size_t) {
                AnimatorState state;
                if (!ReadState(s, clips, state)) {
                    return false;
                }
                c->states.push_back(std::move(state));
                return true;
            },
            0, data::Need::OPTIONAL) &&
        root.String("default", c->defaultState, data::Text::ANY, data::Need::OPTIONAL) &&
        root.Objects(
            "transitions",
            [&](data::DataObject& t, std::size_t) {
                AnimatorTransition tr;
                if (!ReadTransition(t, tr)) {
                    return false;
                }
                c->transitions.push_back(std::move(tr));
                return true;
            },
            0, data::Need::OPTIONAL);
    if (!r.ok()) {
        error = r.error();
        return nullptr;
    }
    // Validate's messages do not say what kind of data was read, so the prefix is added here, as
    // in "animator controller: the controller has no states".
    error = c->Validate();
    if (!error.empty()) {
        error = "animator controller: " + error;
        return nullptr;
    }
    return c;
}

} // namespace engine
