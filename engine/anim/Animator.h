#pragma once
// Plays an AnimatorController on its object: one state at a time (two while cross-fading),
// its clip's curves written to the object's transforms and bound floats, its events raised,
// its transitions taken when their conditions hold. The AnimationSystem advances every
// active animator once per frame after Update (game code may also call Advance itself).
//
// Timing rules:
//  - an event fires once per pass of its clip, in the update in which the state's time
//    reaches its time (times at the start of a pass fire on the first update of the pass);
//    a looping clip fires it again on every pass, whatever the speed does in between;
//  - Play and CrossFade take effect at the next update, like a transition found by
//    conditions; the state-enter hooks of the new state run in that update, before its events;
//  - a cross-fade lasts its fixed time (seconds, scaled by the animator's speed only); during
//    it GetCurrentStateInfo is the state being left and GetNextStateInfo the one entered, and
//    both keep raising their events;
//  - speed = animator speed x state speed x the state's speed parameter (negative counts as 0).
// Disabling the animator forgets its state and parameters unless keepStateOnDisable is set.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

enum class AnimatorUpdateMode { NORMAL, UNSCALED_TIME };

struct AnimatorStateInfo {
    std::string_view name; // empty when there is no such state (no controller, no transition)
    int index = -1;
    float time = 0.0f;           // seconds played in the state
    float normalizedTime = 0.0f; // time / clip length; counts passes of a looping clip (2.5 = half
                                 // way through the third)
    float length = 0.0f;         // seconds of the clip (0 without a clip)
    bool loop = false;
};

class Animator : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
    ~Animator() override;

    // Replaces the controller; the animator starts over in the default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const AnimatorController* controller() const { return _controller.get(); }

    // Unknown names are reported once and ignored (getters read 0 / false).
    void SetFloat(std::string_view parameter, float value);
    [[nodiscard]] float GetFloat(std::string_view parameter) const;
    void SetBool(std::string_view parameter, bool value);
    [[nodiscard]] bool GetBool(std::string_view parameter) const;
    void SetInteger(std::string_view parameter, int value);
    [[nodiscard]] int GetInteger(std::string_view parameter) const;
    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);

    [[nodiscard]] float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::NORMAL;
    bool keepStateOnDisable = false;

    // Starts `state` at `normalizedTime` of its clip (0: from its start) at the next update,
    // cutting any cross-fade. Unknown states are reported and ignored.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Fades from what plays now into `state`, started from its beginning, over `seconds`.
    void CrossFadeInFixedTime(std::string_view state, float seconds);
    // The same with the fade's length given as a fraction of the new state's clip.
    void CrossFade(std::string_view state, float normalizedDuration);

    [[nodiscard]] AnimatorStateInfo GetCurrentStateInfo() const;
    [[nodiscard]] AnimatorStateInfo GetNextStateInfo() const;
    [[nodiscard]] bool IsInTransition() const { return _inTransition; }

    // Runs `hook` each time `state` is entered (by Play, a cross-fade or a transition, and the
    // default state at the first update).
    EventToken OnStateEnter(std::string state, std::function<void(Animator&)> hook);
    EventToken OnStateExit(std::string state, std::function<void(Animator&)> hook);
    // Runs `listener` for every clip event called `name`.
    EventToken OnEvent(std::string eventName, std::function<void(const AnimationEvent&)> listener);
    void Unsubscribe(EventToken token);
    // Where FLOAT tracks named `name` go (a UI group's opacity, a light's intensity...).
    void BindFloat(std::string floatName, std::function<void(float)> setter);

    // One animator update of `dt` seconds.
    void Advance(float dt);

    [[nodiscard]] static const std::vector<Animator*>& all();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Instance {
        int state = -1;
        double time = 0.0;     // seconds played
        double previous = 0.0; // at the last update
        bool fresh = true;     // not advanced yet since it started
    };
    struct Channel {
        Transform* target = nullptr; // null for FLOAT channels
        AnimatedProperty property = AnimatedProperty::POSITION_X;
        std::string floatName;
        float rest = 0.0f;
    };
    struct Group {
        Transform* target;
        int channel[9]; // position xyz, euler xyz, scale xyz; -1 where not animated
    };
    struct Hook {
        EventToken token;
        std::string name;
        bool enter;
        std::function<void(Animator&)> fn;
    };
    struct Listener {
        EventToken token;
        std::string name;
        std::function<void(const AnimationEvent&)> fn;
    };
    struct FloatBinding {
        std::string name;
        std::function<void(float)> setter;
    };
    struct Pending {
        int state = -1;
        float normalizedTime = 0.0f;
        float fade = 0.0f; // seconds; 0 plays at once
        bool active = false;
    };

    void Reset();
    void Bind();
    int Parameter(std::string_view parameter, const char* caller) const;
    [[nodiscard]] float StateSpeed(int state) const;
    [[nodiscard]] float ClipLength(int state) const;
    [[nodiscard]] AnimatorStateInfo Info(const Instance& inst) const;
    void AdvanceInstance(Instance& inst, float dt);
    void CollectEvents(int state, double from, double to, bool inclusiveStart);
    void Enter(int state);
    void StartFade(int state, float normalizedTime, float seconds);
    void EvaluateTransitions();
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Sample(const Instance& inst, std::vector<float>& pose) const;
    void ApplyPose();
    void Dispatch();

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<int> _transitionFrom; // state index, -1 for "*"
    std::vector<int> _transitionTo;
    std::vector<std::vector<AnimationEvent>> _events; // per state, sorted by time
    std::vector<float> _params;
    float _speed = 1.0f;

    Instance _current;
    Instance _next;
    bool _inTransition = false;
    float _fadeElapsed = 0.0f;
    float _fadeDuration = 0.0f;
    bool _started = false;
    bool _bound = false;
    Pending _pending;

    std::vector<Channel> _channels;
    std::vector<Group> _groups;
    std::vector<std::vector<int>> _trackChannel; // per state, per track
    std::vector<float> _poseA;
    std::vector<float> _poseB;
    std::vector<FloatBinding> _floats;
    std::vector<int> _channelFloat; // channel -> index in _floats, -1

    std::vector<Hook> _hooks;
    std::vector<Listener> _listeners;
    EventToken _lastToken = 0;
    std::vector<const AnimationEvent*> _fired;
    std::vector<std::pair<int, bool>> _stateChanges; // state, entered (false: exited)
    mutable std::vector<std::string> _reported;
};

} // namespace engine
