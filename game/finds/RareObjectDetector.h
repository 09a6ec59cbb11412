#pragma once
// The rare-find detector on the player: senses the placed finds within its range and shows,
// on a four-step coil (the HUD's bars and the coil model's), how closely the camera points
// at the nearest-aimed one. The first find sensed switches the radar on, shows the detector
// image with its label, says "Rare Item Detected" and pings; when the last one leaves or is
// collected the coil goes dark and the radar is told.
//
// Its volume is a sphere of m_range round the detector, tested each frame against the
// finds the rare-find generator placed (an exact test over a few dozen objects, where a
// physics trigger would also be woken by every buried ore on the same layers).
//
// Level for the smallest angle a between the camera's forward and a listed find: 0 above 90
// degrees, otherwise 4 - floor(a / 23) (4 under 23 degrees, 1 from 69 up to 90).
#include "engine/core/Behaviour.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class RadarScript;

class RareObjectDetector : public engine::Behaviour {
public:
    static constexpr float STEP_DEGREES = 23.0f;
    static constexpr int MAX_LEVEL = 4;

    std::vector<engine::GameObject*> m_rareObjects;  // finds inside the volume now
    std::vector<engine::GameObject*> m_coilLevels;   // the coil model's level bars, in order
    std::vector<engine::GameObject*> m_coilLevelsV2; // the HUD's level bars, in the same order
    engine::GameObject* m_mainImage = nullptr;       // the HUD's detector image
    engine::GameObject* m_text = nullptr;            // its label
    int m_detectorLevel = 0;                         // 0..4
    engine::Transform* m_camera = nullptr;           // whose forward is compared
    RadarScript* m_radar = nullptr;
    float m_range = 10.0f; // metres
    // Where the finds come from; null: the scene's rare-find generator.
    const std::vector<engine::GameObject*>* m_candidates = nullptr;

    // A find came within range / left it (what the volume reports).
    void OnFindEnter(engine::GameObject& find);
    void OnFindLeave(engine::GameObject& find);
    // Hide (false) the image, the label and every bar, level 0, and tell the radar; true
    // only shows the image and the label.
    void SetCoilState(bool state);
    // The level for the camera's current aim at the listed finds.
    [[nodiscard]] int AimLevel() const;
    [[nodiscard]] static int LevelForAngle(float degrees);

protected:
    void Start() override;
    void Update() override;

private:
    void Sense();
    void ShowLevel(int level);
    [[nodiscard]] bool Listed(const engine::GameObject& find) const;
    [[nodiscard]] const std::vector<engine::GameObject*>* Candidates() const;
};

} // namespace game
