#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"

#include <vector>

namespace engine {

void AnimationSystem::OnUpdate(float deltaSeconds, float unscaledDeltaSeconds) {
    // By index: an animator's hooks may enable or disable animators.
    const std::vector<Animator*>& animators = Animator::all();
    for (std::size_t i = 0; i < animators.size(); ++i) {
        Animator* a = animators[i];
        a->Advance(a->updateMode == AnimatorUpdateMode::UNSCALED_TIME ? unscaledDeltaSeconds
                                                                      : deltaSeconds);
    }
}

} // namespace engine
