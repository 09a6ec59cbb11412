/*
 * Translates the game's graphics level into renderer quality settings. While it lives it is
 * published through the static Instance.
 */
#include "app/GraphicsBridge.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace app {

GraphicsBridge::GraphicsBridge(engine::Renderer& renderer) : _renderer(renderer) {
    Instance = this;
}

GraphicsBridge::~GraphicsBridge() {
    // A bridge made later may have taken Instance over; its registration must survive this one's
    // end.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GraphicsBridge::ApplyGraphics(const game::GraphicsLevel& level) {
    constexpr engine::ShadowQuality SHADOWS[] = {
        engine::ShadowQuality::OFF, engine::ShadowQuality::LOW, engine::ShadowQuality::MEDIUM,
        engine::ShadowQuality::HIGH};
    engine::RenderQuality q;
    // Out-of-range levels take the nearest end: -1 gives OFF, 7 gives HIGH.
    q.shadows = SHADOWS[std::clamp(level.shadows, 0, 3)];
    q.pointLights = level.lamps;
    q.resolutionScale = level.resolutionScale;
    _renderer.SetQuality(q);
}

} // namespace app
