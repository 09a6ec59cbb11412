/*
 * Builds the window, then the renderer and UI drawer that need its GL context, and tears them down
 * in reverse. Once attached, the renderer runs as a system of the runtime, and its overlay pass
 * calls back into DrawUi.
 */
#include "GameView.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
// After every other overlay pass: the game's UI is drawn over the whole picture.
constexpr int UI_OVERLAY_ORDER = 100;
} // namespace

std::unique_ptr<GameView> GameView::Create(const GameViewSettings& settings, std::string& error) {
    std::unique_ptr<GameView> view(new GameView());
    // On any early return below, the destructor cleans up the half-built view, so it must cope
    // with members that are still null.
    view->_window = engine::Window::Create(settings.window, error);
    if (!view->_window) {
        return nullptr;
    }
    engine::RendererSettings rendererSettings = settings.renderer;
    rendererSettings.gles = view->_window->isGles();
    view->_renderer = engine::Renderer::Create(rendererSettings, error);
    if (!view->_renderer) {
        return nullptr;
    }
    engine::ui::UiGlDrawerResult drawer = engine::ui::UiGlDrawer::Create(view->_window->isGles());
    if (!drawer.drawer) {
        error = "the UI's shaders do not build: " + drawer.error;
        return nullptr;
    }
    view->_drawer = std::move(drawer.drawer);
    // The pass keeps a raw pointer. It stays valid because the view lives on the heap and does not
    // move when the unique_ptr is returned, and the destructor ends the renderer with the view.
    GameView* self = view.get();
    view->_renderer->AddOverlayPass(UI_OVERLAY_ORDER,
                                    [self](const engine::OverlayContext& c) { self->DrawUi(c); });
    return view;
}

GameView::~GameView() {
    Detach();
    // The drawer and the renderer free GL objects: the context must still be there.
    if (_window) {
        _window->MakeCurrent();
    }
    _drawer.reset();
    _renderer.reset();
}

void GameView::Attach(engine::Runtime& runtime) {
    // Attaching again moves the renderer to the new runtime instead of leaving it registered with
    // both.
    Detach();
    _runtime = &runtime;
    runtime.AddSystem(*_renderer);
}

void GameView::Detach() {
    if (_runtime != nullptr) {
        _runtime->RemoveSystem(*_renderer);
        _runtime = nullptr;
    }
}

void GameView::DrawUi(const engine::OverlayContext& context) {
    if (_ui == nullptr) {
        return;
    }
    _ui->BuildDrawList(_list);
    _uiStats = _drawer->Draw(_list, context.width, context.height);
}

} // namespace app
