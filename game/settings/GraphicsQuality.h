#pragma once
// The graphics setting: one of three levels (low, medium, high) of shadows, lamp count and
// resolution, stored with the other settings and applied to the renderer through
// IGraphicsQuality. On the first start nothing is stored: the component measures the real
// frame time for a few seconds (after the first frames, which pay for loading) and picks the
// level the device keeps up with, so a weak GPU starts smooth without the player looking
// for a setting. The settings popup's button steps through the levels.
#include "engine/core/Behaviour.h"
#include "game/settings/PopupSettingTuning.h"

namespace game {

class LocalizedLabel;

class GraphicsQuality final : public engine::Behaviour {
public:
    static constexpr int LOW = 0;
    static constexpr int MEDIUM = 1;
    static constexpr int HIGH = 2;
    static constexpr int SKIPPED_FRAMES = 30; // the first frames: loading, shader compiles

    static inline GraphicsQuality* Instance = nullptr;

    explicit GraphicsQuality(const PopupSettingTuning& tuning) : m_tuning(tuning) {}

    PopupSettingTuning m_tuning;
    LocalizedLabel* m_label = nullptr; // the popup's button, named after the level in force

    // The level in force (-1 while the first start is still measuring).
    [[nodiscard]] int level() const { return _level; }
    [[nodiscard]] bool measuring() const { return _level < 0; }
    // Stores and applies `level` (clamped to the three).
    void SetLevel(int level);
    // The next level up, after high the low one again: what the popup's button does.
    void StepLevel() { SetLevel(_level < 0 ? HIGH : (_level + 1) % 3); }
    // The level a mean frame time (seconds) gets on the first start.
    [[nodiscard]] int LevelFor(double meanFrameSeconds) const;
    // The translation term of a level's name.
    [[nodiscard]] static const char* Term(int level);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply() const;

    int _level = -1;
    int _frames = 0;
    double _measured = 0.0; // real seconds of the frames measured so far
    int _measuredFrames = 0;
};

} // namespace game
