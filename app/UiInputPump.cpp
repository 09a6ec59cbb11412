#include "UiInputPump.h"

#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/uibackend/TouchPointers.h"

#include <span>

namespace app {

namespace {

struct KeyMap {
    engine::KeyCode key;
    engine::ui::UiKey uiKey;
};

constexpr KeyMap EDITING_KEYS[] = {
    {engine::KeyCode::BACKSPACE, engine::ui::UiKey::BACKSPACE},
    {engine::KeyCode::DELETE, engine::ui::UiKey::DELETE},
    {engine::KeyCode::LEFT_ARROW, engine::ui::UiKey::LEFT},
    {engine::KeyCode::RIGHT_ARROW, engine::ui::UiKey::RIGHT},
    {engine::KeyCode::HOME, engine::ui::UiKey::HOME},
    {engine::KeyCode::END, engine::ui::UiKey::END},
    {engine::KeyCode::RETURN, engine::ui::UiKey::ENTER},
    {engine::KeyCode::ESCAPE, engine::ui::UiKey::ESCAPE},
};

} // namespace

void UiInputPump::operator()(engine::ui::UiSystem& ui) {
    // The drawable size, which Screen follows on every resize (and which is larger than the
    // window's points on a high-DPI display).
    ui.SetScreenSize({static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height())});

    const std::size_t count = engine::ui::TouchPointers(*_input, _pointers);
    ui.SubmitPointers(std::span<const engine::ui::PointerInput>(_pointers.data(), count));

    // Typing goes to the focused field; the platform's text entry (and a phone's keypad)
    // is on exactly while there is one.
    _input->SetTextInputActive(ui.textInputWanted());
    if (ui.textInputWanted()) {
        if (!_input->inputString().empty()) {
            ui.SubmitText(_input->inputString());
        }
        for (const KeyMap& k : EDITING_KEYS) {
            if (_input->GetKeyDown(k.key)) {
                ui.SubmitKey(k.uiKey);
            }
        }
    }
}

} // namespace app
