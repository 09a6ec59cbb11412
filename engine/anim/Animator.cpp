/*
 * Plays a state machine of clips on a game object's transforms and bound floats. SetController
 * resolves names to indices and sorts events once, while Bind waits for the first Advance, when it
 * ties clip tracks to shared channels. Advance then drives each update in a fixed order: a queued
 * Play or CrossFade, the state clocks, transitions, the pose, and last the hooks and listeners.
 * Play and CrossFade store a request in _pending, and state changes and clip events gather in
 * _stateChanges and _fired, so outside callbacks other than the float setters run only once the
 * pose is written.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

// The list is a function-local static, so it is built on first use and does not depend on the
// initialization order of other globals.
std::vector<Animator*>& Animators() {
    static std::vector<Animator*> list;
    return list;
}

// Children by a "A/B/C" path below `root`; null when a step is missing.
Transform* FindPath(Transform& root, std::string_view path) {
    // An empty path yields root itself, which is how a track addresses the animator's own object.
    // For "Arm/Hand" the first step finds "Arm" and leaves "Hand"; the second finds no slash,
    // takes the whole rest and empties the path, which ends the loop.
    Transform* t = &root;
    while (!path.empty() && t != nullptr) {
        const std::size_t slash = path.find('/');
        t = t->Find(std::string(path.substr(0, slash)));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return t;
}

// Brings an angle into [-180, 180), so a difference of two angles becomes the short way round. For
// 350: 530 mod 360 is 170, minus 180 gives -10. For -190: fmod keeps the sign and gives -10, which
// is lifted to 350 and ends as 170.
float WrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    return d - 180.0f;
}

bool IsEuler(AnimatedProperty p) {
    return p == AnimatedProperty::EULER_X || p == AnimatedProperty::EULER_Y ||
           p == AnimatedProperty::EULER_Z;
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    // Room reserved up front lets ordinary updates queue events and state changes without
    // allocating.
    _fired.reserve(16);
    _stateChanges.reserve(8);
    SetController(std::move(controller));
}

Animator::~Animator() = default;

const std::vector<Animator*>& Animator::all() {
    return Animators();
}

void Animator::OnEnable() {
    Animators().push_back(this);
}

void Animator::OnDisable() {
    // std::erase keeps the remaining animators in the order in which they were enabled.
    std::erase(Animators(), this);
    // With keepStateOnDisable the clocks, parameters and any running fade stay as they are, and
    // playback goes on from there when enabled again.
    if (!keepStateOnDisable) {
        Reset();
    }
}

// A controller that fails validation is treated like a null one: the animator ends up with no
// controller and Advance does nothing. The code below relies on this check when it uses name
// lookups as indices.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller) {
        if (const std::string e = controller->Validate(); !e.empty()) {
            spdlog::error("animator: controller refused: {}", e);
            controller = nullptr;
        }
    }
    _controller = std::move(controller);
    _transitionFrom.clear();
    _transitionTo.clear();
    _events.clear();
    // Channels belong to the old controller's clips, so the next Advance has to bind again.
    _bound = false;
    // The queued pointers refer to elements of _events, which was emptied just above, so they must
    // go with it.
    _fired.clear();
    if (_controller) {
        for (const AnimatorTransition& t : _controller->transitions) {
            // Both lists run parallel to the controller's transitions, so index i means the same
            // transition in all three. The -1 for "*" is what EvaluateTransitions tests to
            // recognise a transition from any state.
            _transitionFrom.push_back(t.from == "*" ? -1 : _controller->FindState(t.from));
            _transitionTo.push_back(_controller->FindState(t.to));
        }
        for (const AnimatorState& s : _controller->states) {
            std::vector<AnimationEvent> events =
                s.clip ? s.clip->events : std::vector<AnimationEvent>{};
            // The clip is shared and const, so a copy is sorted. The stable sort keeps events with
            // equal times in the clip's own order, which is also the order they fire in. States
            // without a clip still get an empty list, to keep _events indexed by state.
            std::stable_sort(
                events.begin(), events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            _events.push_back(std::move(events));
        }
    }
    Reset();
}

// Returns to the state before the first update, with parameters at their defaults and any queued
// Play dropped. Subscriptions, float bindings and the channel binding survive. Without a
// controller _current.state stays -1, which Info checks for.
void Animator::Reset() {
    _params.clear();
    _current = Instance{};
    _next = Instance{};
    _inTransition = false;
    _pending = Pending{};
    _started = false;
    if (!_controller) {
        return;
    }
    for (const AnimatorParameter& p : _controller->parameters) {
        // _params is indexed like the controller's parameter list. A trigger starts unset whatever
        // default it declares.
        _params.push_back(p.type == AnimatorParameterType::TRIGGER ? 0.0f : p.defaultValue);
    }
    const int def =
        _controller->defaultState.empty() ? 0 : _controller->FindState(_controller->defaultState);
    // An empty default name picks the first state, and a failed lookup falls back to it as well.
    _current.state = std::max(0, def);
}

// Turns a name into an index into _params, or -1. An unknown name is logged the first time and
// remembered in _reported, which is mutable so that the const getters can use it too; this keeps a
// call made every frame from flooding the log.
int Animator::Parameter(std::string_view parameter, const char* caller) const {
    const int i = _controller ? _controller->FindParameter(parameter) : -1;
    if (i < 0 && std::find(_reported.begin(), _reported.end(), parameter) == _reported.end()) {
        _reported.emplace_back(parameter);
        spdlog::warn("animator on '{}': {}: no parameter '{}'", gameObject().name, caller,
                     parameter);
    }
    return i;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    if (const int i = Parameter(parameter, "SetFloat"); i >= 0) {
        _params[static_cast<std::size_t>(i)] = value;
    }
}

float Animator::GetFloat(std::string_view parameter) const {
    const int i = Parameter(parameter, "GetFloat");
    return i >= 0 ? _params[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (const int i = Parameter(parameter, "SetBool"); i >= 0) {
        // All parameter types share one float array; booleans and triggers are 1 or 0 in it.
        _params[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(std::string_view parameter) const {
    const int i = Parameter(parameter, "GetBool");
    return i >= 0 && _params[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::SetInteger(std::string_view parameter, int value) {
    if (const int i = Parameter(parameter, "SetInteger"); i >= 0) {
        // A float holds whole numbers exactly up to 16777216 in magnitude; larger ones may be
        // rounded.
        _params[static_cast<std::size_t>(i)] = static_cast<float>(value);
    }
}

int Animator::GetInteger(std::string_view parameter) const {
    const int i = Parameter(parameter, "GetInteger");
    // Rounds to the nearest whole number rather than cutting off, so a parameter set to 2.6 reads
    // as 3.
    return i >= 0 ? static_cast<int>(std::lround(_params[static_cast<std::size_t>(i)])) : 0;
}

void Animator::SetTrigger(std::string_view parameter) {
    // The trigger stays set until a transition that tests it is taken, ResetTrigger is called or
    // the animator is reset.
    SetBool(parameter, true);
}

void Animator::ResetTrigger(std::string_view parameter) {
    SetBool(parameter, false);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int s = _controller ? _controller->FindState(state) : -1;
    if (s < 0) {
        spdlog::warn("animator on '{}': Play: no state '{}'", gameObject().name, state);
        return;
    }
    // There is a single request slot, so of several Play and CrossFade calls between two updates
    // the last one wins. The stored index stays valid because SetController clears the slot
    // through Reset.
    _pending = Pending{s, std::max(0.0f, normalizedTime), 0.0f, true};
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds) {
    const int s = _controller ? _controller->FindState(state) : -1;
    if (s < 0) {
        spdlog::warn("animator on '{}': CrossFade: no state '{}'", gameObject().name, state);
        return;
    }
    _pending = Pending{s, 0.0f, std::max(0.0f, seconds), true};
}

void Animator::CrossFade(std::string_view state, float normalizedDuration) {
    const int s = _controller ? _controller->FindState(state) : -1;
    if (s < 0) {
        spdlog::warn("animator on '{}': CrossFade: no state '{}'", gameObject().name, state);
        return;
    }
    // The fraction becomes seconds here: 0.25 of a 2 second clip gives a fade of 0.5 seconds. The
    // speed of the new state plays no part.
    _pending = Pending{s, 0.0f, std::max(0.0f, normalizedDuration) * ClipLength(s), true};
}

float Animator::ClipLength(int state) const {
    const AnimatorState& s = _controller->states[static_cast<std::size_t>(state)];
    // A state without a clip counts as one second long, so its normalized time equals its seconds
    // and the divisions by this length still work.
    return s.clip ? s.clip->length : 1.0f;
}

float Animator::StateSpeed(int state) const {
    const AnimatorState& s = _controller->states[static_cast<std::size_t>(state)];
    float v = s.speed;
    if (!s.speedParameter.empty()) {
        const int p = _controller->FindParameter(s.speedParameter);
        v *= p >= 0 ? _params[static_cast<std::size_t>(p)] : 1.0f;
    }
    // Clamped apart from the animator's own speed, which Advance clamps itself, so two negative
    // speeds do not multiply into forward playback.
    return std::max(0.0f, v);
}

AnimatorStateInfo Animator::Info(const Instance& inst) const {
    AnimatorStateInfo info;
    if (!_controller || inst.state < 0) {
        return info;
    }
    const AnimatorState& s = _controller->states[static_cast<std::size_t>(inst.state)];
    // The name is a view into the controller's data, so a caller that keeps the info beyond the
    // controller's life must copy it.
    info.name = s.name;
    info.index = inst.state;
    info.time = static_cast<float>(inst.time);
    info.length = s.clip ? s.clip->length : 0.0f;
    info.loop = s.clip && s.clip->loop;
    info.normalizedTime = static_cast<float>(inst.time / ClipLength(inst.state));
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    return Info(_current);
}

AnimatorStateInfo Animator::GetNextStateInfo() const {
    // _next keeps its old contents after a fade ends, so only the flag tells whether it means
    // anything.
    return _inTransition ? Info(_next) : AnimatorStateInfo{};
}

EventToken Animator::OnStateEnter(std::string state, std::function<void(Animator&)> hook) {
    // Hooks and listeners draw from one counter, so a token is unique across both lists and
    // Unsubscribe can search them with the same value. The state name is not checked; a hook for
    // an unknown state simply does not run.
    _hooks.push_back({++_lastToken, std::move(state), true, std::move(hook)});
    return _lastToken;
}

EventToken Animator::OnStateExit(std::string state, std::function<void(Animator&)> hook) {
    _hooks.push_back({++_lastToken, std::move(state), false, std::move(hook)});
    return _lastToken;
}

EventToken Animator::OnEvent(std::string eventName,
                             std::function<void(const AnimationEvent&)> listener) {
    _listeners.push_back({++_lastToken, std::move(eventName), std::move(listener)});
    return _lastToken;
}

void Animator::Unsubscribe(EventToken token) {
    // Cleared, not erased: this may run inside a dispatch over these lists.
    for (Hook& h : _hooks) {
        if (h.token == token) {
            // Dispatch skips entries with an empty function and removes them when its loops are
            // done.
            h.fn = nullptr;
        }
    }
    for (Listener& l : _listeners) {
        if (l.token == token) {
            l.fn = nullptr;
        }
    }
}

void Animator::BindFloat(std::string floatName, std::function<void(float)> setter) {
    for (FloatBinding& f : _floats) {
        if (f.name == floatName) {
            // The entry keeps its index, so _channelFloat stays right and no new binding is
            // needed.
            f.setter = std::move(setter);
            return;
        }
    }
    _floats.push_back({std::move(floatName), std::move(setter)});
    _bound = false; // channels look their bindings up again
}

// Builds the channels, one for each distinct target, property and float name across all states.
// Tracks of different clips that drive the same thing share a channel, which lets ApplyPose blend
// two states index by index. The transform pointers found here are used until the next Bind.
void Animator::Bind() {
    _bound = true;
    _channels.clear();
    _groups.clear();
    _trackChannel.clear();
    _channelFloat.clear();
    if (!_controller) {
        return;
    }
    auto channelFor = [this](const ClipTrack& track) -> int {
        Transform* target = nullptr;
        if (track.property != AnimatedProperty::FLOAT) {
            target = FindPath(transform(), track.path);
            if (target == nullptr) {
                // The prefix keeps paths apart from parameter names, which are remembered in the
                // same list.
                const std::string key = "path:" + track.path;
                if (std::find(_reported.begin(), _reported.end(), key) == _reported.end()) {
                    _reported.push_back(key);
                    spdlog::warn("animator on '{}': no child at '{}'; its curves are skipped",
                                 gameObject().name, track.path);
                }
                // The -1 holds the track's place, so _trackChannel still lines up with the clip's
                // tracks; Sample skips it.
                return -1;
            }
        }
        for (std::size_t i = 0; i < _channels.size(); ++i) {
            const Channel& c = _channels[i];
            if (c.target == target && c.property == track.property &&
                c.floatName == track.floatName) {
                return static_cast<int>(i);
            }
        }
        Channel c;
        c.target = target;
        c.property = track.property;
        c.floatName = track.floatName;
        if (target != nullptr) {
            const int p = static_cast<int>(track.property);
            const Vec3 pos = target->localPosition();
            const Vec3 euler = target->localEulerAngles();
            const Vec3 scale = target->localScale();
            // The rest value is the transform's value at binding time, used when a state's clip
            // does not drive this channel. The arithmetic relies on AnimatedProperty running
            // position xyz, euler xyz, scale xyz from 0, so property 4 reads euler[1].
            // Group::channel uses the same numbering.
            c.rest = p < 3 ? pos[p] : p < 6 ? euler[p - 3] : scale[p - 6];
        } else {
            // A float has no current value to read, so its rest is the start of the first track
            // found with that name.
            c.rest = track.curve.Evaluate(0.0f);
        }
        _channels.push_back(c);
        const int index = static_cast<int>(_channels.size() - 1);
        if (target != nullptr) {
            // Channels are gathered per transform so that ApplyPose can write a whole vector at
            // once instead of one axis at a time.
            auto g = std::find_if(_groups.begin(), _groups.end(),
                                  [target](const Group& gr) { return gr.target == target; });
            if (g == _groups.end()) {
                Group fresh{target, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
                _groups.push_back(fresh);
                g = _groups.end() - 1;
            }
            g->channel[static_cast<int>(track.property)] = index;
        }
        return index;
    };
    for (const AnimatorState& s : _controller->states) {
        std::vector<int> tracks;
        if (s.clip) {
            for (const ClipTrack& t : s.clip->tracks) {
                tracks.push_back(channelFor(t));
            }
        }
        _trackChannel.push_back(std::move(tracks));
    }
    for (const Channel& c : _channels) {
        int f = -1;
        for (std::size_t i = 0; i < _floats.size(); ++i) {
            if (c.target == nullptr && _floats[i].name == c.floatName) {
                f = static_cast<int>(i);
            }
        }
        _channelFloat.push_back(f);
    }
    _poseA.assign(_channels.size(), 0.0f);
    _poseB.assign(_channels.size(), 0.0f);
}

void Animator::Enter(int state) {
    // Only queued here; the hooks run in Dispatch at the end of the update.
    _stateChanges.emplace_back(state, true);
}

// Starts a state at once or as a fade. The exit of the old state is queued before the enter of the
// new one for an instant change; in a fade the enter comes now and the exit when the fade ends. If
// C interrupts a fade from A to B, the queue gets exit A, then enter C, and B leaves when that
// fade is over.
void Animator::StartFade(int state, float normalizedTime, float seconds) {
    if (_inTransition) {
        // Interrupting a fade: the state being entered becomes the one left.
        _stateChanges.emplace_back(_current.state, false);
        _current = _next;
        _inTransition = false;
    }
    Instance target;
    target.state = state;
    target.time = static_cast<double>(normalizedTime) * ClipLength(state);
    // Starting previous at the same point makes the first interval begin here, so events before a
    // Play offset are not raised.
    target.previous = target.time;
    if (seconds <= 0.0f) {
        _stateChanges.emplace_back(_current.state, false);
        _current = target;
    } else {
        _next = target;
        _inTransition = true;
        _fadeElapsed = 0.0f;
        _fadeDuration = seconds;
    }
    Enter(state);
}

void Animator::CollectEvents(int state, double from, double to, bool inclusiveStart) {
    const AnimatorState& s = _controller->states[static_cast<std::size_t>(state)];
    if (!s.clip || _events[static_cast<std::size_t>(state)].empty() || to < from) {
        return;
    }
    // An event of pass k sits at k x length + its time on the state's clock; it fires in the
    // update whose interval (from, to] holds that moment ([from, to] on a fresh start). Events
    // at the end of one pass and the start of the next share a moment and fire together.
    const std::vector<AnimationEvent>& events = _events[static_cast<std::size_t>(state)];
    const double length = s.clip->length;
    // With a 2 second looping clip, an event at 0.5 and an update from 1.9 to 2.6, passes 0 and 1
    // are scanned: the moments are 0.5 and 2.5, and only the second lies in the interval. A clip
    // that does not loop has pass 0 alone, so its events cannot repeat.
    const long firstPass = s.clip->loop ? static_cast<long>(std::floor(from / length)) : 0;
    const long lastPass =
        s.clip->loop ? std::min(static_cast<long>(std::floor(to / length)), firstPass + 1000) : 0;
    for (long k = firstPass; k <= lastPass; ++k) {
        for (const AnimationEvent& e : events) {
            const double at = static_cast<double>(k) * length + e.time;
            if ((at > from || (inclusiveStart && at >= from)) && at <= to) {
                _fired.push_back(&e);
            }
        }
    }
}

void Animator::AdvanceInstance(Instance& inst, float dt) {
    inst.previous = inst.time;
    inst.time += static_cast<double>(dt) * StateSpeed(inst.state);
    // The fresh flag includes the starting moment once, so an event at time 0 fires on the first
    // update. Later intervals leave their start out, because the update before already covered it.
    CollectEvents(inst.state, inst.previous, inst.time, inst.fresh);
    inst.fresh = false;
}

// All conditions must hold, and an empty list holds at once, which lets a transition depend on its
// exit time alone.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const int p = _controller->FindParameter(c.parameter);
        const float v = _params[static_cast<std::size_t>(p)];
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::IF_TRUE:
            ok = v != 0.0f;
            break;
        case ConditionMode::IF_FALSE:
            ok = v == 0.0f;
            break;
        case ConditionMode::GREATER:
            ok = v > c.threshold;
            break;
        case ConditionMode::LESS:
            ok = v < c.threshold;
            break;
        case ConditionMode::EQUALS:
            // Both sides are rounded, since integers are stored as floats: 2.4 equals 2 here.
            ok = std::lround(v) == std::lround(c.threshold);
            break;
        case ConditionMode::NOT_EQUAL:
            ok = std::lround(v) != std::lround(c.threshold);
            break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Takes at most one transition per update. Advance calls this only outside a fade, so conditions
// cannot interrupt one; a queued Play or CrossFade can.
void Animator::EvaluateTransitions() {
    const double length = ClipLength(_current.state);
    const double nPrev = _current.previous / length;
    const double nNow = _current.time / length;
    const AnimatorState& state = _controller->states[static_cast<std::size_t>(_current.state)];
    const bool loop = state.clip && state.clip->loop;
    // Transitions from any state are considered first, then the state's own, in list order.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < _controller->transitions.size(); ++i) {
            const AnimatorTransition& t = _controller->transitions[i];
            const int from = _transitionFrom[i];
            const int to = _transitionTo[i];
            if ((pass == 0) != (from < 0)) {
                continue;
            }
            if (from >= 0 && from != _current.state) {
                continue;
            }
            // Without this, a transition from any state would restart its own target on each
            // update in which its conditions hold.
            if (from < 0 && to == _current.state && !t.canTransitionToSelf) {
                continue;
            }
            if (t.hasExitTime) {
                const double e = t.exitTime;
                // In a loop the exit time counts only in the update that crosses it, once per
                // pass. With e at 0.75, going from 0.7 to 0.8 lifts the floor from -1 to 0, and
                // 1.7 to 1.8 lifts it from 0 to 1. If the conditions fail just then, the
                // transition waits for the next pass. The second test covers an exit time of 0 on
                // the first update, where the floor does not change. Without a loop, the exit time
                // stays reached.
                const bool reached = loop ? std::floor(nNow - e) > std::floor(nPrev - e) ||
                                                (nPrev <= 0.0 && nNow >= e && e <= 0.0)
                                          : nNow >= e;
                if (!reached) {
                    continue;
                }
            }
            if (!ConditionsHold(t)) {
                continue;
            }
            // Triggers are cleared only once the transition is certain, so one that fails on
            // another condition leaves them set for later.
            for (const AnimatorCondition& c : t.conditions) {
                const int p = _controller->FindParameter(c.parameter);
                if (_controller->parameters[static_cast<std::size_t>(p)].type ==
                    AnimatorParameterType::TRIGGER) {
                    _params[static_cast<std::size_t>(p)] = 0.0f; // consumed
                }
            }
            StartFade(to, 0.0f, t.duration);
            return;
        }
    }
}

void Animator::Sample(const Instance& inst, std::vector<float>& pose) const {
    for (std::size_t c = 0; c < _channels.size(); ++c) {
        // Channels this state's clip does not drive show their rest value, so a fade to such a
        // state eases them back to rest.
        pose[c] = _channels[c].rest;
    }
    const AnimatorState& s = _controller->states[static_cast<std::size_t>(inst.state)];
    if (!s.clip) {
        return;
    }
    const double length = s.clip->length;
    // A looping clip wraps, so 2.5 seconds into a 2 second clip samples at 0.5; the other kind
    // holds its last moment.
    const float t = static_cast<float>(s.clip->loop ? std::fmod(inst.time, length)
                                                    : std::min(inst.time, length));
    const std::vector<int>& map = _trackChannel[static_cast<std::size_t>(inst.state)];
    for (std::size_t k = 0; k < s.clip->tracks.size(); ++k) {
        if (map[k] >= 0) {
            pose[static_cast<std::size_t>(map[k])] = s.clip->tracks[k].curve.Evaluate(t);
        }
    }
}

void Animator::ApplyPose() {
    if (_channels.empty()) {
        return;
    }
    Sample(_current, _poseA);
    if (_inTransition) {
        Sample(_next, _poseB);
        const float w =
            _fadeDuration > 0.0f ? std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f) : 1.0f;
        for (std::size_t c = 0; c < _channels.size(); ++c) {
            const float a = _poseA[c];
            const float b = _poseB[c];
            // Angles blend the short way: from 350 to 10 the difference -340 wraps to 20, so
            // halfway is 360 and not 180. The result overwrites _poseA, which the writing below
            // reads in both cases.
            _poseA[c] =
                IsEuler(_channels[c].property) ? a + WrapDegrees(b - a) * w : a + (b - a) * w;
        }
    }
    for (const Group& g : _groups) {
        Transform& t = *g.target;
        auto value = [&](int slot, float fallback) {
            const int c = g.channel[slot];
            return c >= 0 ? _poseA[static_cast<std::size_t>(c)] : fallback;
        };
        if (g.channel[0] >= 0 || g.channel[1] >= 0 || g.channel[2] >= 0) {
            // Axes without a channel are written back with their current value, so game code can
            // still move them.
            const Vec3 p = t.localPosition();
            t.SetLocalPosition({value(0, p.x), value(1, p.y), value(2, p.z)});
        }
        if (g.channel[3] >= 0 || g.channel[4] >= 0 || g.channel[5] >= 0) {
            // Unanimated angles keep their rest values: decomposing the current rotation
            // again could flip between equivalent angle triples.
            auto rest = [&](int slot) {
                for (std::size_t c = 0; c < _channels.size(); ++c) {
                    if (_channels[c].target == g.target &&
                        static_cast<int>(_channels[c].property) == slot) {
                        return _channels[c].rest;
                    }
                }
                return t.localEulerAngles()[slot - 3];
            };
            t.SetLocalEulerAngles({value(3, rest(3)), value(4, rest(4)), value(5, rest(5))});
        }
        if (g.channel[6] >= 0 || g.channel[7] >= 0 || g.channel[8] >= 0) {
            const Vec3 s = t.localScale();
            t.SetLocalScale({value(6, s.x), value(7, s.y), value(8, s.z)});
        }
    }
    for (std::size_t c = 0; c < _channels.size(); ++c) {
        const int f = _channelFloat[c];
        if (f >= 0 && _floats[static_cast<std::size_t>(f)].setter) {
            _floats[static_cast<std::size_t>(f)].setter(_poseA[c]);
        }
    }
}

void Animator::Dispatch() {
    // Holding the old controller also keeps its state names alive for the changes still in the
    // queue, whose indices refer to it.
    const std::shared_ptr<const AnimatorController> keep = _controller; // a listener may replace it
    for (std::size_t i = 0; i < _stateChanges.size(); ++i) {
        const auto [state, entered] = _stateChanges[i];
        if (state < 0 || !keep || state >= static_cast<int>(keep->states.size())) {
            continue;
        }
        const std::string& stateName = keep->states[static_cast<std::size_t>(state)].name;
        // The count is taken first, so hooks added by a hook do not run for this same change.
        const std::size_t count = _hooks.size();
        for (std::size_t h = 0; h < count; ++h) {
            if (_hooks[h].enter == entered && _hooks[h].fn && _hooks[h].name == stateName) {
                // Called through a copy, because the hook may subscribe, which can reallocate the
                // list, or unsubscribe itself, which clears the stored function.
                auto fn = _hooks[h].fn;
                fn(*this);
            }
        }
    }
    _stateChanges.clear();
    for (std::size_t i = 0; i < _fired.size() && _controller == keep; ++i) {
        const AnimationEvent& e = *_fired[i];
        const std::size_t count = _listeners.size();
        for (std::size_t l = 0; l < count; ++l) {
            if (_listeners[l].fn && _listeners[l].name == e.name) {
                auto fn = _listeners[l].fn;
                fn(e);
            }
        }
    }
    _fired.clear();
    // Entries are removed only here, after the loops, which go by index.
    std::erase_if(_hooks, [](const Hook& h) { return !h.fn; });
    std::erase_if(_listeners, [](const Listener& l) { return !l.fn; });
}

void Animator::Advance(float dt) {
    if (!_controller) {
        return;
    }
    if (!_bound) {
        Bind();
    }
    // The default state is entered before a queued Play is handled, so a Play made before the
    // first update gives enter default, exit default, enter played state.
    if (!_started) {
        _started = true;
        Enter(_current.state);
    }
    if (_pending.active) {
        const Pending p = _pending;
        _pending = Pending{};
        // Runs before the clocks move, so the requested state already advances by this update's
        // time. A transition found by EvaluateTransitions comes after them, so its state is first
        // shown at its start.
        StartFade(p.state, p.normalizedTime, p.fade);
    }
    const float scaled = std::max(0.0f, dt * _speed);
    AdvanceInstance(_current, scaled);
    if (_inTransition) {
        AdvanceInstance(_next, scaled);
        // The fade uses the animator's speed but not the state speeds; at speed 0 it stands still.
        _fadeElapsed += scaled;
        // The small tolerance keeps rounding in the summed steps from stretching the fade by one
        // more update.
        if (_fadeElapsed >= _fadeDuration - 1e-6f) {
            _stateChanges.emplace_back(_current.state, false);
            _current = _next;
            _inTransition = false;
        }
    } else {
        EvaluateTransitions();
    }
    ApplyPose();
    Dispatch();
}

} // namespace engine
