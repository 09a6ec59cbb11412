#pragma once
// The game's graphics setting reaching the window's renderer: implements the game's
// IGraphicsQuality for as long as it lives (a run without a window has none).
#include "game/model/IGraphicsQuality.h"

namespace engine {
class Renderer;
}

namespace app {

class GraphicsBridge final : public game::IGraphicsQuality {
public:
    explicit GraphicsBridge(engine::Renderer& renderer);
    ~GraphicsBridge() override;
    GraphicsBridge(const GraphicsBridge&) = delete;
    GraphicsBridge& operator=(const GraphicsBridge&) = delete;

    void ApplyGraphics(const game::GraphicsLevel& level) override;

private:
    engine::Renderer& _renderer;
};

} // namespace app
