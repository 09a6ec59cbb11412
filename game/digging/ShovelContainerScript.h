#pragma once
// Sits on the shovel's model and answers its swing's animation events: the hit moment digs
// (and, when the dig went in, shows dirt on the blade and plays the dig sound), a later
// event drops the dirt, and the swing's end either starts the next swing of an auto-dig
// chain, at the combined speed while taps are queued, or leaves the shovel ready.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/digging/DiggingTuning.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace game {

class CameraKick;
class ShovelScript;

class ShovelContainerScript : public engine::Behaviour {
public:
    static constexpr const char* HIT_EVENT = "PerformDig";
    static constexpr const char* SOIL_OFF_EVENT = "TurnOffSoil";
    static constexpr const char* END_EVENT = "EndDig";

    ShovelScript* m_shovelScript = nullptr;
    engine::Animator* m_animator = nullptr;
    // Animator speed of a combined swing.
    float m_combinedDiggingSpeedScaling = SwingTiming{}.combinedSpeed;
    engine::GameObject* m_dirt = nullptr; // dirt on the blade after a dig that went in
    CameraKick* m_cameraKick = nullptr;   // the view's kick at a hit that went in (optional)

    // The animation events (public so a designer tool or a test can raise them by hand).
    void PerformDig();
    void TurnOffSoil();
    void EndDig();

protected:
    // Listens to the animator's events from the first frame on.
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Animator> _subscribed;
    engine::EventToken _tokens[3]{};
};

} // namespace game
