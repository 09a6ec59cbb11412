/*
 * Each frame, Update has Sense test the candidate finds against a sphere round the detector, drops
 * listed finds that went inactive, and turns the best camera angle into a bar level. m_rareObjects
 * is the shared state: its change from empty to filled raises the signals, and its return to empty
 * goes through SetCoilState(false). Bars are redrawn only when the level differs from
 * m_detectorLevel, so that field has to match what is lit.
 */
#include "game/finds/RareObjectDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/finds/RadarScript.h"
#include "game/finds/RareGenerator.h"
#include "game/model/RunStats.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game {

namespace {

void Show(engine::GameObject* o, bool on) {
    if (o != nullptr) {
        o->SetActive(on);
    }
}

} // namespace

void RareObjectDetector::Start() {
    // Sized once, so sensing a find never allocates: the list holds at most the finds
    // within range, a handful (the generator may place its finds after this runs).
    constexpr std::size_t IN_RANGE_CAPACITY = 64;
    const auto* candidates = Candidates();
    m_rareObjects.reserve(
        std::max(IN_RANGE_CAPACITY, candidates != nullptr ? candidates->size() : 0));
}

// Resolved on each call, so a generator that appears after Start is still picked up; null when
// there is neither a set list nor a generator, and Sense then does nothing.
const std::vector<engine::GameObject*>* RareObjectDetector::Candidates() const {
    if (m_candidates != nullptr) {
        return m_candidates;
    }
    return RareGenerator::Instance != nullptr ? &RareGenerator::Instance->placed() : nullptr;
}

bool RareObjectDetector::Listed(const engine::GameObject& find) const {
    return std::find(m_rareObjects.begin(), m_rareObjects.end(), &find) != m_rareObjects.end();
}

void RareObjectDetector::OnFindEnter(engine::GameObject& find) {
    // Sense calls this every frame for a find in range, so the guard keeps each pointer listed
    // once; OnFindLeave erases a single entry and would leave a duplicate behind.
    if (Listed(find)) {
        return;
    }
    if (m_rareObjects.empty()) {
        if (m_radar != nullptr) {
            m_radar->SetSubState(1);
        }
        SetCoilState(true); // the detector image with its label
        if (UIManager::Instance != nullptr) {
            UIManager::Instance->Notify("Rare Item Detected", TypeNoti::NORMAL, true);
        }
        if (SoundManager::Instance != nullptr) {
            SoundManager::Instance->PlayShot(SoundManager::Instance->radar);
        }
        RunStats::Current().rareDetected++;
    }
    m_rareObjects.push_back(&find);
}

void RareObjectDetector::OnFindLeave(engine::GameObject& find) {
    const auto it = std::find(m_rareObjects.begin(), m_rareObjects.end(), &find);
    if (it == m_rareObjects.end()) {
        return;
    }
    m_rareObjects.erase(it);
    if (m_rareObjects.empty()) {
        SetCoilState(false);
    }
}

void RareObjectDetector::SetCoilState(bool state) {
    Show(m_mainImage, state);
    Show(m_text, state);
    // Showing leaves the bars to Update: the level is 0 after a reset, so the first non-zero level
    // differs and gets drawn.
    if (state) {
        return;
    }
    // Goes together with darkening the bars: a stale 3 here would make Update skip the redraw when
    // the next find also gives level 3.
    m_detectorLevel = 0;
    for (engine::GameObject* bar : m_coilLevels) {
        Show(bar, false);
    }
    for (engine::GameObject* bar : m_coilLevelsV2) {
        Show(bar, false);
    }
    if (m_radar != nullptr) {
        m_radar->SetSubState(-1);
    }
}

// Expects an angle of 0 or more. At 50 degrees, 50 / 23 floors to 2 and the level is 2; at exactly
// 90 the floor is 3, so the level is still 1.
int RareObjectDetector::LevelForAngle(float degrees) {
    if (degrees > 90.0f) {
        return 0;
    }
    return MAX_LEVEL - static_cast<int>(std::floor(degrees / STEP_DEGREES));
}

int RareObjectDetector::AimLevel() const {
    const engine::Vec3 from = transform().position();
    const engine::Vec3 forward = m_camera != nullptr ? m_camera->forward() : transform().forward();
    // Larger than any angle acos can give (180 degrees), so an empty list ends at level 0.
    float best = 400.0f;
    for (const engine::GameObject* find : m_rareObjects) {
        const engine::Vec3 to = find->transform().position() - from;
        const float length = glm::length(to);
        float angle = 0.0f;
        // A find at the detector's own position has no direction, and dividing by its length would
        // give NaN; it counts as aimed at, with angle 0 and level 4.
        if (length > 1e-6f) {
            // Rounding can push the dot product of two unit vectors just past 1, where acos
            // returns NaN.
            const float c = std::clamp(glm::dot(glm::normalize(forward), to / length), -1.0f, 1.0f);
            angle = glm::degrees(std::acos(c));
        }
        best = std::min(best, angle);
    }
    return LevelForAngle(best);
}

void RareObjectDetector::ShowLevel(int level) {
    for (std::size_t i = 0; i < m_coilLevels.size(); ++i) {
        const bool on = static_cast<int>(i) < level;
        engine::GameObject* hud = i < m_coilLevelsV2.size() ? m_coilLevelsV2[i] : nullptr;
        const engine::GameObject* shown = hud != nullptr ? hud : m_coilLevels[i];
        // Stopping early relies on the lit bars being an unbroken run from the first. Going from
        // level 3 to 1 keeps bar 0 on, darkens bars 1 and 2, and stops at bar 3.
        if (!on && shown != nullptr && !shown->activeSelf()) {
            break; // the bars above are already dark
        }
        Show(m_coilLevels[i], on);
        Show(hud, on);
    }
}

void RareObjectDetector::Sense() {
    const auto* candidates = Candidates();
    if (candidates == nullptr) {
        return;
    }
    const engine::Vec3 from = transform().position();
    // Comparing squared distances avoids a square root per find; a find exactly at m_range counts
    // as inside.
    const float r2 = m_range * m_range;
    for (engine::GameObject* find : *candidates) {
        if (find == nullptr || !find->activeInHierarchy()) {
            continue; // collected: the frame step below drops it
        }
        const engine::Vec3 d = find->transform().position() - from;
        const bool inside = glm::dot(d, d) <= r2;
        if (inside) {
            OnFindEnter(*find);
        } else if (Listed(*find)) {
            OnFindLeave(*find);
        }
    }
}

void RareObjectDetector::Update() {
    Sense();
    // Read after Sense, so a list that OnFindLeave has just emptied, with the coil already
    // switched off, does not switch it off a second time.
    const bool hadFinds = !m_rareObjects.empty();
    // Has to come before AimLevel, which dereferences every listed pointer without a check.
    std::erase_if(m_rareObjects, [](const engine::GameObject* find) {
        return find == nullptr || !find->activeInHierarchy();
    });
    if (m_rareObjects.empty()) {
        if (hadFinds) {
            SetCoilState(false);
        }
        return;
    }
    const int level = AimLevel();
    if (level != m_detectorLevel) {
        m_detectorLevel = level;
        ShowLevel(level);
    }
}

} // namespace game
