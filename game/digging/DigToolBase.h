#pragma once
// Base of the dig tools (the shovel and the drill): what one dig is. A dig casts a ray from
// the tool along its forward direction, sends a dig request to the terrain where the ray
// meets the ground, charges the battery, unlocks the terrain chunk at the hit point (which
// spawns that chunk's ores the first time) and, once the terrain reports the request done,
// activates the ores around the dig point so the loose ones fall out. The tools differ only
// in when they dig; they override the hooks below.
//
// The tool's object is the eye of the dig: put it where the camera is, facing where the
// player looks; its visible model (m_modelObject) hangs below it.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/terrain/DigRequest.h"
#include "game/digging/StatEnum.h"

#include <span>
#include <vector>

namespace engine {
class Animator;
class Collider;
class GameObject;
struct RaycastHit;
} // namespace engine

namespace game {

class DigToolInfo;
class EnergyScript;
class IActivatable;

// A tool's designer values. Sizes and ranges in metres.
struct DigToolSettings {
    engine::terrain::Brush m_brush = engine::terrain::Brush::ROUNDED_CUBE;
    engine::terrain::DigAction m_action = engine::terrain::DigAction::DIG;
    int m_textureIndex = 4;
    float m_size = 4.0f;              // brush radius; the radius upgrade overwrites it
    float m_opacity = 50.0f;          // 0..100
    float m_digRange = 3.0f;          // length of the dig and pickup rays
    float m_digOffset = 0.5f;         // the request is centred this far beyond the hit point
    float m_energyConsumption = 1.0f; // battery units per dig
    float m_digAnimationSpeed = 1.0f; // the shovel's swing speed (the "speed" parameter)
};

class DigToolBase : public engine::Behaviour {
public:
    static constexpr int RESULT_BUFFER = 20; // ores one dig can activate
    // Metres beyond the brush radius: an ore's sensing volume (0.3 m) reaching into the
    // carved ball gets its check too, so no ore is left standing in a dug-out hole.
    static constexpr float ORE_QUERY_MARGIN = 0.35f;
    static constexpr float MIN_BATTERY = 0.01f;       // below this a dig attempt is refused
    static constexpr const char* FIRST_DIG_TAG = "X"; // the first-dig marker's tag

    explicit DigToolBase(const DigToolSettings& settings = {});

    // The designer's values, read at every dig; upgrades change them here (the radius upgrade
    // sets m_size). The names below read the same fields.
    DigToolSettings m_settings;
    engine::terrain::Brush& m_brush = m_settings.m_brush;
    engine::terrain::DigAction& m_action = m_settings.m_action;
    int& m_textureIndex = m_settings.m_textureIndex;
    float& m_size = m_settings.m_size;
    float& m_opacity = m_settings.m_opacity;
    float& m_digRange = m_settings.m_digRange;
    float& m_digOffset = m_settings.m_digOffset;
    float& m_energyConsumption = m_settings.m_energyConsumption;
    float& m_digAnimationSpeed = m_settings.m_digAnimationSpeed;
    std::vector<engine::Collider*> m_results; // the ore query's buffer, sized on the first frame
    engine::Animator* m_animator = nullptr;
    bool m_canDig = false;    // ready for a new dig attempt; the shovel sets it on its first frame
    StatDict m_bonusStatDict; // active power-up bonuses, every stat present
    StatDict m_originalStatDict; // base values, filled by GetOriginalStatDict()
    DigToolInfo* m_toolInfo = nullptr;
    engine::GameObject* m_modelObject = nullptr;
    bool m_isAutoDigging = false;

    // One dig: true when the terrain took its dig request (and the battery was charged); a
    // request the terrain refuses costs nothing and unlocks nothing.
    bool Dig();
    void SetCanDig(bool canDig) { m_canDig = canDig; }
    // The bonus of `stat` (0 when none).
    [[nodiscard]] float Bonus(StatEnum stat) const;
    // Base values of the four stats, for showing base against bonus.
    const StatDict& GetOriginalStatDict();
    // Colliders of the item layer within the brush radius (+ SIZE bonus + 0.1 m) of `pos`,
    // written into m_results from the start; true when at least one was found.
    bool CheckEngageOverlapAtPos(const engine::Vec3& pos);
    // The dig request a dig at `hitPoint` sends (without its completion callback).
    [[nodiscard]] engine::terrain::DigRequest MakeDigRequest(const engine::Vec3& hitPoint) const;

    // Overridable operations, in the tools' order.
    virtual void SetStatDict(const StatDict& statsIncrease);
    virtual void ResetStat();
    virtual void SetToolEnabled(bool state);
    // What the HUD dig button does with this tool.
    virtual void PerformDigMobile() = 0;
    virtual void PlaySoundEffect() {}
    virtual void SwitchAutoDigState();
    // Starts one dig attempt if the tool may; false when refused.
    virtual bool AttemptDig() = 0;
    // What a finished dig does to an ore it found: Activate().
    virtual void SetActiveMode(IActivatable& activatable);
    virtual void PlayEffect(const engine::RaycastHit& /*hit*/) {}
    // The pickup ray: collects the loose find in front of the tool, if ground does not
    // shield it. Runs at the start of every dig attempt.
    virtual void AttemptPickup();
    virtual void SetToolSpeed(float speed) = 0;
    [[nodiscard]] virtual float GetToolSpeed() const = 0;

protected:
    void OnEnable() override {}
    // Bonuses back to 0, every routine stopped, ready to dig again.
    void OnDisable() override;
    void Awake() override {}
    // Makes the ore query's buffer.
    void Start() override;

    // "Battery Empty" with the battery popup; false when the battery holds less than
    // MIN_BATTERY. A tool without a battery never refuses.
    bool CheckBattery();
    // The tool info's battery, else the scene's; null when there is none.
    [[nodiscard]] EnergyScript* Battery() const;
    // The battery's current value, or a full one when the tool has no battery.
    [[nodiscard]] float BatteryValue() const;
    // An attempt failed while the HUD's auto-dig switch is on: the HUD turns the switch
    // off, which turns this tool's auto-dig off again.
    void TurnOffHudAutoDig();

private:
    // Runs when the terrain reports the request of a dig at `pos` done.
    void ReleaseOres(engine::Vec3 pos);
};

} // namespace game
