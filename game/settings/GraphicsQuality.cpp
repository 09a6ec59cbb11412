/*
 * Picks and applies the graphics level. Start reads the stored level, and a negative one leaves
 * the component measuring: Update then averages real frame times, turns the mean into a level and
 * passes it to SetLevel, which stores it. That makes the level non-negative, so measuring ends by
 * itself. Apply pushes the level to the label and the renderer.
 */
#include "game/settings/GraphicsQuality.h"

#include "engine/core/Time.h"
#include "game/model/IGraphicsQuality.h"
#include "game/model/PrefData.h"
#include "game/ui/LocalizedLabel.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace game {

void GraphicsQuality::Awake() {
    Instance = this;
}

void GraphicsQuality::OnDestroy() {
    // A newer instance may already hold the pointer; destroying the older one must not clear it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GraphicsQuality::Start() {
    _level = PrefData::GraphicsQuality();
    if (_level >= 0) {
        Apply();
    }
}

void GraphicsQuality::Update() {
    // Only a drawn game measures: without a renderer there is nothing to choose for.
    if (!measuring() || IGraphicsQuality::Instance == nullptr) {
        return;
    }
    // Calls 1 to 30 return here, so frame 31 is the first one measured.
    if (++_frames <= SKIPPED_FRAMES) {
        return;
    }
    _measured += engine::Time::unscaledDeltaTime();
    ++_measuredFrames;
    if (_measured >= m_tuning.measureSeconds) {
        const double mean = _measured / _measuredFrames;
        const int picked = LevelFor(mean);
        spdlog::info("graphics: {:.1f} ms a frame over the first {:.1f} s; quality {}",
                     mean * 1000.0, _measured, picked);
        SetLevel(picked);
    }
}

int GraphicsQuality::LevelFor(double meanFrameSeconds) const {
    const double ms = meanFrameSeconds * 1000.0;
    // Both limits are exclusive: a mean exactly on one gets the lower level. A mean of 0.02 s is
    // compared as 20 ms.
    if (ms < m_tuning.highBelowMs) {
        return HIGH;
    }
    return ms < m_tuning.mediumBelowMs ? MEDIUM : LOW;
}

void GraphicsQuality::SetLevel(int level) {
    _level = std::clamp(level, LOW, HIGH);
    PrefData::SetGraphicsQuality(_level);
    Apply();
}

void GraphicsQuality::Apply() const {
    if (m_label != nullptr) {
        m_label->SetTerm(Term(_level));
    }
    if (IGraphicsQuality::Instance != nullptr && _level >= 0) {
        IGraphicsQuality::Instance->ApplyGraphics(
            m_tuning.graphicsLevels[static_cast<std::size_t>(_level)]);
    }
}

const char* GraphicsQuality::Term(int level) {
    switch (level) {
    case LOW:
        return "settings_graphics_low";
    case MEDIUM:
        return "settings_graphics_medium";
    default:
        return "settings_graphics_high";
    }
}

} // namespace game
