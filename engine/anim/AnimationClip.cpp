/*
 * Turns JSON text into an animation clip and checks that a clip's values make sense. The loader
 * parses the text, copies the fields into a new clip and resolves each track's property name
 * through ParseAnimatedProperty. It checks the shape of the document itself and leaves rules about
 * values, such as a positive length, to Validate, whose message becomes the loader's error. A clip
 * built in code can be checked by calling Validate directly.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

// Stops at the first problem, so a clip with several faults reveals them one at a time. Tracks are
// identified by index because they have no name of their own. Key times are not compared with the
// clip's length.
std::string AnimationClip::Validate() const {
    // The negated comparison also rejects NaN, for which every ordering test is false; isfinite
    // then catches infinity.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return "clip '" + name + "': length must be a positive number of seconds";
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].curve.empty()) {
            return "clip '" + name + "': track " + std::to_string(i) + " has no keys";
        }
        if (tracks[i].property == AnimatedProperty::FLOAT && tracks[i].floatName.empty()) {
            return "clip '" + name + "': track " + std::to_string(i) +
                   " animates a float without a name";
        }
    }
    for (const AnimationEvent& e : events) {
        if (e.name.empty()) {
            return "clip '" + name + "': an event has no name";
        }
        // Both ends are allowed: in a clip of 0.8 s an event at 0.8 passes and one at 0.9 fails.
        // As with the length, the negation makes NaN fail too.
        if (!(e.time >= 0.0f && e.time <= length)) {
            return "clip '" + name + "': event '" + e.name + "' at " + std::to_string(e.time) +
                   " s lies outside the clip's 0.." + std::to_string(length) + " s";
        }
    }
    return {};
}

// Matches the whole name, case included. The outputs are written only on a match, and floatName
// only for a float property, so a caller's earlier values survive a false return.
bool ParseAnimatedProperty(std::string_view text, AnimatedProperty& property,
                           std::string& floatName) {
    struct Entry {
        const char* name;
        AnimatedProperty property;
    };
    // A new transform property needs an entry here, and the loader's message for an unknown
    // property lists the accepted names separately.
    static constexpr Entry ENTRIES[] = {
        {"localPosition.x", AnimatedProperty::POSITION_X},
        {"localPosition.y", AnimatedProperty::POSITION_Y},
        {"localPosition.z", AnimatedProperty::POSITION_Z},
        {"localEulerAngles.x", AnimatedProperty::EULER_X},
        {"localEulerAngles.y", AnimatedProperty::EULER_Y},
        {"localEulerAngles.z", AnimatedProperty::EULER_Z},
        {"localScale.x", AnimatedProperty::SCALE_X},
        {"localScale.y", AnimatedProperty::SCALE_Y},
        {"localScale.z", AnimatedProperty::SCALE_Z},
    };
    for (const Entry& e : ENTRIES) {
        if (text == e.name) {
            property = e.property;
            return true;
        }
    }
    // The prefix is 6 characters long, so "float:alpha" yields "alpha", while a bare "float:" is
    // refused and no float track gets an empty name from here.
    if (text.starts_with("float:") && text.size() > 6) {
        property = AnimatedProperty::FLOAT;
        floatName = std::string(text.substr(6));
        return true;
    }
    return false;
}

// Each failure returns null with a message in error, and the partly filled clip is freed with its
// shared pointer. Unknown fields are ignored.
std::shared_ptr<AnimationClip> LoadAnimationClipJson(std::string_view text, std::string& error) {
    using nlohmann::json;
    json doc;
    // Parsing has its own try block so that a syntax error is reported differently from a field of
    // the wrong type.
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        error = std::string("animation clip: not valid JSON: ") + e.what();
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    // The explicit checks give precise messages for required fields. Optional ones are read with
    // value(), which returns the default when the key is absent but throws when its type does not
    // fit, as with "loop": "yes"; the catch below turns that into an error.
    try {
        if (!doc.is_object()) {
            error = "animation clip: the document must be an object";
            return nullptr;
        }
        if (!doc.contains("name") || !doc["name"].is_string()) {
            error = "animation clip: 'name' (a string) is missing";
            return nullptr;
        }
        clip->name = doc["name"].get<std::string>();
        const std::string where = "animation clip '" + clip->name + "': ";
        if (!doc.contains("length") || !doc["length"].is_number()) {
            error = where + "'length' (seconds) is missing";
            return nullptr;
        }
        clip->length = doc["length"].get<float>();
        clip->loop = doc.value("loop", false);
        if (doc.contains("tracks")) {
            if (!doc["tracks"].is_array()) {
                error = where + "'tracks' must be an array";
                return nullptr;
            }
            for (std::size_t i = 0; i < doc["tracks"].size(); ++i) {
                const json& t = doc["tracks"][i];
                const std::string at = where + "tracks[" + std::to_string(i) + "]: ";
                ClipTrack track;
                track.path = t.value("path", std::string());
                // A missing property becomes an empty string, which matches no name, so the field
                // is in effect required. A missing path stays empty and means the animator's own
                // object.
                const std::string prop = t.value("property", std::string());
                if (!ParseAnimatedProperty(prop, track.property, track.floatName)) {
                    error = at + "unknown property '" + prop +
                            "' (localPosition.x|y|z, localEulerAngles.x|y|z, localScale.x|y|z or "
                            "float:NAME)";
                    return nullptr;
                }
                const std::string interp = t.value("interpolation", std::string("linear"));
                if (interp == "linear") {
                    track.curve.interpolation = KeyInterpolation::LINEAR;
                } else if (interp == "step") {
                    track.curve.interpolation = KeyInterpolation::STEP;
                } else if (interp == "smooth") {
                    track.curve.interpolation = KeyInterpolation::SMOOTH;
                } else {
                    error = at + "unknown interpolation '" + interp + "' (linear, step or smooth)";
                    return nullptr;
                }
                if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) {
                    error = at + "'keys' must be a non-empty array of [time, value] pairs";
                    return nullptr;
                }
                // Keys may be listed in any order, since AddKey sorts them in. If a time appears
                // twice the later entry wins: [[0, 1], [0, 5]] leaves one key with value 5.
                for (const json& k : t["keys"]) {
                    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
                        error = at + "a key is not a [time, value] pair of numbers";
                        return nullptr;
                    }
                    track.curve.AddKey(k[0].get<float>(), k[1].get<float>());
                }
                clip->tracks.push_back(std::move(track));
            }
        }
        if (doc.contains("events")) {
            if (!doc["events"].is_array()) {
                error = where + "'events' must be an array";
                return nullptr;
            }
            // Events keep their order from the file. Time and name are required, while the three
            // parameters fall back to zero or an empty string.
            for (std::size_t i = 0; i < doc["events"].size(); ++i) {
                const json& e = doc["events"][i];
                const std::string at = where + "events[" + std::to_string(i) + "]: ";
                if (!e.is_object() || !e.contains("time") || !e["time"].is_number() ||
                    !e.contains("name") || !e["name"].is_string()) {
                    error = at + "needs a 'time' (seconds) and a 'name'";
                    return nullptr;
                }
                AnimationEvent ev;
                ev.time = e["time"].get<float>();
                ev.name = e["name"].get<std::string>();
                ev.floatParameter = e.value("float", 0.0f);
                ev.intParameter = e.value("int", 0);
                ev.stringParameter = e.value("string", std::string());
                clip->events.push_back(std::move(ev));
            }
        }
    } catch (const json::exception& e) {
        // The track or event index is out of scope here, so the message can name only the clip and
        // the library's description of the mismatch.
        error = "animation clip '" + clip->name + "': a field has the wrong type: " + e.what();
        return nullptr;
    }
    // On success this assignment also clears any message left in error by an earlier call.
    error = clip->Validate();
    return error.empty() ? clip : nullptr;
}

} // namespace engine
