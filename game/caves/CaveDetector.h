#pragma once
// Rides with the player and watches its trigger volume for cave markers. While any marker
// is inside, the HUD's detector shows whether the newest one lies above or below (by height
// steps of m_stateRanges, halves rounding to even) and how close it is (two bars within one
// m_tierRanges, one within two, none beyond), and the radar model is asked for. Reaching a
// marker removes it: within END_REACH metres for one tagged "end", within REACH otherwise.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {
class GameObject;
} // namespace engine
namespace engine::ui {
class Image;
}

namespace game {

class RadarScript;

class CaveDetector : public engine::Behaviour {
public:
    static constexpr float END_REACH = 2.0f; // metres, at or below: an "end" marker is reached
    static constexpr float REACH = 0.3f;     // metres, below: any marker is reached
    static constexpr const char* END_TAG = "end";
    static constexpr const char* CAVE_TAG = "cave";
    static constexpr int LIT_TIERS = 2;
    // The player's detector (the first one made), for what reads its display.
    static inline CaveDetector* Instance = nullptr;

    // Markers inside the volume, in order of entry; a handle reads empty once its marker is
    // destroyed.
    std::vector<engine::Ref<engine::Collider>> m_caves;
    bool m_hasCave = false; // the display is showing
    engine::ui::Image* m_main = nullptr;
    engine::ui::Image* m_bg = nullptr;
    engine::ui::Image* m_top = nullptr;      // the marker lies above
    engine::ui::Image* m_bottom = nullptr;   // the marker lies below
    std::vector<engine::ui::Image*> m_tiers; // closeness bars; the first two are lit
    engine::GameObject* m_bgObj = nullptr;
    float m_stateRanges = 3.0f; // metres per height step
    float m_tierRanges = 20.0f; // metres per distance step
    int m_markerLayer = -1;     // colliders on other layers are not markers; -1: any
    // Other colliders of the marker layer (the first-dig disc) are not caves: only these
    // tags are followed. False: any tag.
    bool m_cavesTagsOnly = false;
    // Asked to show with +1 when the display shows and given back with -1 when it hides;
    // null: no radar.
    RadarScript* m_radar = nullptr;

    // The height step: (player - marker) / m_stateRanges rounded half to even.
    [[nodiscard]] static int HeightSteps(float playerY, float markerY, float stateRanges);
    // Bars lit at `distance`: 2 - floor(min(distance / tierRanges, 2)).
    [[nodiscard]] static int LitBars(float distance, float tierRanges);
    [[nodiscard]] static bool Reached(float distance, bool endTagged);

    [[nodiscard]] const engine::Collider* Target() const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowDisplay();
    void HideDisplay();
    [[nodiscard]] bool IsMarker(const engine::Collider& c) const;
};

} // namespace game
