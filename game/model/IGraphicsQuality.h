#pragma once
// The renderer's quality, for the game's graphics setting: the program that owns the window
// and its renderer implements it (a headless run has none, and no setting to apply).

namespace game {

// What one quality level asks of the renderer.
struct GraphicsLevel {
    int shadows = 3;              // the sun's shadow map: 0 none, 1 512, 2 1024, 3 2048 pixels
    int lamps = 32;               // most point lights lighting a frame, 0 to 32
    float resolutionScale = 1.0f; // share of the screen's pixels the world is drawn at, 0.25..1
};

class IGraphicsQuality {
public:
    static inline IGraphicsQuality* Instance = nullptr;

    virtual ~IGraphicsQuality() = default;

    virtual void ApplyGraphics(const GraphicsLevel& level) = 0;
};

} // namespace game
