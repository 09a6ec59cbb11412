#pragma once
// A hook on a state of the shovel's animator, run each time the state is entered. The
// builder puts it on the rest state ("Idle"), which the swing falls back to when no next
// swing follows: with auto-dig on it picks the swing speed (combined while taps are queued),
// otherwise it makes sure the shovel is ready again even if a swing was cut short before
// its end event.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
}

namespace game {

class ShovelScript;

class DigBehaviour : public engine::Component {
public:
    static constexpr float COMBINED_SPEED = 1.5f;

    ShovelScript* m_shovelScript = nullptr;
    engine::Animator* m_animator = nullptr; // null: the animator on this object
    std::string m_state = "Idle";           // the state it is attached to

    // What entering the state does.
    void OnStateEnter(engine::Animator& animator);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Animator> _subscribed;
    engine::EventToken _token = 0;
};

} // namespace game
