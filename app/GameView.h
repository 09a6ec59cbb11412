#pragma once
// What a run with a picture adds to the engine systems: the window with its GL context,
// the renderer, and the UI drawn over the 3D scene as the renderer's overlay pass. The
// window mode and the screenshot mode both stand on it.
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"
#include "engine/uibackend/UiGlDrawer.h"

#include <memory>
#include <string>

namespace engine {
class Runtime;
}
namespace engine::ui {
class UiSystem;
}

namespace app {

struct GameViewSettings {
    engine::WindowSettings window;
    engine::RendererSettings renderer; // `gles` follows the window's context
};

class GameView {
public:
    // Null with `error` set when no window, context, renderer or UI drawer can be made.
    [[nodiscard]] static std::unique_ptr<GameView> Create(const GameViewSettings& settings,
                                                          std::string& error);
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // Draws `ui` over the scene from now on; null stops drawing the UI.
    void SetUi(engine::ui::UiSystem* ui) { _ui = ui; }
    // The renderer draws in `runtime`'s frames (after every other system registered so far).
    void Attach(engine::Runtime& runtime);
    void Detach();

    [[nodiscard]] engine::Window& window() { return *_window; }
    [[nodiscard]] engine::Renderer& renderer() { return *_renderer; }
    [[nodiscard]] const engine::ui::UiDrawStats& uiStats() const { return _uiStats; }

private:
    GameView() = default;
    void DrawUi(const engine::OverlayContext& context);

    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::ui::UiGlDrawer> _drawer;
    engine::ui::UiSystem* _ui = nullptr;
    engine::ui::DrawList _list; // refilled every frame; keeps its capacity
    engine::ui::UiDrawStats _uiStats;
    engine::Runtime* _runtime = nullptr;
};

} // namespace app
