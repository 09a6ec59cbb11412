#pragma once
// Owns and advances every tween, sequence and delayed call of one world.
//
// The frame loop calls Update(gameDelta, realDelta) once a frame. Tweens made during an
// Update (for example from a completion call) start moving at the next Update. Tweens run
// in the order they were made, so when two tweens write the same value the newer wins.
//
// Per-frame cost: Update allocates nothing. Entries live in fixed blocks that are reused;
// the pool only grows when more than the settings' capacity are alive at once. Making a
// tween allocates nothing either, unless a callback captures more than std::function
// keeps inline (two pointers' worth on libstdc++).
//
// A tween that writes through a pointer or a setter must not outlive what it writes:
// set the owner as the target and KillTarget(owner) when the owner goes away.

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

namespace internal {
struct TweenEntry;
struct TweenBlock;
} // namespace internal

// Values a tween can drive: a float (opacity, fill amount, one coordinate), a 2-vector,
// a 3-vector (position, scale) or a 4-vector (colour).
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

struct TweenRunnerSettings {
    // Tweens, sequences (and each tween or call inside them) and delayed calls alive at
    // once before the pool has to grow. Rounded up to a whole block of 64.
    std::size_t m_capacity = 256;
};

class TweenRunner {
public:
    explicit TweenRunner(const TweenRunnerSettings& settings = {});
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // gameDeltaSeconds: scaled frame time (0 while the game is paused);
    // realDeltaSeconds: unscaled frame time. Negative or non-finite values count as 0.
    void Update(float gameDeltaSeconds, float realDeltaSeconds);

    // Tween *value to `to`. The start value is read when the tween starts (after its
    // delay).
    template <TweenValue T> Tween To(T* value, std::type_identity_t<T> to, float durationSeconds);
    // Tween *value from `from` to `to`; `from` is written at once.
    template <TweenValue T>
    Tween FromTo(T* value, std::type_identity_t<T> from, std::type_identity_t<T> to,
                 float durationSeconds);
    // Same through callbacks: `get` reads the start value when the tween starts.
    template <TweenValue T>
    Tween To(std::type_identity_t<std::function<T()>> get,
             std::type_identity_t<std::function<void(T)>> set, T to, float durationSeconds);
    // Through a setter only; `from` is passed to `set` at once.
    template <TweenValue T>
    Tween FromTo(std::type_identity_t<std::function<void(T)>> set, T from, T to,
                 float durationSeconds);

    // Runs `call` once after `seconds` (game time unless SetRealTime is called on it).
    Tween DelayedCall(float seconds, std::function<void()> call);

    Sequence CreateSequence();

    // Kills every tween and sequence whose target is `target`, and every sequence that
    // holds a tween with that target. With complete = true each is first finished (end
    // values written, completion calls run). Returns how many were killed.
    int KillTarget(const void* target, bool complete = false);
    // Kills everything without completion calls.
    void KillAll();

    // Entries alive (tweens, sequences, the tweens and calls inside sequences, delayed
    // calls).
    [[nodiscard]] std::size_t ActiveCount() const { return _aliveCount; }
    // Entries the pool holds without growing.
    [[nodiscard]] std::size_t Capacity() const;

private:
    friend class Tween;
    friend class Sequence;
    using Entry = internal::TweenEntry;
    // CALL places like INSERT but leaves the point Join uses where it was.
    enum class Placement { APPEND, JOIN, INSERT, CALL };

    class CallScope;

    [[nodiscard]] Entry* Find(std::uint32_t index, std::uint32_t generation);
    [[nodiscard]] const Entry* Find(std::uint32_t index, std::uint32_t generation) const;
    [[nodiscard]] Entry& At(std::uint32_t index);
    [[nodiscard]] const Entry& At(std::uint32_t index) const;

    std::uint32_t Allocate();
    void AddBlock();
    void LinkRoot(std::uint32_t index);
    void UnlinkRoot(std::uint32_t index);
    void KillTree(std::uint32_t index);
    void Release(std::uint32_t index);
    void FlushReleases();
    [[nodiscard]] std::uint32_t RootOf(std::uint32_t index) const;
    [[nodiscard]] bool TreeHasTarget(std::uint32_t index, const void* target) const;

    [[nodiscard]] double LoopLength(std::uint32_t index) const;
    [[nodiscard]] double TotalTime(std::uint32_t index) const;
    void GotoTime(std::uint32_t index, double time, bool silent);
    void GotoSequence(std::uint32_t index, std::int64_t loop, double local, bool forward,
                      double length, bool silent);
    void MoveChildren(std::uint32_t index, double time, bool silent);
    void RearmChildren(std::uint32_t index);
    void FinishRoot(std::uint32_t index);

    Tween MakeTween(Entry*& entry);
    Tween MakeCallback(std::function<void()> call);
    void KillHandle(std::uint32_t index, std::uint32_t generation, bool complete);
    void AddToSequence(std::uint32_t sequence, std::uint32_t generation, std::uint32_t child,
                       Placement placement, double at);

    std::vector<std::unique_ptr<internal::TweenBlock>> _blocks;
    std::vector<std::uint32_t> _free;           // free slots, lowest index last
    std::vector<std::uint32_t> _pendingRelease; // killed during a call, released after it
    std::vector<std::uint32_t> _updateOrder;    // roots of the Update in progress
    std::uint32_t _firstRoot;
    std::uint32_t _lastRoot;
    std::size_t _aliveCount = 0;
    std::uint64_t _updateSerial = 0;
    int _callDepth = 0;
    bool _inUpdate = false;
};

} // namespace engine
