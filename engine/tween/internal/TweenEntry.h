#pragma once
// One slot of the tween pool. Shared by the runner and the handle classes only.

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <variant>

namespace engine::internal {

inline constexpr std::uint32_t NO_ENTRY = 0xFFFFFFFFu;
inline constexpr std::size_t BLOCK_SIZE = 64;

enum class EntryKind : std::uint8_t { TWEEN, SEQUENCE, CALLBACK };
enum class ValueKind : std::uint8_t { NONE, FLOAT, VEC2, VEC3, VEC4 };

using Setter =
    std::variant<std::monostate, std::function<void(float)>, std::function<void(glm::vec2)>,
                 std::function<void(glm::vec3)>, std::function<void(glm::vec4)>>;
using Getter = std::variant<std::monostate, std::function<float()>, std::function<glm::vec2()>,
                            std::function<glm::vec3()>, std::function<glm::vec4()>>;

struct TweenEntry {
    std::uint32_t m_generation = 1; // bumped on kill, so stale handles stop matching
    bool m_alive = false;
    bool m_started = false;   // the delay is over and the start value was taken
    bool m_completed = false; // sits at its end; re-armed when a sequence winds it back
    bool m_hasFrom = false;   // start value given, not read at start
    bool m_realTime = false;
    bool m_killMark = false; // picked by the KillTarget in progress
    EntryKind m_kind = EntryKind::TWEEN;
    ValueKind m_valueKind = ValueKind::NONE;
    Ease m_ease = Ease::OUT_QUAD;
    LoopType m_loopType = LoopType::RESTART;
    int m_loops = 1;                  // < 0: endless
    std::uint64_t m_bornInUpdate = 0; // Update serial it was made in (0: outside Update)
    float m_duration = 0.0f;          // seconds of one loop (tweens)
    float m_delay = 0.0f;             // seconds
    double m_time = 0.0;              // seconds since the root was made; roots only
    const void* m_target = nullptr;

    // The value: a pointer written directly, or setter (and maybe getter) callbacks.
    void* m_pointer = nullptr;
    Setter m_set;
    Getter m_get;
    glm::vec4 m_from{0.0f};
    glm::vec4 m_to{0.0f};
    std::function<void()> m_onComplete;

    // A root sits in the runner's list of roots, a child in its sequence's list; both use
    // m_prev/m_next.
    std::uint32_t m_prev = NO_ENTRY;
    std::uint32_t m_next = NO_ENTRY;
    std::uint32_t m_parent = NO_ENTRY;
    double m_startInParent = 0.0; // seconds from the sequence's start

    // Sequences.
    std::uint32_t m_firstChild = NO_ENTRY;
    std::uint32_t m_lastChild = NO_ENTRY;
    double m_minLength = 0.0;       // length that intervals reserve, seconds
    double m_lastPlacedStart = 0.0; // where Join places the next tween
    std::int64_t m_lastLoop = 0;    // loop the children were last moved in
    double m_lastTime = 0.0;        // time within the loop the children were last moved to
};

struct TweenBlock {
    std::array<TweenEntry, BLOCK_SIZE> m_entries;
};

} // namespace engine::internal
