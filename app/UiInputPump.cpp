#include "UiInputPump.h"

#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"

#include <span>

namespace app {

namespace {

engine::ui::PointerPhase ToPhase(engine::TouchPhase phase) {
    switch (phase) {
    case engine::TouchPhase::BEGAN:
        return engine::ui::PointerPhase::BEGAN;
    case engine::TouchPhase::MOVED:
        return engine::ui::PointerPhase::MOVED;
    case engine::TouchPhase::STATIONARY:
        return engine::ui::PointerPhase::STATIONARY;
    case engine::TouchPhase::ENDED:
        return engine::ui::PointerPhase::ENDED;
    case engine::TouchPhase::CANCELED:
        return engine::ui::PointerPhase::CANCELED;
    }
    return engine::ui::PointerPhase::CANCELED;
}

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

int UiInputPump::ToPointers(
    const engine::InputSystem& input,
    std::array<engine::ui::PointerInput, engine::ui::UiSystem::MAX_POINTERS>& out) {
    int n = 0;
    for (int i = 0; i < input.touchCount() && n < static_cast<int>(out.size()); ++i) {
        const engine::Touch& t = input.GetTouch(i);
        out[static_cast<std::size_t>(n++)] = {t.fingerId, t.position, ToPhase(t.phase)};
    }
    return n;
}

void UiInputPump::operator()(engine::ui::UiSystem& ui) {
    // The drawable size, which Screen follows on every resize (and which is larger than the
    // window's points on a high-DPI display).
    ui.SetScreenSize({static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height())});

    const int count = ToPointers(*_input, _pointers);
    ui.SubmitPointers(std::span<const engine::ui::PointerInput>(_pointers.data(),
                                                                static_cast<std::size_t>(count)));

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
