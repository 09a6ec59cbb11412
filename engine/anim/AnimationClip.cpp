/*
 * Turns JSON text into a clip and checks that a clip can be played. LoadAnimationClipJson parses
 * the text, then ReadTrack and ReadEvent each fill a local value, which joins the clip only once
 * its fields were read. They report failure by returning false, while the message stays in the one
 * DataReader shared by the whole load. Validate runs last, since it compares events with the
 * clip's length.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/data/DataObject.h"

#include <array>
#include <cmath>

namespace engine {

// Stops at the first fault, so the text names one problem even when there are several.
// AnimatorController::Validate calls this for each state's clip, which also covers clips made in
// code.
std::string AnimationClip::Validate() const {
    // Written as a negation so that NaN, which fails every comparison, is refused too; isfinite
    // then refuses infinity.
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
        // Both ends count as inside: in a clip of 0.8 s an event at 0.8 passes and one at 0.9 does
        // not. NaN fails the test as well.
        if (!(e.time >= 0.0f && e.time <= length)) {
            return "clip '" + name + "': event '" + e.name + "' at " + std::to_string(e.time) +
                   " s lies outside the clip's 0.." + std::to_string(length) + " s";
        }
    }
    return {};
}

// On false both outputs keep their old values. A transform property leaves floatName untouched, so
// only a FLOAT result says anything about it.
bool ParseAnimatedProperty(std::string_view text, AnimatedProperty& property,
                           std::string& floatName) {
    struct Entry {
        const char* name;
        AnimatedProperty property;
    };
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
    // The prefix is six characters long, so "float:alpha" yields "alpha", while a bare "float:" is
    // refused for want of a name.
    if (text.starts_with("float:") && text.size() > 6) {
        property = AnimatedProperty::FLOAT;
        floatName = std::string(text.substr(6));
        return true;
    }
    return false;
}

namespace {

constexpr std::array<data::EnumName<KeyInterpolation>, 3> INTERPOLATIONS{{
    {"linear", KeyInterpolation::LINEAR},
    {"step", KeyInterpolation::STEP},
    {"smooth", KeyInterpolation::SMOOTH},
}};

bool ReadTrack(data::DataObject& t, ClipTrack& track) {
    constexpr std::string_view PROPERTIES =
        "localPosition.x|y|z, localEulerAngles.x|y|z, localScale.x|y|z or float:NAME";
    const data::Json* property = t.Get("property", PROPERTIES);
    if (!t.String("path", track.path, data::Text::ANY, data::Need::OPTIONAL) ||
        property == nullptr) {
        return false;
    }
    // The type is tested first because get<std::string>() throws on a value that is not a string.
    if (!property->is_string() ||
        !ParseAnimatedProperty(property->get<std::string>(), track.property, track.floatName)) {
        return t.reader().Expected(*property, t.Path("property"), PROPERTIES);
    }
    if (!t.Enum<KeyInterpolation>("interpolation", INTERPOLATIONS, track.curve.interpolation,
                                  data::Need::OPTIONAL)) {
        return false;
    }
    const data::Json* keys = t.Array("keys", 1);
    if (keys == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
        Vec2 key{0.0f};
        if (!t.reader().Vec2((*keys)[i], data::DataReader::Path(t.Path("keys"), i), key)) {
            return false;
        }
        // Keys may stand in any order in the file, as AddKey sorts them; of two with the same
        // time, the one listed later stays.
        track.curve.AddKey(key.x, key.y);
    }
    return true;
}

bool ReadEvent(data::DataObject& e, AnimationEvent& ev) {
    // Time and name are required; the three parameters keep 0, 0 and "" when absent. The time's
    // range is left to Validate.
    return e.Float("time", ev.time) && e.String("name", ev.name) &&
           e.Float("float", ev.floatParameter, {}, data::Need::OPTIONAL) &&
           e.Int("int", ev.intParameter, {}, data::Need::OPTIONAL) &&
           e.String("string", ev.stringParameter, data::Text::ANY, data::Need::OPTIONAL);
}

} // namespace

// Fields the reader does not know are let through, as they always were.
std::shared_ptr<AnimationClip> LoadAnimationClipJson(std::string_view text, std::string& error) {
    data::DataReader r("animation clip");
    data::Json doc;
    if (!r.Parse(text, doc)) {
        error = r.error();
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    data::DataObject root(r, doc);
    // The && chain stops at the first field that fails, which keeps that field's message. Its own
    // result is dropped, because r.ok() below tells the same.
    root.String("name", clip->name) && root.Float("length", clip->length) &&
        root.Bool("loop", clip->loop, data::Need::OPTIONAL) &&
        root.Objects(
            "tracks",
            [&](data::DataObject& t, std::size_t) {
                ClipTrack track;
                if (!ReadTrack(t, track)) {
                    return false;
                }
                clip->tracks.push_back(std::move(track));
                return true;
            },
            0, data::Need::OPTIONAL) &&
        root.Objects(
            "events",
            [&](data::DataObject& e, std::size_t) {
                AnimationEvent ev;
                if (!ReadEvent(e, ev)) {
                    return false;
                }
                clip->events.push_back(std::move(ev));
                return true;
            },
            0, data::Need::OPTIONAL);
    if (!r.ok()) {
        error = r.error();
        return nullptr;
    }
    // This also clears any text the caller's string held before, so a good clip comes back with an
    // empty error.
    error = clip->Validate();
    return error.empty() ? clip : nullptr;
}

} // namespace engine
