#pragma once
// The shovel: one dig per swing of its animation. A tap starts one swing; auto-dig chains
// swings while the battery lasts; a tap during auto-dig plays the next two swings faster.
// The swing's events reach ShovelContainerScript, which calls Dig() at the hit moment.
//
// Animator contract (see ToolAnimations.h): a float parameter "speed" scaling the swing
// state "DigAnim", whose clip raises "PerformDig", "TurnOffSoil" and "EndDig".
#include "game/digging/DigToolBase.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ShovelScript : public DigToolBase {
public:
    static constexpr const char* SWING_STATE = "DigAnim";
    static constexpr const char* SPEED_PARAMETER = "speed";
    static constexpr float SWING_FADE = 0.2f; // seconds of cross-fade into a swing

    explicit ShovelScript(const DigToolSettings& settings = {}) : DigToolBase(settings) {}

    int m_combinedDiggingBuffer = 0; // coming swings played at the combined speed
    // The dust played at a hit when there is no particle manager (tests, bare scenes).
    engine::ParticleSystem* m_fallbackDust = nullptr;

    void SetStatDict(const StatDict& statsIncrease) override;
    void ResetStat() override;
    void PerformDigMobile() override;
    void PlaySoundEffect() override;
    bool AttemptDig() override;
    void PlayEffect(const engine::RaycastHit& hit) override;
    void SetToolSpeed(float speed) override { SetDigAnimationSpeed(speed); }
    [[nodiscard]] float GetToolSpeed() const override { return m_digAnimationSpeed; }
    void SetDigAnimationSpeed(float speed);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};

} // namespace game
