/*
 * Turns JSON text into a checked set of animator parameters, states and transitions, and finds
 * them by name. LoadAnimatorControllerJson parses the text, fills a controller list by list and
 * hands it to Validate last, so a controller it returns has passed both the reader's type checks
 * and the cross-checks between names. Reader and validator both stop at the first problem and
 * report it as text. An index from FindState or FindParameter is a position in the public vectors,
 * so it goes stale when these are reordered.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

// Scans from the front, so the first state with the name wins. Validate depends on that order to
// detect duplicates.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string AnimatorController::Validate() const {
    if (states.empty()) {
        return "the controller has no states";
    }
    // An empty default is accepted because it stands for the first state, which the check above
    // has shown to exist.
    if (!defaultState.empty() && FindState(defaultState) < 0) {
        return "the default state '" + defaultState + "' is not a state";
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        if (s.name.empty()) {
            return "state " + std::to_string(i) + " has no name";
        }
        // FindState gives the first holder of a name, so a later duplicate gets an index other
        // than its own. With "Idle" at 0 and 2, the pass for i = 2 gets 0 back and reports it.
        if (FindState(s.name) != static_cast<int>(i)) {
            return "two states are called '" + s.name + "'";
        }
        // The comparison is negated so that NaN fails as well, since NaN >= 0 is false. The
        // isfinite test then catches positive infinity. A speed of 0 passes.
        if (!(s.speed >= 0.0f) || !std::isfinite(s.speed)) {
            return "state '" + s.name + "' has a negative or invalid speed";
        }
        if (!s.speedParameter.empty()) {
            const int p = FindParameter(s.speedParameter);
            // The p < 0 test has to come first: it keeps -1 from being cast to a huge index in the
            // type check.
            if (p < 0 ||
                parameters[static_cast<std::size_t>(p)].type != AnimatorParameterType::FLOAT) {
                return "state '" + s.name + "': speed parameter '" + s.speedParameter +
                       "' is not a float parameter";
            }
        }
        // A null clip is legal, so only states that have one are checked. The clip's own message
        // is kept, with the state's name put in front.
        if (s.clip) {
            if (const std::string e = s.clip->Validate(); !e.empty()) {
                return "state '" + s.name + "': " + e;
            }
        }
    }
    for (const AnimatorTransition& t : transitions) {
        const std::string what = "transition '" + t.from + "' -> '" + t.to + "'";
        // "*" is let through as a source only; the target below always goes through FindState.
        if (t.from != "*" && FindState(t.from) < 0) {
            return what + ": no state '" + t.from + "'";
        }
        if (FindState(t.to) < 0) {
            return what + ": no state '" + t.to + "'";
        }
        // Negated for the same reason as the speed check: NaN is refused too. Zero is accepted.
        if (!(t.duration >= 0.0f)) {
            return what + ": negative duration";
        }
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

// Returns null with `error` set when the JSON, a field, a clip or the finished controller is
// refused. The controller under construction is local, so a failure part way leaves the caller
// nothing half filled.
std::shared_ptr<AnimatorController>
LoadAnimatorControllerJson(std::string_view text, const ClipLookup& clips, std::string& error) {
    using nlohmann::json;
    json doc;
    // Parsing has its own try block so that a syntax error gets a different message from a
    // well-formed document with bad fields.
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        error = std::string("animator controller: not valid JSON: ") + e.what();
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    try {
        // This must precede the value() calls, which throw on anything but an object and would end
        // in the vaguer message of the catch below.
        if (!doc.is_object()) {
            error = "animator controller: the document must be an object";
            return nullptr;
        }
        // A missing list reads as an empty array, so the loop is skipped. The same holds for
        // states, transitions and conditions.
        for (const json& p : doc.value("parameters", json::array())) {
            AnimatorParameter param;
            // Required fields use at(), which throws when the key is absent and so ends in the
            // catch below. Optional ones use value(), which takes the fallback.
            param.name = p.at("name").get<std::string>();
            const std::string type = p.value("type", std::string("float"));
            if (type == "float") {
                param.type = AnimatorParameterType::FLOAT;
            } else if (type == "int") {
                param.type = AnimatorParameterType::INT;
            } else if (type == "bool") {
                param.type = AnimatorParameterType::BOOL;
            } else if (type == "trigger") {
                param.type = AnimatorParameterType::TRIGGER;
            } else {
                error = "animator controller: parameter '" + param.name + "' has unknown type '" +
                        type + "' (float, int, bool or trigger)";
                return nullptr;
            }
            // All parameter types share one float field, so true becomes 1 and false 0. Without a
            // "default" key the value stays 0.
            if (p.contains("default")) {
                param.defaultValue = p["default"].is_boolean()
                                         ? (p["default"].get<bool>() ? 1.0f : 0.0f)
                                         : p["default"].get<float>();
            }
            c->parameters.push_back(std::move(param));
        }
        for (const json& s : doc.value("states", json::array())) {
            AnimatorState state;
            state.name = s.at("name").get<std::string>();
            state.speed = s.value("speed", 1.0f);
            state.speedParameter = s.value("speedParameter", std::string());
            if (s.contains("clip")) {
                const std::string clipName = s["clip"].get<std::string>();
                // The lookup is tested first because calling an empty std::function throws
                // std::bad_function_call, which the json::exception handler would not catch.
                state.clip = clips ? clips(clipName) : nullptr;
                // Naming a clip that cannot be found is an error, whereas a state without a "clip"
                // key keeps its null clip and loads.
                if (!state.clip) {
                    error = "animator controller: state '" + state.name + "' plays clip '" +
                            clipName + "', which is not loaded";
                    return nullptr;
                }
            }
            c->states.push_back(std::move(state));
        }
        c->defaultState = doc.value("default", std::string());
        for (const json& t : doc.value("transitions", json::array())) {
            AnimatorTransition tr;
            tr.from = t.at("from").get<std::string>();
            tr.to = t.at("to").get<std::string>();
            tr.duration = t.value("duration", 0.1f);
            tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
            // The presence of the key turns the exit time on, not its value: "exitTime": 0 still
            // sets hasExitTime.
            if (t.contains("exitTime")) {
                tr.hasExitTime = true;
                tr.exitTime = t["exitTime"].get<float>();
            }
            for (const json& k : t.value("conditions", json::array())) {
                AnimatorCondition cond;
                cond.parameter = k.at("parameter").get<std::string>();
                // A condition that gives just a parameter name is read as "true". The threshold
                // below is stored whatever the mode is, and is 0 when left out.
                const std::string mode = k.value("mode", std::string("true"));
                if (mode == "true") {
                    cond.mode = ConditionMode::IF_TRUE;
                } else if (mode == "false") {
                    cond.mode = ConditionMode::IF_FALSE;
                } else if (mode == "greater") {
                    cond.mode = ConditionMode::GREATER;
                } else if (mode == "less") {
                    cond.mode = ConditionMode::LESS;
                } else if (mode == "equals") {
                    cond.mode = ConditionMode::EQUALS;
                } else if (mode == "notEqual") {
                    cond.mode = ConditionMode::NOT_EQUAL;
                } else {
                    error = "animator controller: condition on '" + cond.parameter +
                            "' has unknown mode '" + mode +
                            "' (true, false, greater, less, equals, notEqual)";
                    return nullptr;
                }
                cond.threshold = k.value("threshold", 0.0f);
                tr.conditions.push_back(std::move(cond));
            }
            c->transitions.push_back(std::move(tr));
        }
    } catch (const json::exception& e) {
        error = std::string("animator controller: a field is missing or has the wrong type: ") +
                e.what();
        return nullptr;
    }
    // Validation waits until all lists are filled, because a transition may name any state. On
    // success this also empties `error`, wiping text left from an earlier call.
    error = c->Validate();
    if (!error.empty()) {
        error = "animator controller: " + error;
        return nullptr;
    }
    return c;
}

} // namespace engine
