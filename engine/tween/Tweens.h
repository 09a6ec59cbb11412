#pragma once
// Static access to the game's tween runner, for windows and effects that animate from
// anywhere. The session installs its runner; tests install their own with Scope.
#include "engine/tween/TweenRunner.h"

#include <cassert>

namespace engine {

class Tweens {
public:
    static void Install(TweenRunner* runner) { s_current = runner; }
    [[nodiscard]] static bool IsInstalled() { return s_current != nullptr; }
    [[nodiscard]] static TweenRunner& Runner() {
        assert(s_current != nullptr && "no tween runner installed");
        return *s_current;
    }

    class Scope {
    public:
        explicit Scope(TweenRunner& runner) : _previous(s_current) { s_current = &runner; }
        ~Scope() { s_current = _previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TweenRunner* _previous;
    };

private:
    static inline TweenRunner* s_current = nullptr;
};

} // namespace engine
