/*
 * Keeps tweens, sequences and callbacks as entries in a pool of fixed-size blocks and moves them
 * along in time. Free-standing entries form a linked list of roots; Update adds the frame's delta
 * to each root's clock and hands the total to GotoTime, which writes the value or, for a sequence,
 * passes the time on to its children. Positions are always computed from the total time, not from
 * the last step. User code may run in the middle of this and kill or make tweens, so killed slots
 * are only marked dead and are recycled when the outermost CallScope closes.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/tween/internal/TweenEntry.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine {

using internal::BLOCK_SIZE;
using internal::EntryKind;
using internal::NO_ENTRY;
using internal::TweenBlock;
using internal::TweenEntry;
using internal::ValueKind;

namespace {

// Frame times summed in floating point land a hair off round numbers (75 steps of 0.02 s
// sum to 1.4999999 s). A tween this close to its end counts as finished, so a 1 s tween
// after a 0.5 s delay ends on the 75th 50 Hz step, not the 76th; loop ends snap the same
// way. Far below any frame time.
constexpr double TIME_EPSILON = 1e-5;

// Bad deltas count as no time passed, so an entry's clock never runs backwards and never turns
// into NaN or infinity through one bad frame.
double SanitiseDelta(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

// A duration of 0 is allowed: GotoTime treats such a tween as finished on the first step that gets
// past its delay.
float SanitiseDuration(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

// The last branch takes whatever is left as vec4, so another value type needs its own branch here
// and in Pack and Unpack, plus a case in WriteValue and ReadValue.
template <class T> constexpr ValueKind KindOf() {
    if constexpr (std::is_same_v<T, float>) {
        return ValueKind::FLOAT;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return ValueKind::VEC2;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return ValueKind::VEC3;
    } else {
        return ValueKind::VEC4;
    }
}

// Values of each type travel as a vec4, so an entry needs just one from and one to. Unused
// components are 0 and stay 0 through Blend.
template <class T> glm::vec4 Pack(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
        return {v, 0.0f, 0.0f, 0.0f};
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return {v, 0.0f, 0.0f};
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return {v, 0.0f};
    } else {
        return v;
    }
}

template <class T> T Unpack(const glm::vec4& v) {
    if constexpr (std::is_same_v<T, float>) {
        return v.x;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return {v.x, v.y};
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return {v.x, v.y, v.z};
    } else {
        return v;
    }
}

// T must match the entry's value kind, since the pointer is cast without a check. A pointer wins
// over a setter; a setter that is empty or of another type is skipped.
template <class T> void WriteAs(TweenEntry& e, const glm::vec4& v) {
    if (e.m_pointer != nullptr) {
        *static_cast<T*>(e.m_pointer) = Unpack<T>(v);
        return;
    }
    if (auto* set = std::get_if<std::function<void(T)>>(&e.m_set); set != nullptr && *set) {
        (*set)(Unpack<T>(v));
    }
}

// Mirrors WriteAs. Without a pointer or a usable getter the stored start value is the answer.
template <class T> glm::vec4 ReadAs(const TweenEntry& e) {
    if (e.m_pointer != nullptr) {
        return Pack(*static_cast<const T*>(e.m_pointer));
    }
    if (const auto* get = std::get_if<std::function<T()>>(&e.m_get); get != nullptr && *get) {
        return Pack((*get)());
    }
    return e.m_from;
}

void WriteValue(TweenEntry& e, const glm::vec4& v) {
    switch (e.m_valueKind) {
    // Entries without a value, such as delayed calls, have nothing to write.
    case ValueKind::NONE:
        return;
    case ValueKind::FLOAT:
        WriteAs<float>(e, v);
        return;
    case ValueKind::VEC2:
        WriteAs<glm::vec2>(e, v);
        return;
    case ValueKind::VEC3:
        WriteAs<glm::vec3>(e, v);
        return;
    case ValueKind::VEC4:
        WriteAs<glm::vec4>(e, v);
        return;
    }
}

glm::vec4 ReadValue(const TweenEntry& e) {
    switch (e.m_valueKind) {
    case ValueKind::NONE:
        return e.m_from;
    case ValueKind::FLOAT:
        return ReadAs<float>(e);
    case ValueKind::VEC2:
        return ReadAs<glm::vec2>(e);
    case ValueKind::VEC3:
        return ReadAs<glm::vec3>(e);
    case ValueKind::VEC4:
        return ReadAs<glm::vec4>(e);
    }
    return e.m_from;
}

// Blend written so that progress 0 and 1 give the end values bit for bit.
glm::vec4 Blend(const glm::vec4& from, const glm::vec4& to, float progress) {
    // The shorter from + (to - from) * progress can miss the end: in float, from 1e8 to 1 the
    // difference rounds to -1e8 and the result at progress 1 would be 0. Progress outside [0, 1],
    // as the back curves give, extrapolates.
    return from * (1.0f - progress) + to * progress;
}

bool PlaysForward(LoopType type, std::int64_t loop) {
    // Loops count from 0, so a yoyo plays loops 0, 2, 4 forward and 1, 3, 5 backward.
    return type != LoopType::YOYO || loop % 2 == 0;
}

} // namespace

// Keeps slots that are killed while user code runs (completion calls, setters) from being
// reused or destroyed until the outermost call returns, so iteration and the function
// object being executed stay valid.
class TweenRunner::CallScope {
public:
    explicit CallScope(TweenRunner& runner) : _runner(runner) { ++_runner._callDepth; }
    ~CallScope() {
        // Scopes nest when a callback calls back into the runner; only the one that brings the
        // depth to 0 recycles slots.
        if (--_runner._callDepth == 0) {
            _runner.FlushReleases();
        }
    }
    // A copy would lower the depth a second time without having raised it.
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    TweenRunner& _runner;
};

TweenRunner::TweenRunner(const TweenRunnerSettings& settings)
    : _firstRoot(NO_ENTRY), _lastRoot(NO_ENTRY) {
    // Rounds the wanted capacity up to whole blocks, with at least one block even for a capacity
    // of 0.
    const std::size_t blocks =
        std::max<std::size_t>(1, (settings.m_capacity + BLOCK_SIZE - 1) / BLOCK_SIZE);
    for (std::size_t i = 0; i < blocks; ++i) {
        AddBlock();
    }
}

// Runs no completion calls. Handles keep a plain pointer to the runner, so they must not be used
// after this.
TweenRunner::~TweenRunner() = default;

std::size_t TweenRunner::Capacity() const {
    return _blocks.size() * BLOCK_SIZE;
}

void TweenRunner::AddBlock() {
    const auto base = static_cast<std::uint32_t>(_blocks.size() * BLOCK_SIZE);
    // Blocks are allocated one by one and never move, so a TweenEntry reference stays valid when
    // the pool grows during a callback.
    _blocks.push_back(std::make_unique<TweenBlock>());
    const std::size_t capacity = Capacity();
    // Each slot sits in either list at most once, so with this room KillTree and Release never
    // have to allocate.
    _free.reserve(capacity);
    _pendingRelease.reserve(capacity);
    // _updateOrder is not touched here: a callback inside Update may grow the pool while
    // Update walks that list. Update reserves it before the walk.
    for (std::uint32_t i = BLOCK_SIZE; i > 0; --i) {
        // Pushed from high to low, because Allocate takes from the back and so hands out the
        // lowest index first.
        _free.push_back(base + i - 1);
    }
}

TweenEntry& TweenRunner::At(std::uint32_t index) {
    return _blocks[index / BLOCK_SIZE]->m_entries[index % BLOCK_SIZE];
}

const TweenEntry& TweenRunner::At(std::uint32_t index) const {
    return _blocks[index / BLOCK_SIZE]->m_entries[index % BLOCK_SIZE];
}

TweenEntry* TweenRunner::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= Capacity()) {
        return nullptr;
    }
    TweenEntry& e = At(index);
    // The generation tells a handle's own tween from a later one in the same slot, since KillTree
    // raises it on every kill.
    return e.m_alive && e.m_generation == generation ? &e : nullptr;
}

const TweenEntry* TweenRunner::Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= Capacity()) {
        return nullptr;
    }
    const TweenEntry& e = At(index);
    return e.m_alive && e.m_generation == generation ? &e : nullptr;
}

std::uint32_t TweenRunner::Allocate() {
    if (_free.empty()) {
        AddBlock();
    }
    const std::uint32_t index = _free.back();
    _free.pop_back();
    TweenEntry& e = At(index);
    // Resetting the entry must not reset its generation, or old handles to this slot could match
    // the new tween.
    const std::uint32_t generation = e.m_generation;
    e = TweenEntry{};
    e.m_generation = generation;
    e.m_alive = true;
    // Update skips entries that carry the running serial; 0 marks those made outside Update.
    e.m_bornInUpdate = _inUpdate ? _updateSerial : 0;
    ++_aliveCount;
    LinkRoot(index);
    return index;
}

// Roots are appended at the end, so Update runs them in the order they were linked.
void TweenRunner::LinkRoot(std::uint32_t index) {
    TweenEntry& e = At(index);
    e.m_parent = NO_ENTRY;
    e.m_prev = _lastRoot;
    e.m_next = NO_ENTRY;
    if (_lastRoot != NO_ENTRY) {
        At(_lastRoot).m_next = index;
    } else {
        _firstRoot = index;
    }
    _lastRoot = index;
}

// For roots only. Children use the same two links for their sibling list, and unlinking one here
// would overwrite the ends of the root list.
void TweenRunner::UnlinkRoot(std::uint32_t index) {
    TweenEntry& e = At(index);
    if (e.m_prev != NO_ENTRY) {
        At(e.m_prev).m_next = e.m_next;
    } else {
        _firstRoot = e.m_next;
    }
    if (e.m_next != NO_ENTRY) {
        At(e.m_next).m_prev = e.m_prev;
    } else {
        _lastRoot = e.m_prev;
    }
    e.m_prev = NO_ENTRY;
    e.m_next = NO_ENTRY;
}

void TweenRunner::KillTree(std::uint32_t index) {
    TweenEntry& e = At(index);
    if (!e.m_alive) {
        return;
    }
    // The entry is dead and its handles are stale before anything else happens, so a second kill
    // of the same slot returns at the top.
    e.m_alive = false;
    ++e.m_generation;
    --_aliveCount;
    if (e.m_parent == NO_ENTRY) {
        UnlinkRoot(index);
    }
    // Children keep their sibling links, and the loop reads the link of a child it has just
    // killed. That needs the slot to be intact, which is why the callers hold a CallScope around
    // this.
    for (std::uint32_t c = e.m_firstChild; c != NO_ENTRY; c = At(c).m_next) {
        KillTree(c);
    }
    _pendingRelease.push_back(index);
    if (_callDepth == 0) {
        FlushReleases();
    }
}

void TweenRunner::Release(std::uint32_t index) {
    TweenEntry& e = At(index);
    // The callbacks die after the slot is back in a clean state: their captures'
    // destructors are user code and may call back into the runner.
    auto set = std::move(e.m_set);
    auto get = std::move(e.m_get);
    auto onComplete = std::move(e.m_onComplete);
    const std::uint32_t generation = e.m_generation;
    e = TweenEntry{};
    e.m_generation = generation;
    _free.push_back(index);
}

void TweenRunner::FlushReleases() {
    // With the depth raised, a kill from a capture's destructor only adds to the pending list, and
    // this loop picks it up instead of recursing.
    ++_callDepth;
    while (!_pendingRelease.empty()) {
        const std::uint32_t index = _pendingRelease.back();
        // Taken off before Release runs, since Release may add entries to the same list.
        _pendingRelease.pop_back();
        Release(index);
    }
    --_callDepth;
}

// Sequences can nest, so this climbs until an entry has no parent. Kills work on that root.
std::uint32_t TweenRunner::RootOf(std::uint32_t index) const {
    while (At(index).m_parent != NO_ENTRY) {
        index = At(index).m_parent;
    }
    return index;
}

// A match anywhere below counts, so one targeted child is enough to select the whole sequence.
bool TweenRunner::TreeHasTarget(std::uint32_t index, const void* target) const {
    const TweenEntry& e = At(index);
    if (e.m_target == target) {
        return true;
    }
    for (std::uint32_t c = e.m_firstChild; c != NO_ENTRY; c = At(c).m_next) {
        if (TreeHasTarget(c, target)) {
            return true;
        }
    }
    return false;
}

double TweenRunner::LoopLength(std::uint32_t index) const {
    const TweenEntry& e = At(index);
    switch (e.m_kind) {
    case EntryKind::TWEEN:
        return e.m_duration;
    case EntryKind::CALLBACK:
        return 0.0;
    case EntryKind::SEQUENCE:
        break;
    }
    // A sequence lasts until its last child ends, but at least m_minLength. A child placed at 1 s
    // with a 0.5 s delay and two loops of 2 s ends at 1 + 0.5 + 4 = 5.5 s. This is worked out anew
    // on each call, so later changes to a child's options count.
    double length = e.m_minLength;
    for (std::uint32_t c = e.m_firstChild; c != NO_ENTRY; c = At(c).m_next) {
        length = std::max(length, At(c).m_startInParent + TotalTime(c));
    }
    return length;
}

double TweenRunner::TotalTime(std::uint32_t index) const {
    const TweenEntry& e = At(index);
    if (e.m_kind == EntryKind::CALLBACK) {
        return 0.0;
    }
    if (e.m_loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    // The delay is counted once, not per loop: 0.5 s of delay and three loops of 2 s make 6.5 s.
    return e.m_delay + LoopLength(index) * e.m_loops;
}

// Puts an entry at an absolute time on its own clock, with the delay included. With silent set,
// values are still written but completion calls are not run. User code may run in here, so callers
// must hold a CallScope and check m_alive afterwards.
void TweenRunner::GotoTime(std::uint32_t index, double time, bool silent) {
    TweenEntry& e = At(index);
    if (e.m_kind == EntryKind::CALLBACK) {
        if (time < 0.0) {
            e.m_completed = false;
        } else if (!e.m_completed) {
            // Set before the call, so a callback that kills its own sequence with complete = true
            // does not run itself again.
            e.m_completed = true;
            if (!silent && e.m_onComplete) {
                e.m_onComplete();
            }
        }
        return;
    }

    if (time < e.m_delay) {
        // Only a sequence winding back brings a started tween before its start.
        if (e.m_started) {
            if (e.m_kind == EntryKind::TWEEN) {
                WriteValue(e, e.m_from);
            } else {
                RearmChildren(index);
                e.m_lastLoop = 0;
                e.m_lastTime = 0.0;
            }
        }
        e.m_completed = false;
        return;
    }

    if (!e.m_started) {
        e.m_started = true;
        if (e.m_kind == EntryKind::TWEEN && !e.m_hasFrom) {
            // Read only now, so a tween appended after another on the same value starts where that
            // one ended: after 0 to 1, a tween to 2 starts from 1.
            e.m_from = ReadValue(e);
        }
        e.m_lastLoop = 0;
        e.m_lastTime = 0.0;
    }

    const double length = LoopLength(index);
    const double elapsed = time - e.m_delay;
    std::int64_t loop = 0;
    // The finished branches leave this at the full length, the end of the last loop. For a yoyo
    // with two loops that is loop 1, played backward, so it comes to rest on the start value.
    double local = length;
    bool finished = false;
    // Handled first because the division below needs a real length. Even an endless tween of no
    // length finishes here.
    if (length <= TIME_EPSILON) {
        finished = true;
        loop = e.m_loops > 0 ? e.m_loops - 1 : 0;
    } else if (e.m_loops >= 0 && elapsed >= length * e.m_loops - TIME_EPSILON) {
        finished = true;
        loop = std::max(e.m_loops - 1, 0);
    } else {
        // With a length of 2 s, 5 s of elapsed time is loop 2 at 1 s.
        loop = static_cast<std::int64_t>(std::floor(elapsed / length));
        local = std::clamp(elapsed - static_cast<double>(loop) * length, 0.0, length);
        // Snap sums of frame times that land a hair off a loop's ends, as above.
        if (local < TIME_EPSILON) {
            local = 0.0;
        } else if (length - local < TIME_EPSILON) {
            local = length;
        }
    }
    const bool forward = PlaysForward(e.m_loopType, loop);

    if (e.m_kind == EntryKind::TWEEN) {
        if (e.m_valueKind != ValueKind::NONE) {
            double t = length > TIME_EPSILON ? local / length : 1.0;
            if (!forward) {
                // Time is flipped before easing, so the way back retraces the same curve instead
                // of easing out anew.
                t = 1.0 - t;
            }
            WriteValue(e, Blend(e.m_from, e.m_to, EaseValue(e.m_ease, static_cast<float>(t))));
        }
    } else {
        // The children get plain local time; easing is left to the single tweens.
        GotoSequence(index, loop, local, forward, length, silent);
    }
    // The slot is still intact because of the CallScope, so reading m_alive after a kill is fine.
    if (!e.m_alive) {
        return; // killed by the user code it ran
    }

    if (!finished) {
        e.m_completed = false;
    } else if (!e.m_completed) {
        // Marked first, as with callbacks. The entry is still alive during its completion call;
        // Update and the kill methods end it afterwards.
        e.m_completed = true;
        if (!silent && e.m_onComplete) {
            e.m_onComplete();
        }
    }
}

void TweenRunner::GotoSequence(std::uint32_t index, std::int64_t loop, double local, bool forward,
                               double length, bool silent) {
    TweenEntry& s = At(index);
    if (loop != s.m_lastLoop) {
        // Play out the loop that was running, in its own direction, so no call or end
        // value of it is skipped; a new forward pass starts from re-armed children.
        const bool wasForward = PlaysForward(s.m_loopType, s.m_lastLoop);
        // The end of a forward pass is the full length and the end of a backward pass is 0.
        MoveChildren(index, wasForward ? length : 0.0, silent);
        if (!s.m_alive) {
            return;
        }
        if (forward) {
            RearmChildren(index);
        }
        s.m_lastLoop = loop;
        // MoveChildren compares against this to find its direction, so it must be the point where
        // the new pass begins.
        s.m_lastTime = forward ? 0.0 : length;
    }
    // On a backward pass local time counts from the end: with a length of 2 s, 0.5 s into the pass
    // puts the children at 1.5 s.
    MoveChildren(index, forward ? local : length - local, silent);
}

void TweenRunner::MoveChildren(std::uint32_t index, double time, bool silent) {
    TweenEntry& s = At(index);
    const bool backward = time < s.m_lastTime;
    s.m_lastTime = time;
    // Going back, later children go first, so where two write one value the earlier
    // child's start value is what remains.
    std::uint32_t c = backward ? s.m_lastChild : s.m_firstChild;
    while (c != NO_ENTRY) {
        const TweenEntry& child = At(c);
        // Children before their start get a negative time, which is also what re-arms a callback
        // the play head has moved back over.
        GotoTime(c, time - child.m_startInParent, silent);
        // A callback may have killed the sequence, and then the remaining children must not run.
        if (!s.m_alive) {
            return;
        }
        c = backward ? child.m_prev : child.m_next;
    }
}

void TweenRunner::RearmChildren(std::uint32_t index) {
    const TweenEntry& s = At(index);
    for (std::uint32_t c = s.m_lastChild; c != NO_ENTRY; c = At(c).m_prev) {
        // Any time below 0 lies before a child's start, whatever its delay. Going from last to
        // first leaves the earliest child's start value in place where several write the same one.
        GotoTime(c, -1.0, true);
    }
}

void TweenRunner::FinishRoot(std::uint32_t index) {
    TweenEntry& e = At(index);
    if (e.m_loops < 0) {
        e.m_loops = 1; // an endless tween finishes at the end of a forward pass
    }
    // Jumps to the end but never back: the clock of a tween that was endless may already be past
    // the total for one loop. Calls still pending run, since silent is false.
    e.m_time = std::max(e.m_time, TotalTime(index));
    GotoTime(index, e.m_time, false);
}

void TweenRunner::Update(float gameDeltaSeconds, float realDeltaSeconds) {
    // A nested call would rebuild _updateOrder under the loop that is walking it. Debug builds
    // stop here; others ignore the call.
    assert(!_inUpdate && "TweenRunner::Update called from inside a tween callback");
    if (_inUpdate) {
        return;
    }
    CallScope scope(*this);
    _inUpdate = true;
    ++_updateSerial;
    const double gameDelta = SanitiseDelta(gameDeltaSeconds);
    const double realDelta = SanitiseDelta(realDeltaSeconds);

    // The order is fixed before anything runs: callbacks may kill, make or regroup tweens.
    _updateOrder.clear();
    _updateOrder.reserve(Capacity());
    for (std::uint32_t i = _firstRoot; i != NO_ENTRY; i = At(i).m_next) {
        _updateOrder.push_back(i);
    }
    for (const std::uint32_t index : _updateOrder) {
        TweenEntry& e = At(index);
        // A callback of an earlier tween may have killed this one or put it into a sequence, which
        // then drives it. Tweens made during this pass wait for the next Update.
        if (!e.m_alive || e.m_parent != NO_ENTRY || e.m_bornInUpdate == _updateSerial) {
            continue;
        }
        e.m_time += e.m_realTime ? realDelta : gameDelta;
        GotoTime(index, e.m_time, false);
        // Checked again because the entry's own callbacks may have killed it or moved it into a
        // sequence.
        if (e.m_alive && e.m_completed && e.m_parent == NO_ENTRY) {
            KillTree(index);
        }
    }
    // Cleared before the scope closes, so tweens made by destructors during the flush do not count
    // as born in this update.
    _inUpdate = false;
}

Tween TweenRunner::MakeTween(Entry*& entry) {
    const std::uint32_t index = Allocate();
    entry = &At(index);
    return Tween(this, index, entry->m_generation);
}

// T is deduced from the pointer alone, so To(&x, 1, 2) works for a float x. The target is not read
// here but when the tween starts, and it must stay valid until the tween has ended.
template <TweenValue T>
Tween TweenRunner::To(T* value, std::type_identity_t<T> to, float durationSeconds) {
    Entry* e = nullptr;
    Tween tween = MakeTween(e);
    e->m_valueKind = KindOf<T>();
    e->m_pointer = value;
    e->m_to = Pack(to);
    e->m_duration = SanitiseDuration(durationSeconds);
    return tween;
}

// The start value is also written at once, so it already shows while a delay runs.
template <TweenValue T>
Tween TweenRunner::FromTo(T* value, std::type_identity_t<T> from, std::type_identity_t<T> to,
                          float durationSeconds) {
    Tween tween = To<T>(value, to, durationSeconds);
    Entry& e = At(tween._index);
    e.m_from = Pack(from);
    e.m_hasFrom = true;
    *value = from;
    return tween;
}

// Here T comes from the end value, because a lambda passed as getter or setter cannot be used to
// deduce it. The getter is called once the delay is over.
template <TweenValue T>
Tween TweenRunner::To(std::type_identity_t<std::function<T()>> get,
                      std::type_identity_t<std::function<void(T)>> set, T to,
                      float durationSeconds) {
    Entry* e = nullptr;
    Tween tween = MakeTween(e);
    e->m_valueKind = KindOf<T>();
    e->m_get = std::move(get);
    e->m_set = std::move(set);
    e->m_to = Pack(to);
    e->m_duration = SanitiseDuration(durationSeconds);
    return tween;
}

template <TweenValue T>
Tween TweenRunner::FromTo(std::type_identity_t<std::function<void(T)>> set, T from, T to,
                          float durationSeconds) {
    Entry* e = nullptr;
    Tween tween = MakeTween(e);
    e->m_valueKind = KindOf<T>();
    e->m_set = std::move(set);
    e->m_from = Pack(from);
    e->m_hasFrom = true;
    e->m_to = Pack(to);
    e->m_duration = SanitiseDuration(durationSeconds);
    // The setter is user code and may kill this very tween; the scope keeps the function alive
    // until it has returned.
    CallScope scope(*this);
    WriteValue(*e, e->m_from);
    return tween;
}

// The template bodies exist only in this file, so just the types instantiated here will link.
template Tween TweenRunner::To<float>(float*, float, float);
template Tween TweenRunner::To<glm::vec2>(glm::vec2*, glm::vec2, float);
template Tween TweenRunner::To<glm::vec3>(glm::vec3*, glm::vec3, float);
template Tween TweenRunner::To<glm::vec4>(glm::vec4*, glm::vec4, float);
template Tween TweenRunner::FromTo<float>(float*, float, float, float);
template Tween TweenRunner::FromTo<glm::vec2>(glm::vec2*, glm::vec2, glm::vec2, float);
template Tween TweenRunner::FromTo<glm::vec3>(glm::vec3*, glm::vec3, glm::vec3, float);
template Tween TweenRunner::FromTo<glm::vec4>(glm::vec4*, glm::vec4, glm::vec4, float);
template Tween TweenRunner::To<float>(std::function<float()>, std::function<void(float)>, float,
                                      float);
template Tween TweenRunner::To<glm::vec2>(std::function<glm::vec2()>,
                                          std::function<void(glm::vec2)>, glm::vec2, float);
template Tween TweenRunner::To<glm::vec3>(std::function<glm::vec3()>,
                                          std::function<void(glm::vec3)>, glm::vec3, float);
template Tween TweenRunner::To<glm::vec4>(std::function<glm::vec4()>,
                                          std::function<void(glm::vec4)>, glm::vec4, float);
template Tween TweenRunner::FromTo<float>(std::function<void(float)>, float, float, float);
template Tween TweenRunner::FromTo<glm::vec2>(std::function<void(glm::vec2)>, glm::vec2, glm::vec2,
                                              float);
template Tween TweenRunner::FromTo<glm::vec3>(std::function<void(glm::vec3)>, glm::vec3, glm::vec3,
                                              float);
template Tween TweenRunner::FromTo<glm::vec4>(std::function<void(glm::vec4)>, glm::vec4, glm::vec4,
                                              float);

Tween TweenRunner::DelayedCall(float seconds, std::function<void()> call) {
    Entry* e = nullptr;
    Tween tween = MakeTween(e);
    // The wait is the duration, not the delay, so loops multiply it: 2 s with three loops makes
    // one call after 6 s.
    e->m_duration = SanitiseDuration(seconds);
    e->m_ease = Ease::LINEAR;
    e->m_onComplete = std::move(call);
    return tween;
}

// Until AddToSequence takes it over, the entry is an ordinary root, and the next Update would run
// its call.
Tween TweenRunner::MakeCallback(std::function<void()> call) {
    Entry* e = nullptr;
    Tween tween = MakeTween(e);
    e->m_kind = EntryKind::CALLBACK;
    e->m_onComplete = std::move(call);
    return tween;
}

Sequence TweenRunner::CreateSequence() {
    Entry* e = nullptr;
    Tween tween = MakeTween(e);
    e->m_kind = EntryKind::SEQUENCE;
    e->m_ease = Ease::LINEAR;
    return Sequence(this, tween._index, tween._generation);
}

int TweenRunner::KillTarget(const void* target, bool complete) {
    if (target == nullptr) {
        return 0; // untargeted tweens are not a group
    }
    CallScope scope(*this);
    // Mark first, then kill: completion calls may make, kill or regroup tweens, so the
    // root list is walked afresh after each kill. Tweens made by those calls are spared.
    for (std::uint32_t i = _firstRoot; i != NO_ENTRY; i = At(i).m_next) {
        // Assigned for every root, which also clears marks left from before.
        At(i).m_killMark = TreeHasTarget(i, target);
    }
    int killed = 0;
    std::uint32_t i = _firstRoot;
    while (i != NO_ENTRY) {
        TweenEntry& e = At(i);
        if (!e.m_killMark) {
            i = e.m_next;
            continue;
        }
        e.m_killMark = false;
        if (complete) {
            FinishRoot(i);
        }
        // Does nothing if the completion call already killed this root; it is counted either way,
        // so the result is the number of roots, not of matching tweens.
        KillTree(i);
        ++killed;
        i = _firstRoot;
    }
    return killed;
}

void TweenRunner::KillAll() {
    CallScope scope(*this);
    // Each kill unlinks the first root, so the loop ends. No completion calls run.
    while (_firstRoot != NO_ENTRY) {
        KillTree(_firstRoot);
    }
}

void TweenRunner::KillHandle(std::uint32_t index, std::uint32_t generation, bool complete) {
    if (Find(index, generation) == nullptr) {
        return;
    }
    CallScope scope(*this);
    // A handle to a child stands for its whole sequence, so finishing and killing both start at
    // the root.
    const std::uint32_t root = RootOf(index);
    if (complete) {
        FinishRoot(root);
    }
    KillTree(root);
}

void TweenRunner::AddToSequence(std::uint32_t sequence, std::uint32_t generation,
                                std::uint32_t child, Placement placement, double at) {
    Entry* s = Find(sequence, generation);
    if (s == nullptr || s->m_kind != EntryKind::SEQUENCE) {
        return;
    }
    Entry& c = At(child);
    // Only a free-standing tween can join, and never the sequence's own root (a cycle).
    if (!c.m_alive || c.m_parent != NO_ENTRY || child == RootOf(sequence)) {
        return;
    }
    double start = 0.0;
    switch (placement) {
    case Placement::APPEND:
        // Uses the lengths known at this moment. The start is then fixed, so lengthening an
        // earlier child later does not push this one back.
        start = LoopLength(sequence);
        break;
    case Placement::JOIN:
        start = s->m_lastPlacedStart;
        break;
    case Placement::INSERT:
    case Placement::CALL:
        start = std::isfinite(at) ? std::max(at, 0.0) : 0.0;
        break;
    }
    if (placement == Placement::APPEND || placement == Placement::INSERT) {
        // Joined tweens and calls do not move this mark, so several joins in a row all start with
        // the same appended or inserted tween.
        s->m_lastPlacedStart = start;
    }
    // Must come before the links are set below, because the root list and the sibling list share
    // m_prev and m_next.
    UnlinkRoot(child);
    if (c.m_loops < 0) {
        // Keeps LoopLength of the sequence finite; SetLoops does the same for later changes.
        c.m_loops = 1;
    }
    c.m_parent = sequence;
    c.m_startInParent = start;
    // Children are kept in the order they were added, not by start time, and MoveChildren visits
    // them in that order.
    c.m_prev = s->m_lastChild;
    c.m_next = NO_ENTRY;
    if (s->m_lastChild != NO_ENTRY) {
        At(s->m_lastChild).m_next = child;
    } else {
        s->m_firstChild = child;
    }
    s->m_lastChild = child;
}

} // namespace engine
