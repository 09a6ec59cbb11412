/*
 * Keeps a list of the cave markers inside the player's trigger volume and drives the HUD display
 * from the newest one. The trigger callbacks add and remove markers, and the first in and the last
 * out switch the display and the radar request on and off. Update first drops dead markers, then
 * sets the arrows and bars from the player's offset to the target, and queues a reached marker for
 * destruction.
 */
#include "game/caves/CaveDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/finds/RadarScript.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {
void Enable(engine::ui::Image* image, bool on) {
    if (image != nullptr) {
        image->SetEnabled(on);
    }
}
} // namespace

// Positive when the player is higher. With 3 m steps, 1.5 m above gives 0.5 and so step 0, while
// 4.5 m above gives 1.5 and so step 2.
int CaveDetector::HeightSteps(float playerY, float markerY, float stateRanges) {
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint((playerY - markerY) / stateRanges));
}

// With 20 m tiers, 15 m lights 2 bars, 20 m lights 1, and 40 m or more lights none. Capping the
// quotient before the cast keeps the count from going below zero and a huge distance from
// overflowing the int.
int CaveDetector::LitBars(float distance, float tierRanges) {
    return LIT_TIERS -
           static_cast<int>(std::floor(std::min(distance / tierRanges, float(LIT_TIERS))));
}

// The bounds differ: an "end" marker at exactly 2.0 m is reached, another marker at exactly 0.3 m
// is not.
bool CaveDetector::Reached(float distance, bool endTagged) {
    return (endTagged && distance <= END_REACH) || distance < REACH;
}

void CaveDetector::Awake() {
    if (Instance == nullptr) {
        Instance = this;
    }
}

void CaveDetector::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void CaveDetector::Start() {
    // Hiding the images now would leave them dark while m_hasCave stays true, since ShowDisplay
    // runs only for the first marker in an empty list.
    if (m_hasCave) {
        return; // a marker was already in the volume when the scene woke
    }
    // The display starts hidden, with no radar request held.
    Enable(m_main, false);
    Enable(m_bg, false);
    Enable(m_top, false);
    Enable(m_bottom, false);
    for (engine::ui::Image* tier : m_tiers) {
        Enable(tier, false);
    }
    if (m_bgObj != nullptr) {
        m_bgObj->SetActive(false);
    }
}

bool CaveDetector::IsMarker(const engine::Collider& c) const {
    if (m_markerLayer >= 0 && c.gameObject().layer != m_markerLayer) {
        return false;
    }
    const std::string& tag = c.gameObject().tag;
    return !m_cavesTagsOnly || tag == CAVE_TAG || tag == END_TAG;
}

const engine::Collider* CaveDetector::Target() const {
    return m_caves.empty() ? nullptr : m_caves.back().Get();
}

void CaveDetector::OnTriggerEnter(engine::Collider& other) {
    // A marker is listed once at most, so a single exit is enough to remove it.
    if (!IsMarker(other) || std::any_of(m_caves.begin(), m_caves.end(),
                                        [&](const auto& c) { return c.Get() == &other; })) {
        return;
    }
    if (m_caves.empty()) {
        ShowDisplay();
    }
    m_caves.push_back(&other);
}

void CaveDetector::OnTriggerExit(engine::Collider& other) {
    const auto it = std::find_if(m_caves.begin(), m_caves.end(),
                                 [&](const auto& c) { return c.Get() == &other; });
    if (it == m_caves.end()) {
        return;
    }
    // Erasing keeps the order of entry: when the newest marker leaves, the one that entered before
    // it becomes the target.
    m_caves.erase(it);
    if (m_caves.empty()) {
        HideDisplay();
    }
}

void CaveDetector::ShowDisplay() {
    m_hasCave = true;
    Enable(m_main, true);
    Enable(m_bg, true);
    if (m_bgObj != nullptr) {
        m_bgObj->SetActive(true);
    }
    // Paired with the -1 in HideDisplay. Showing only on the first entry and hiding only when the
    // list runs empty keeps the two in balance.
    if (m_radar != nullptr) {
        m_radar->SetSubState(+1);
    }
}

void CaveDetector::HideDisplay() {
    m_hasCave = false;
    Enable(m_main, false);
    Enable(m_bg, false);
    Enable(m_bottom, false);
    Enable(m_top, false);
    if (m_bgObj != nullptr) {
        m_bgObj->SetActive(false);
    }
    if (m_radar != nullptr) {
        m_radar->SetSubState(-1);
    }
    for (engine::ui::Image* tier : m_tiers) {
        Enable(tier, false);
    }
}

void CaveDetector::Update() {
    if (!m_hasCave) {
        return;
    }
    // A marker removed or switched off by anything (a reach, another system) is dropped.
    std::erase_if(m_caves, [](const engine::Ref<engine::Collider>& c) {
        return !c || c->gameObject().isDestroyPending() || !c->gameObject().activeInHierarchy() ||
               !c->enabled();
    });
    if (m_caves.empty()) {
        HideDisplay();
        return;
    }
    // The purge above leaves only live handles, so the newest can be dereferenced.
    engine::Collider& target = *m_caves.back().Get();
    const engine::Vec3 player = transform().position();
    const engine::Vec3 marker = target.transform().position();
    const int s = HeightSteps(player.y, marker.y, m_stateRanges);
    // A negative step means the player is below the marker; step 0 lights neither arrow.
    Enable(m_top, s < 0);
    Enable(m_bottom, s > 0);
    const float d = glm::length(player - marker);
    const int lit = LitBars(d, m_tierRanges);
    for (std::size_t k = 0; k < m_tiers.size(); ++k) {
        Enable(m_tiers[k], static_cast<int>(k) < lit);
    }
    // The marker stays listed after this. The next Update finds its destruction pending, drops it
    // and hides the display if it was the last.
    if (Reached(d, target.gameObject().tag == END_TAG)) {
        target.gameObject().scene().QueueDestroy(target.gameObject());
    }
}

} // namespace game
